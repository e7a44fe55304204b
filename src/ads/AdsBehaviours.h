#pragma once
namespace eng {
class Registry;
}
namespace game {
// The ad facade and (later) the ad units.
void register_ads_behaviours(eng::Registry& registry);
}  // namespace game
