// The software mixer as the desktop drives it: sources play through the audio system into the mixer,
// and the mixed signal carries each source's volume, the one-shot scale and the listener volume.
#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>

#include "platform/audio/AudioTestSupport.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"

namespace {

constexpr int kRate = 48000;  // the device's rate; clips are at 44100, so the mixer resamples
constexpr double kToneRms = 0.5 / std::numbers::sqrt2;

// A steady 441 Hz sine of amplitude 0.5, `seconds` long.
eng::AudioClipPtr tone(double seconds, int channels = 1) {
  const auto frames = static_cast<std::size_t>(seconds * 44100);
  std::vector<float> s;
  for (std::size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      s.push_back((c == 0 ? 0.5f : 0.25f) * static_cast<float>(std::sin(2.0 * std::numbers::pi * 441.0 * i / 44100.0)));
  return std::make_shared<eng::AudioClip>("tone", 44100, channels, std::move(s));
}

struct Rms {
  double left, right;
};
Rms rms(const std::vector<float>& buf) {
  double l = 0.0, r = 0.0;
  for (std::size_t i = 0; i + 1 < buf.size(); i += 2) l += buf[i] * buf[i], r += buf[i + 1] * buf[i + 1];
  const double n = static_cast<double>(buf.size() / 2);
  return {std::sqrt(l / n), std::sqrt(r / n)};
}

class AudioMixerTest : public audio_test::AudioFixture {
 protected:
  void SetUp() override {
    eng::AudioSystem::of(program_).add_output(&mixer);
    scene = world.begin_scene("Mix", 0, "mix.json");
    source = &world.add_component<eng::AudioSource>(world.create_object("Speaker", scene));
    source->clip = tone(2.0);
    world.activate_scene(scene);
  }
  void TearDown() override { eng::AudioSystem::of(program_).remove_output(&mixer); }
  // Mixes `seconds` of output.
  std::vector<float> mix(double seconds) {
    std::vector<float> buf(2 * static_cast<std::size_t>(seconds * kRate));
    mixer.mix(buf.data(), static_cast<int>(buf.size() / 2), kRate);
    return buf;
  }

  eng::AudioMixer mixer;
  eng::SceneId scene = 0;
  eng::AudioSource* source = nullptr;
};

TEST_F(AudioMixerTest, SignalCarriesVolumeScaleAndListenerVolume) {
  struct Case {
    const char* what;
    float volume, listener;
    bool play;
    float shot;  // one-shot scale; 0: none
    double factor;
  } cases[] = {
      {"full", 1.0f, 1.0f, true, 0.0f, 1.0},
      {"half volume", 0.5f, 1.0f, true, 0.0f, 0.5},
      {"volume and listener", 0.8f, 0.5f, true, 0.0f, 0.4},
      {"one-shot scale", 1.0f, 1.0f, false, 0.7f, 0.7},
      {"one-shot over the clip", 1.0f, 1.0f, true, 0.5f, 1.5},
      {"one-shot, volume, listener", 0.5f, 0.5f, false, 0.7f, 0.175},
      {"listener muted", 1.0f, 0.0f, true, 0.0f, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    source->stop();
    eng::Audio::set_listener_volume(c.listener);
    source->set_volume(c.volume);
    if (c.play) source->play();
    if (c.shot > 0.0f) source->play_one_shot(source->clip, c.shot);
    (void)mix(0.1);  // ramps from the previous case settle within one buffer
    const Rms r = rms(mix(0.2));
    EXPECT_NEAR(r.left, kToneRms * c.factor, 0.003);
    EXPECT_NEAR(r.right, r.left, 1e-6);
  }
}

TEST_F(AudioMixerTest, VolumeChangesFollowWhilePlaying) {
  source->play();
  (void)mix(0.1);
  EXPECT_NEAR(rms(mix(0.1)).left, kToneRms, 0.003);
  source->set_volume(0.25f);
  (void)mix(0.05);
  EXPECT_NEAR(rms(mix(0.1)).left, kToneRms * 0.25, 0.003);
  eng::Audio::set_listener_volume(0.5f);
  (void)mix(0.05);
  EXPECT_NEAR(rms(mix(0.1)).left, kToneRms * 0.125, 0.003);
}

TEST_F(AudioMixerTest, VoicesEndLoopOrStopAsTold) {
  // Not looping: 0.05 s of sound, then silence, and the voice is gone.
  source->clip = tone(0.05);
  source->play();
  std::vector<float> buf = mix(0.1);
  EXPECT_GT(rms({buf.begin(), buf.begin() + 2 * 2300}).left, 0.3);
  EXPECT_EQ(rms({buf.begin() + 2 * 2500, buf.end()}).left, 0.0);
  EXPECT_EQ(mixer.voice_count(), 0);

  // Twice the pitch: half the time.
  source->clip = tone(0.2);
  source->pitch = 2.0f;
  source->play();
  (void)mix(0.09);
  EXPECT_EQ(mixer.voice_count(), 1);
  (void)mix(0.02);
  EXPECT_EQ(mixer.voice_count(), 0);

  // Looping: still sounding long after its length, until stopped.
  source->pitch = 1.0f;
  source->loop = true;
  source->play();
  for (int i = 0; i < 5; ++i) (void)mix(0.1);
  EXPECT_NEAR(rms(mix(0.2)).left, kToneRms, 0.003);
  source->stop();
  (void)mix(0.01);  // fades out over one buffer
  EXPECT_EQ(rms(mix(0.1)).left, 0.0);
  EXPECT_EQ(mixer.voice_count(), 0);
}

TEST(AudioMixer, StereoClipsKeepTheirChannels) {
  eng::AudioMixer mixer;
  eng::VoiceStart v;
  v.voice = 1;
  v.clip = tone(1.0, 2);
  mixer.start(v);
  std::vector<float> buf(2 * 4410);
  mixer.mix(buf.data(), 4410, 44100);
  const Rms r = rms(buf);
  EXPECT_NEAR(r.left, kToneRms, 0.002);
  EXPECT_NEAR(r.right, kToneRms / 2, 0.002);
}

// The main thread queues while the audio thread mixes; nothing is lost or torn.
TEST(AudioMixer, MainThreadCommandsWhileTheAudioThreadMixes) {
  eng::AudioMixer mixer;
  std::atomic<bool> done{false};
  std::thread audio([&] {
    std::vector<float> buf(2 * 256);
    while (!done.load()) mixer.mix(buf.data(), 256, 48000);
  });
  const eng::AudioClipPtr clip = tone(0.5);
  for (eng::VoiceId id = 1; id <= 2000; ++id) {
    eng::VoiceStart v;
    v.voice = id;
    v.clip = clip;
    v.loop = true;
    mixer.start(v);
    mixer.set_gain(id, 0.5f);
    mixer.set_listener_volume(static_cast<float>(id % 10) / 10.0f);
    if (id > 10) mixer.stop(id - 10);
  }
  for (eng::VoiceId id = 1991; id <= 2000; ++id) mixer.stop(id);
  done = true;
  audio.join();
  std::vector<float> buf(2 * 256);
  mixer.mix(buf.data(), 256, 48000);  // takes what the thread left in the queue
  mixer.mix(buf.data(), 256, 48000);
  EXPECT_EQ(mixer.voice_count(), 0);
}

}  // namespace
