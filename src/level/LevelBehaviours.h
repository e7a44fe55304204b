#pragma once
namespace eng {
class Registry;
}

namespace game {

// Level play: the level manager, the in-game buttons, the interaction controller, the time bar and
// the guide arrow.
void register_level_behaviours(eng::Registry& registry);

}  // namespace game
