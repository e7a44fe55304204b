#pragma once

namespace game {

// Where the standard banner sits on the screen. The numbers are scene data: keep them.
enum class BannerPosition { TopCenter = 0, TopLeft = 1, TopRight = 2, BottomCenter = 3, BottomLeft = 4, BottomRight = 5 };

}  // namespace game
