#pragma once
// Whether the page is on screen: a tab switch, the phone's home button or its screen going off hide
// it. The page thread hears of it and tells PageThread (a hidden page gives no frames); the game's
// thread reads it at its next frame (PageLifecycle).
#include <cstdint>

namespace eng {

class PageVisibility {
 public:
  // Page thread only, once: follows the page's visibilitychange from here on.
  static void watch();
  [[nodiscard]] static bool hidden();
  // Times the page was hidden so far, so a hide and show between two frames is not missed.
  [[nodiscard]] static std::uint64_t hides();
};

}  // namespace eng
