#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <memory>

#include "platform/core/Program.h"

namespace eng {

namespace {
// Program-wide state holds the system; the world is gone before program state is cleared, so the
// system never has to leave the world's list itself.
struct AudioSlot {
  std::unique_ptr<AudioSystem> system;
};
}  // namespace

AudioSystem::AudioSystem(World& world) : world_(world) {}

AudioSystem& AudioSystem::of(Program& program) {
  // The slot owns the system; the world gets only a pointer to it.
  auto& slot = program.state<AudioSlot>();
  if (!slot.system) {
    slot.system = std::make_unique<AudioSystem>(program.world());
    program.world().add_system(slot.system.get());
  }
  return *slot.system;
}

AudioSystem* AudioSystem::find(Program& program) { return program.state<AudioSlot>().system.get(); }

VoiceId AudioSystem::start(Handle source, VoiceStart v) {
  // Ids count up from 1, which leaves 0 free to mean "no voice".
  v.voice = next_voice_++;
  v.listener_volume = listener_;
  const Time& t = world_.time();
  v.game_time = t.game_time;
  v.real_time = t.real_time;
  v.frame = t.frame;
  const double pitch = v.pitch > 0.0f ? static_cast<double>(v.pitch) : 1.0;
  // A 3 s clip at pitch 1.5 gets 2 s. A loop gets -1, which on_end_frame skips, and a missing clip
  // gets 0, so it ends at the next end of frame.
  const double length = v.loop ? -1.0 : (v.clip ? v.clip->duration() / pitch : 0.0);
  voices_.push_back(Voice{v.voice, source, v.volume_scale, t.real_time, length});
  each_output([&](AudioOutput& o) { o.start(v); });
  return v.voice;
}

void AudioSystem::stop(VoiceId voice) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
  // An unknown or already ended id stops here, so outputs hear of each stop once.
  if (it == voices_.end()) return;
  voices_.erase(it);
  recording_.tick(world_.time().real_time);  // stamps the stop with the frame's time
  each_output([&](AudioOutput& o) { o.stop(voice); });
}

void AudioSystem::stop_source(Handle source) {
  // Ids are collected first because stop erases from voices_, which would break a loop running
  // over it.
  std::vector<VoiceId> ids;
  for (const Voice& v : voices_)
    if (v.source == source) ids.push_back(v.id);
  for (VoiceId id : ids) stop(id);
}

void AudioSystem::set_source_volume(Handle source, float volume) {
  for (const Voice& v : voices_)
    if (v.source == source) each_output([&](AudioOutput& o) { o.set_gain(v.id, volume * v.volume_scale); });
}

bool AudioSystem::is_playing(VoiceId voice) const noexcept {
  return voice != 0 && std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
}

std::size_t AudioSystem::voice_count(Handle source) const noexcept {
  return static_cast<std::size_t>(
      std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == source; }));
}

void AudioSystem::set_paused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  each_output([&](AudioOutput& o) { o.set_paused(paused); });
}

void AudioSystem::set_listener_volume(float volume) {
  listener_ = std::clamp(volume, 0.0f, 1.0f);
  each_output([&](AudioOutput& o) { o.set_listener_volume(listener_); });
}

void AudioSystem::add_output(AudioOutput* output) {
  if (output == nullptr || std::find(outputs_.begin(), outputs_.end(), output) != outputs_.end()) return;
  outputs_.push_back(output);
  // A late output learns the current listener volume, but not the voices that are already playing.
  output->set_listener_volume(listener_);
}

void AudioSystem::remove_output(AudioOutput* output) {
  outputs_.erase(std::remove(outputs_.begin(), outputs_.end(), output), outputs_.end());
}

void AudioSystem::on_end_frame(World& world) {
  const double now = world.time().real_time;
  std::vector<VoiceId> ended;
  // Ended voices are picked before the tick and stopped after it, so outputs see the new time
  // first. The epsilon keeps rounding in the subtraction from holding a voice for one more frame.
  for (const Voice& v : voices_)
    if (v.length >= 0.0 && now - v.started + Time::kEpsilon >= v.length) ended.push_back(v.id);
  each_output([&](AudioOutput& o) { o.tick(now); });
  for (VoiceId id : ended) stop(id);
}

}  // namespace eng
