#pragma once
namespace eng {
class Registry;
}
namespace game {
// The daily reward calendar's behaviour types.
void register_rewards_behaviours(eng::Registry& registry);
}  // namespace game
