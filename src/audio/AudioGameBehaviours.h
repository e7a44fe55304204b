#pragma once
namespace eng {
class Registry;
}
namespace game {
// The sound settings' behaviour types.
void register_game_audio_behaviours(eng::Registry& registry);
}  // namespace game
