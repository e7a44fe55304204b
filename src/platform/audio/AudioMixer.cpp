/*
 * Mixes playing voices into an interleaved stereo float buffer. Control calls only queue commands
 * under a mutex; the mix call takes the queue, applies it in order, then adds up the voices and
 * scales the sum by the listener volume. The voice list and the current gains are changed only
 * while mixing, so the lock covers just the queue. Gain changes ramp across one buffer to avoid
 * clicks.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace eng {

AudioMixer::AudioMixer() {
  // Reserved up front so the audio thread never allocates.
  pending_.reserve(256);
  taken_.reserve(256);
  voices_.reserve(kMaxVoices);
}

void AudioMixer::push(Command c) {
  std::lock_guard<std::mutex> lock(queue_mutex_);
  pending_.push_back(std::move(c));
}

void AudioMixer::start(const VoiceStart& v) {
  // An empty clip is refused here because the mixing loop relies on a length above zero, for fmod
  // and for indexing samples.
  if (!v.clip || v.clip->frames() == 0) return;
  push(Command{Command::Kind::Start, v.voice, v.clip, v.gain(), v.pitch > 0.0f ? v.pitch : 1.0f, v.loop});
}

void AudioMixer::stop(VoiceId voice) { push(Command{Command::Kind::Stop, voice, nullptr, 0.0f, 1.0f, false}); }

void AudioMixer::set_gain(VoiceId voice, float gain) {
  push(Command{Command::Kind::Gain, voice, nullptr, gain, 1.0f, false});
}

void AudioMixer::set_listener_volume(float volume) {
  push(Command{Command::Kind::Listener, 0, nullptr, volume, 1.0f, false});
}

void AudioMixer::apply(Command& c) noexcept {
  switch (c.kind) {
    case Command::Kind::Start:
      // When all voice slots are taken the new sound is dropped and counted; no playing voice is
      // cut off for it.
      if (voices_.size() >= kMaxVoices) {
        dropped_.fetch_add(1, std::memory_order_relaxed);
        return;
      }
      // Current and target gain start out equal, so a sound begins at full level with no fade in.
      voices_.push_back(Voice{c.voice, std::move(c.clip), 0.0, c.gain, c.gain, c.pitch, c.loop, false});
      return;
    case Command::Kind::Stop:
      // A stopped voice is not removed here: it fades to zero over the next mixed buffer and is
      // removed after that.
      for (Voice& v : voices_)
        if (v.id == c.voice) v.stopping = true, v.target = 0.0f;
      return;
    case Command::Kind::Gain:
      // A stopping voice ignores gain changes, which would otherwise undo its fade.
      for (Voice& v : voices_)
        if (v.id == c.voice && !v.stopping) v.target = c.gain;
      return;
    case Command::Kind::Listener:
      listener_target_ = c.gain;
      return;
  }
}

void AudioMixer::mix(float* out, int frames, int sample_rate) noexcept {
  if (out == nullptr || frames <= 0) return;
  std::fill(out, out + 2 * static_cast<std::size_t>(frames), 0.0f);
  {
    // Never wait for the main thread: if it holds the queue, its commands come with the next buffer.
    std::unique_lock<std::mutex> lock(queue_mutex_, std::try_to_lock);
    // Swapping with the emptied list takes the commands without copying and gives the queue back a
    // list that keeps its reserved capacity.
    if (lock.owns_lock()) std::swap(pending_, taken_);
  }
  for (Command& c : taken_) apply(c);
  taken_.clear();  // the library still holds every clip, so no clip is freed here
  // While paused, commands are still applied but the buffer stays silent and positions stand
  // still, so voices resume where they were.
  if (sample_rate <= 0 || paused_.load(std::memory_order_relaxed)) return;

  const float inv_frames = 1.0f / static_cast<float>(frames);
  for (std::size_t vi = 0; vi < voices_.size();) {
    Voice& v = voices_[vi];
    const AudioClip& clip = *v.clip;
    const std::vector<float>& s = clip.samples();
    const std::size_t length = clip.frames();
    const bool stereo = clip.channels() == 2;
    // Clip frames to advance per output frame: a 24000 Hz clip at pitch 1 into 48000 Hz output
    // steps 0.5, and pitch 2 makes that 1.0.
    const double step = static_cast<double>(clip.sample_rate()) * static_cast<double>(v.pitch) / sample_rate;
    const float g0 = v.gain;
    const float dg = (v.target - v.gain) * inv_frames;
    bool ended = false;
    for (int f = 0; f < frames; ++f) {
      if (v.position >= static_cast<double>(length)) {
        if (!v.loop) {
          ended = true;
          break;
        }
        // Keeps the overshoot so the loop stays in time: with 100 frames, position 100.5 goes on
        // at 0.5.
        v.position = std::fmod(v.position, static_cast<double>(length));
      }
      const auto i = static_cast<std::size_t>(v.position);
      const float frac = static_cast<float>(v.position - static_cast<double>(i));
      // The neighbour to blend towards. At the last frame a loop blends into frame 0; a one-shot
      // repeats the last frame, so nothing past the end is read.
      const std::size_t j = i + 1 < length ? i + 1 : (v.loop ? 0 : i);
      const float g = g0 + dg * static_cast<float>(f);
      float l, r;
      if (stereo) {
        l = s[2 * i] + (s[2 * j] - s[2 * i]) * frac;
        r = s[2 * i + 1] + (s[2 * j + 1] - s[2 * i + 1]) * frac;
      } else {
        l = r = s[i] + (s[j] - s[i]) * frac;
      }
      out[2 * f] += l * g;
      out[2 * f + 1] += r * g;
      v.position += step;
    }
    // Set exactly, since the ramp's last frame stops one step short of the target.
    v.gain = v.target;
    if (ended || v.stopping) {
      // The last voice fills the gap and the index stays put, so the moved voice is still mixed in
      // this buffer.
      if (vi + 1 != voices_.size()) voices_[vi] = std::move(voices_.back());
      voices_.pop_back();
    } else {
      ++vi;
    }
  }

  const float l0 = listener_;
  const float dl = (listener_target_ - listener_) * inv_frames;
  for (int f = 0; f < frames; ++f) {
    const float g = l0 + dl * static_cast<float>(f);
    // Clamped only after summing and scaling, so loud voices may pass 1.0 in between and be
    // brought back by a low listener volume.
    out[2 * f] = std::clamp(out[2 * f] * g, -1.0f, 1.0f);
    out[2 * f + 1] = std::clamp(out[2 * f + 1] * g, -1.0f, 1.0f);
  }
  listener_ = listener_target_;
  voices_playing_.store(static_cast<int>(voices_.size()), std::memory_order_relaxed);
}

}  // namespace eng
