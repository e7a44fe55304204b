#pragma once
namespace eng {
class Registry;
}
namespace game {
// The ad facade, the ad units of both networks, the loading panel and the banner test screen.
void register_ads_behaviours(eng::Registry& registry);
}  // namespace game
