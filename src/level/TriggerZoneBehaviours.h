#pragma once
namespace eng {
class Registry;
}

namespace game {

// The caught sequence, the gate and the vehicle finish zone.
void register_trigger_zone_behaviours(eng::Registry& registry);

}  // namespace game
