#pragma once
namespace eng {
class Registry;
}

namespace game {

// The end cut scenes, the scene dressing behaviours and the caught and finish-zone components.
void register_cutscene_behaviours(eng::Registry& registry);

}  // namespace game
