/*
 * Finds a sound by name and gives back one shared clip per root folder and name. On a cache miss
 * the name decides two candidate files: a JSON definition is rendered to samples, a WAV file is
 * read as it is, and either result becomes an AudioClip that is stored before it is returned.
 * Failures set the error text and are not stored, so a later lookup looks at the files again.
 */
#include "platform/audio/AudioClipLibrary.h"
#include "platform/core/AssetName.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/audio/ProceduralSound.h"
#include "platform/audio/WavFile.h"
#include "platform/core/JsonText.h"
#include "platform/core/Program.h"

namespace eng {

bool AudioClipLibrary::valid_name(std::string_view name) { return is_plain_asset_name(name); }

AudioClipPtr AudioClipLibrary::find(Program& program, std::string_view name, std::string& error) {
  return program.state<AudioClipLibrary>().get(program.options().root_dir, name, error);
}

AudioClipPtr AudioClipLibrary::get(const std::string& root_dir, std::string_view name, std::string& error) {
  if (!valid_name(name)) {
    error = "sound name \"" + std::string(name) + "\" is not a plain file name (letters, digits, _ - .)";
    return nullptr;
  }
  // The name check above rules out '|' in the name, so the last '|' in a key always divides root
  // from name.
  const std::string key = root_dir + "|" + std::string(name);
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;

  namespace fs = std::filesystem;
  const std::string json_shown = "assets/sounds/" + std::string(name) + ".json";
  const std::string wav_shown = "assets/sounds/" + std::string(name) + ".wav";
  const fs::path json_path = fs::path(root_dir) / json_shown;
  const fs::path wav_path = fs::path(root_dir) / wav_shown;
  // With an error code passed in, the file checks do not throw; a path that cannot be examined
  // counts as absent.
  std::error_code ec;
  const bool has_json = fs::is_regular_file(json_path, ec);
  const bool has_wav = fs::is_regular_file(wav_path, ec);
  // Checked before either file is opened, so neither format silently wins over the other.
  if (has_json && has_wav) {
    error = "sound \"" + std::string(name) + "\" is both " + json_shown + " and " + wav_shown + "; keep one";
    return nullptr;
  }

  AudioClipPtr clip;
  if (has_json) {
    std::ifstream in(json_path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json j;
    if (std::string why; !parse_json(text.str(), j, why)) {
      error = json_shown + ": " + why;
      return nullptr;
    }
    std::vector<float> samples;
    if (std::string e = ProceduralSound::render(j, samples); !e.empty()) {
      error = json_shown + ": " + e;
      return nullptr;
    }
    // Rendered sounds are mono at the renderer's fixed rate; a WAV file brings its own rate and
    // channel count.
    clip = std::make_shared<AudioClip>(std::string(name), ProceduralSound::kSampleRate, 1, std::move(samples));
  } else if (has_wav) {
    WavFile::Data data;
    if (std::string e = WavFile::read(wav_path, data); !e.empty()) {
      error = wav_shown + ": " + e;
      return nullptr;
    }
    clip = std::make_shared<AudioClip>(std::string(name), data.sample_rate, data.channels, std::move(data.samples));
  } else {
    error = "no sound \"" + std::string(name) + "\" (looked for " + json_shown + " and " + wav_shown + ")";
    return nullptr;
  }
  clips_.emplace(key, clip);
  return clip;
}

}  // namespace eng
