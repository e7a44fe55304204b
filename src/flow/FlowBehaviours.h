#pragma once
namespace eng {
class Registry;
}
namespace game {
// Splash, scene loading panel, loading dots, keep-alive marker, main menu, level locks, shop.
void register_flow_behaviours(eng::Registry& registry);
}  // namespace game
