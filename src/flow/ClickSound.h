#pragma once
// The button click: the audio source on the handler's own object.
namespace eng {
class Behaviour;
}

namespace game {

// Plays the click of `owner`'s object. Without an audio source there the click stays silent and one
// error line says so (once per behaviour), so the handler that asked goes on.
void play_click(eng::Behaviour& owner, bool& reported);

}  // namespace game
