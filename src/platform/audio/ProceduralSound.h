#pragma once
// Sounds described in a few lines of JSON (assets/sounds/<name>.json) and rendered to samples once.
// The vocabulary is in docs/audio.md: tone, chord, sweep, noise, sequence and mix, each with an
// envelope and a volume. Rendering is deterministic (noise takes a seed), so tests can compare.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class ProceduralSound {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr double kMaxSeconds = 60.0;

  // Renders a definition to mono samples at kSampleRate. Empty on success, else the reason with the
  // key it concerns ("parts[1].envelope.attack: ...").
  [[nodiscard]] static std::string render(const nlohmann::json& definition, std::vector<float>& out);
  // Frequency in Hz of a note name such as "A4", "C#5" or "Bb3"; 0 if it is not one.
  [[nodiscard]] static double note_frequency(const std::string& note);
};

}  // namespace eng
