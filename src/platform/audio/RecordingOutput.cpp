/*
 * Keeps one record per started voice and answers questions about them by scanning the list.
 * start() appends a record, while stop() and set_gain() look the voice up through find() and
 * change its record in place. A record outlives its sound, so count() includes finished sounds and
 * playing() leaves them out.
 */
#include "platform/audio/RecordingOutput.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace eng {

namespace {
bool matches(const RecordedSound& s, std::string_view clip, std::string_view path) {
  return (clip.empty() || s.clip == clip) && (path.empty() || s.object_path == path);
}
}  // namespace

void RecordingOutput::start(const VoiceStart& v) {
  RecordedSound s;
  s.voice = v.voice;
  s.object = v.object;
  s.object_path = v.object_path;
  s.clip = v.clip ? v.clip->name() : std::string();
  s.volume = v.volume;
  s.volume_scale = v.volume_scale;
  s.listener_volume = v.listener_volume;
  s.pitch = v.pitch;
  s.loop = v.loop;
  s.one_shot = v.one_shot;
  s.game_time = v.game_time;
  s.real_time = v.real_time;
  s.frame = v.frame;
  // Moves the clock up to this start, so a voice stopped before the next tick() is not stamped
  // earlier than it began.
  now_ = v.real_time;
  sounds_.push_back(std::move(s));
}

// The pointer leads into sounds_, so it must not be kept across a start() or clear().
RecordedSound* RecordingOutput::find(VoiceId voice) {
  // Recent voices are the ones that change.
  for (auto it = sounds_.rbegin(); it != sounds_.rend(); ++it)
    if (it->voice == voice) return &*it;
  return nullptr;
}

void RecordingOutput::stop(VoiceId voice) {
  // An unknown voice or a second stop changes nothing, so the first stop time stands.
  if (RecordedSound* s = find(voice); s != nullptr && s->playing) {
    s->playing = false;
    s->stopped_real_time = now_;
  }
}

// Divides the scale back out: a gain of 0.4 with a scale of 0.5 records a volume of 0.8. With a
// scale of 0 the old volume stays.
void RecordingOutput::set_gain(VoiceId voice, float gain) {
  // Keep the record's volume current, so "what is the music playing at" has an answer.
  if (RecordedSound* s = find(voice); s != nullptr && s->playing)
    s->volume = s->volume_scale > 0.0f ? gain / s->volume_scale : s->volume;
}

std::size_t RecordingOutput::count(std::string_view clip, std::string_view object_path) const {
  return static_cast<std::size_t>(
      std::count_if(sounds_.begin(), sounds_.end(), [&](const RecordedSound& s) { return matches(s, clip, object_path); }));
}

std::size_t RecordingOutput::count(std::string_view clip, const SceneObject& object) const {
  const Handle h = object.handle();
  return static_cast<std::size_t>(std::count_if(sounds_.begin(), sounds_.end(), [&](const RecordedSound& s) {
    return s.object == h && (clip.empty() || s.clip == clip);
  }));
}

std::size_t RecordingOutput::playing(std::string_view clip, std::string_view object_path) const {
  return static_cast<std::size_t>(std::count_if(sounds_.begin(), sounds_.end(), [&](const RecordedSound& s) {
    return s.playing && matches(s, clip, object_path);
  }));
}

}  // namespace eng
