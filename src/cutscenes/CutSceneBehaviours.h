#pragma once
namespace eng {
class Registry;
}

namespace game {

// The end cut scenes and the scene dressing behaviours.
void register_cutscene_behaviours(eng::Registry& registry);

}  // namespace game
