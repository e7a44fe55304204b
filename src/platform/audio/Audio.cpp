/*
 * Forwards each call to the audio system or clip library of the current program and keeps no state
 * of its own.
 */
#include "platform/audio/Audio.h"

#include <string>

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Program.h"

namespace eng {

float Audio::listener_volume() { return AudioSystem::of(program()).listener_volume(); }

void Audio::set_listener_volume(float volume) { AudioSystem::of(program()).set_listener_volume(volume); }

AudioClipPtr Audio::clip(std::string_view name) {
  std::string error;
  AudioClipPtr c = AudioClipLibrary::find(program(), name, error);
  // The lookup's reason goes to the log here, since the caller gets only a null pointer.
  if (!c) program().log().error("audio: " + error);
  return c;
}

RecordingOutput& Audio::recording() { return AudioSystem::of(program()).recording(); }

std::size_t Audio::times_started(std::string_view clip, std::string_view object_path) {
  return recording().count(clip, object_path);
}

}  // namespace eng
