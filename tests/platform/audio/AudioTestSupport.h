#pragma once
// Shared by the audio tests: a program over a scratch root whose assets/sounds and scenes the test
// writes, so each case shows its own data.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Program.h"
#include "platform/core/World.h"
#include "support/RecordingBehaviour.h"
#include "support/ScratchDir.h"
#include "support/TestWorld.h"

namespace audio_test {

namespace fs = std::filesystem;

inline void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A folder of its own for the running test (ctest runs cases in parallel processes).
inline fs::path scratch() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string("audio-") + info->test_suite_name() + "-" + info->name();
  for (char& c : name)
    if (c == '/') c = '_';
  return testing_support::scratch_dir(name, {"assets/sounds", "scenes"});
}

// 16-bit PCM WAV bytes; fields can be bent to make bad files.
struct WavShape {
  std::uint16_t format = 1;
  std::uint16_t channels = 1;
  std::uint32_t rate = 22050;
  std::uint16_t bits = 16;
  std::vector<std::int16_t> samples;
  bool extra_chunk = false;  // a LIST chunk of odd length before the data
};
inline std::string wav_bytes(const WavShape& w) {
  std::string out;
  auto u16 = [&](std::uint32_t v) { out += static_cast<char>(v & 0xFF), out += static_cast<char>((v >> 8) & 0xFF); };
  auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
  const auto data = static_cast<std::uint32_t>(w.samples.size() * 2);
  out += "RIFF";
  u32(0);  // readers don't trust it; neither do we
  out += "WAVEfmt ";
  u32(16);
  u16(w.format);
  u16(w.channels);
  u32(w.rate);
  u32(w.rate * w.channels * w.bits / 8);
  u16(static_cast<std::uint16_t>(w.channels * w.bits / 8));
  u16(w.bits);
  if (w.extra_chunk) {
    out += "LIST";
    u32(3);
    out += "abc";
    out += '\0';  // pad byte
  }
  out += "data";
  u32(data);
  for (std::int16_t s : w.samples) u16(static_cast<std::uint16_t>(s));
  return out;
}

constexpr double kStep = 1.0 / 60.0;

class AudioFixture : public ::testing::Test {
 protected:
  static eng::ProgramOptions options(const fs::path& root) {
    return testing_support::test_options(root.string(), {testing_support::register_recording_behaviours});
  }

  // A 440 Hz tone of half a second and a one-second tone for loops; tests add what they need.
  static fs::path prepared_root() {
    fs::path root = scratch();
    write(root / "assets/sounds/beep.json",
          R"({"kind": "tone", "frequency": 440, "duration": 0.5, "volume": 0.5})");
    write(root / "assets/sounds/hum.json",
          R"({"kind": "tone", "frequency": 110, "duration": 1.0, "volume": 0.5})");
    write(root / "scenes/build.json", R"({"scenes": ["Audio", "BadClip"]})");
    write(root / "scenes/Audio.json", R"({"name": "Audio", "objects": [
      {"name": "Music", "components": [
        {"type": "AudioSource", "clip": "hum", "loop": true, "playOnEnable": true, "volume": 0.8}]},
      {"name": "Menu", "components": [{"type": "AudioSource", "clip": "beep"}],
       "children": [{"name": "Later", "active": false, "components": [
         {"type": "AudioSource", "clip": "beep", "playOnEnable": true}]}]},
      {"name": "Silent", "components": [{"type": "AudioSource", "playOnEnable": true}]}
    ]})");
    write(root / "scenes/BadClip.json", R"({"name": "BadClip", "objects": [
      {"name": "Menu", "components": [{"type": "AudioSource", "clip": "clik"}]}]})");
    return root;
  }

  fs::path root_ = prepared_root();
  testing_support::TestWorld test_world_{options(root_), testing_support::TestWorld::Start::None};
  eng::Program& program_ = test_world_.program;
  eng::World& world = test_world_.world;

  void frames(int n) { test_world_.frames(n, kStep); }
  void seconds(double s) { frames(static_cast<int>(s / kStep + 0.5)); }
  [[nodiscard]] eng::RecordingOutput& rec() { return eng::AudioSystem::of(program_).recording(); }
  [[nodiscard]] std::string log_text() {
    std::string all;
    for (const auto& e : program_.log().captured()) all += e.text + "\n";
    return all;
  }
};

}  // namespace audio_test
