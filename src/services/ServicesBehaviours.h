#pragma once
namespace eng {
class Registry;
}
namespace game {
// Analytics events (the watcher check is a plain object of the ad manager).
void register_services_behaviours(eng::Registry& registry);
}  // namespace game
