/*
 * Declares the audio registration function, with Registry only forward-declared.
 */
#pragma once
namespace eng {
class Registry;
void register_audio_behaviours(Registry& registry);
}  // namespace eng
