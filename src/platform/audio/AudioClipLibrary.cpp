#include "platform/audio/AudioClipLibrary.h"
#include "platform/core/AssetName.h"

#include <span>

#include <nlohmann/json.hpp>

#include "platform/audio/ProceduralSound.h"
#include "platform/audio/WavFile.h"
#include "platform/core/JsonText.h"
#include "platform/core/Program.h"
#include "platform/files/FileSource.h"

namespace eng {

bool AudioClipLibrary::valid_name(std::string_view name) { return is_plain_asset_name(name); }

AudioClipPtr AudioClipLibrary::find(Program& program, std::string_view name, std::string& error) {
  return program.state<AudioClipLibrary>().get(program.files(), name, error);
}

AudioClipPtr AudioClipLibrary::get(const FileSource& files, std::string_view name, std::string& error) {
  if (!valid_name(name)) {
    error = "sound name \"" + std::string(name) + "\" is not a plain file name (letters, digits, _ - .)";
    return nullptr;
  }
  const std::string key(name);
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;

  const std::string json_shown = "assets/sounds/" + std::string(name) + ".json";
  const std::string wav_shown = "assets/sounds/" + std::string(name) + ".wav";
  FileRead json_read = files.read(json_shown);
  FileRead wav_read = files.read(wav_shown);
  for (const auto* r : {&json_read, &wav_read}) {
    if (r->status == FileStatus::TooLarge || r->status == FileStatus::Unreadable) {
      error = (r == &json_read ? json_shown : wav_shown) + ": " + FileSource::describe_failure(*r);
      return nullptr;
    }
  }
  const bool has_json = json_read.ok();
  const bool has_wav = wav_read.ok();
  if (has_json && has_wav) {
    error = "sound \"" + std::string(name) + "\" is both " + json_shown + " and " + wav_shown + "; keep one";
    return nullptr;
  }

  AudioClipPtr clip;
  if (has_json) {
    nlohmann::json j;
    if (std::string why; !parse_json(json_read.bytes, j, why)) {
      error = json_shown + ": " + why;
      return nullptr;
    }
    std::vector<float> samples;
    if (std::string e = ProceduralSound::render(j, samples); !e.empty()) {
      error = json_shown + ": " + e;
      return nullptr;
    }
    clip = std::make_shared<AudioClip>(std::string(name), ProceduralSound::kSampleRate, 1, std::move(samples));
  } else if (has_wav) {
    WavFile::Data data;
    if (std::string e = WavFile::parse(std::span(reinterpret_cast<const std::uint8_t*>(wav_read.bytes.data()), wav_read.bytes.size()), data); !e.empty()) {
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
