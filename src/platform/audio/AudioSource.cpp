/*
 * Turns a source's fields and calls into voices of the program's AudioSystem. Both ways of playing
 * take the same steps: can_play refuses and logs, request builds the VoiceStart, and count_start
 * updates the figures that queries read. The source remembers only the voice id of its own clip;
 * one-shots are reached through handle(), which tags all its voices in the system. Starting goes
 * through AudioSystem::of, which makes the system if needed, while stopping and querying use find
 * and cope with null.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioCodecs.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/DataReport.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace eng {

void AudioSource::on_enable() {
  if (playOnEnable) play();
}

void AudioSource::on_disable() {
  voice_ = 0;
  if (AudioSystem* s = AudioSystem::find(program())) s->stop_source(handle());
}

// If on_disable already ran, this changes nothing more: voice_ is 0 and stop_source finds no
// voices left.
void AudioSource::on_destroy() { on_disable(); }

bool AudioSource::can_play(const char* what, const AudioClipPtr& c) const {
  if (!c) {
    program().log().error("AudioSource on \"" + game_object().path() + "\": " + what + " without a clip; nothing plays");
    return false;
  }
  if (!is_active_and_enabled()) {
    // A switched-off source is silent by design; say so, since it is usually a scene mistake.
    program().log().info("AudioSource on \"" + game_object().path() + "\": " + what + " of \"" + c->name() +
                         "\" while switched off; nothing plays");
    return false;
  }
  return true;
}

// Leaves the voice id, listener volume and times at their defaults, since AudioSystem::start fills
// them in.
VoiceStart AudioSource::request(const AudioClipPtr& c, float scale, bool as_loop, bool one_shot) const {
  VoiceStart v;
  v.object = game_object().handle();
  v.object_path = game_object().path();
  v.clip = c;
  v.volume = std::clamp(volume, 0.0f, 1.0f);
  v.volume_scale = scale;
  // The lower bound keeps pitch above zero, because the system divides the clip's duration by it:
  // 2 s at 0.05 lasts 40 s.
  v.pitch = std::clamp(pitch, 0.05f, 4.0f);
  v.loop = as_loop;
  v.one_shot = one_shot;
  return v;
}

void AudioSource::play() {
  if (!can_play("play", clip)) return;
  AudioSystem& s = AudioSystem::of(program());
  // Ends only the previous run of the own clip; one-shots go on. The id may belong to a voice that
  // has already run out, which the system ignores.
  if (voice_ != 0) s.stop(voice_);
  voice_ = s.start(handle(), request(clip, 1.0f, loop, false));
  count_start(clip);
}

void AudioSource::stop() {
  voice_ = 0;
  if (AudioSystem* s = AudioSystem::find(program())) s->stop_source(handle());
}

// voice_ is not cleared when the clip runs out, so the system's list decides, not the id alone.
bool AudioSource::is_playing() const {
  const AudioSystem* s = AudioSystem::find(program());
  return s != nullptr && s->is_playing(voice_);
}

std::size_t AudioSource::sounds_playing() const {
  const AudioSystem* s = AudioSystem::find(program());
  return s != nullptr ? s->voice_count(handle()) : 0;
}

void AudioSource::play_one_shot(const AudioClipPtr& c, float volume_scale) {
  if (!can_play("play_one_shot", c)) return;
  (void)AudioSystem::of(program()).start(handle(), request(c, std::max(0.0f, volume_scale), false, true));
  count_start(c);
}

int AudioSource::active_scene_id() const {
  const SceneRecord* s = world().active_scene();
  return s != nullptr ? s->id : -1;
}

// The count is reset lazily. After three starts in one scene, plays() gives 0 as soon as another
// scene id is active, and the next start resets plays_ and makes it 1. last_clip_ survives the
// change.
void AudioSource::count_start(const AudioClipPtr& c) {
  const int scene = active_scene_id();
  if (scene != plays_scene_) {
    plays_scene_ = scene;
    plays_ = 0;
  }
  ++plays_;
  last_clip_ = c;
}

int AudioSource::plays() const { return plays_scene_ == active_scene_id() ? plays_ : 0; }

void AudioSource::set_volume(float v) {
  // Stored first so that later starts use it too. Writing the field directly would leave the
  // voices already playing at their old gain.
  volume = std::clamp(v, 0.0f, 1.0f);
  if (AudioSystem* s = AudioSystem::find(program())) s->set_source_volume(handle(), volume);
}

void AudioSource::play_one_shot_named(std::string name) {
  std::string error;
  AudioClipPtr c = AudioClipLibrary::find(program(), name, error);
  if (!c) {
    program().log().error("AudioSource on \"" + game_object().path() + "\": PlayOneShot: " + error);
    return;
  }
  play_one_shot(c);
}

void AudioSource::on_check(DataReport& report) const {
  // Written as a negated range so that NaN, which fails both comparisons, is reported as well.
  if (!(volume >= 0.0f && volume <= 1.0f)) report.problem("volume", "is " + float_text(volume) + ", outside 0..1");
  report.positive("pitch", pitch, "the playback speed");
  if (playOnEnable && !clip) report.problem("clip", "not set, yet playOnEnable asks to play it");
}

// [SECTION] self-description

TypeInfo AudioSource::describe() {
  return TypeBuilder<AudioSource>("AudioSource")
      .field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("loop", &AudioSource::loop)
      .field("playOnEnable", &AudioSource::playOnEnable)
      .field("pitch", &AudioSource::pitch)
      // Any sound of the source counts, one-shots too: that is what a player hears.
      .property("playing", [](const AudioSource& a) { return a.sounds_playing() > 0; })
      .property("plays", [](const AudioSource& a) { return a.plays(); })
      .property("lastClip", [](const AudioSource& a) { return a.last_clip(); })
      .method("Play", &AudioSource::play)
      .method("Stop", &AudioSource::stop)
      .method("PlayOneShot", &AudioSource::play_one_shot_named)
      .method("SetVolume", &AudioSource::set_volume)
      .build();
}

}  // namespace eng
