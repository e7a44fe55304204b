#pragma once
namespace eng {
class Registry;
}
namespace game {
// Every behaviour type of the game, area by area.
void register_game_behaviours(eng::Registry& registry);
}  // namespace game
