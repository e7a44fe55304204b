/*
 * Supplies sounds by name, made either from a JSON definition or from a WAV file. A lookup tries
 * the finished clips first, then a clip being made on a worker, and only then reads and makes it
 * on the spot. Both routes go through the same make step, so results and error texts match. The
 * two maps are touched only on the caller's side; the worker gets its own copies of the name and
 * file contents.
 */
#include "platform/audio/AudioClipLibrary.h"
#include "platform/core/AssetName.h"

#include <span>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/audio/ProceduralSound.h"
#include "platform/audio/WavFile.h"
#include "platform/core/JsonText.h"
#include "platform/core/Program.h"

namespace eng {

std::size_t AudioClipLibrary::drop_unused() {
  // A count of 1 means only this map holds the clip. Clips still being made are in the other map
  // and are not affected.
  return std::erase_if(clips_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

bool AudioClipLibrary::valid_name(std::string_view name) { return is_plain_asset_name(name); }

AudioClipLibrary::~AudioClipLibrary() {
  // A make still running finishes before the library goes (a future from std::async joins).
  pending_.clear();
}

AudioClipPtr AudioClipLibrary::find(Program& program, std::string_view name, std::string& error) {
  return program.state<AudioClipLibrary>().get(program.files(), name, error);
}

void AudioClipLibrary::prefetch(Program& program, std::string_view name) {
  program.state<AudioClipLibrary>().prefetch(program.files(), name);
}

FileRead AudioClipLibrary::read(const FileSource& files, const std::string& name, const char* extension) {
  return files.read("assets/sounds/" + name + extension);
}

AudioClipPtr AudioClipLibrary::get(const FileSource& files, std::string_view name, std::string& error) {
  if (!valid_name(name)) {
    error = "sound name \"" + std::string(name) + "\" is not a plain file name (letters, digits, _ - .)";
    return nullptr;
  }
  const std::string key(name);
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;
  Made made;
  if (auto it = pending_.find(key); it != pending_.end()) {
    // Taking the result empties the future, so the entry must be erased straight after; a second
    // get() on it would be an error. If the make failed, the next request finds neither map filled
    // and reads the files again.
    made = it->second.get();  // made on a worker meanwhile; waits only for what is left of it
    pending_.erase(it);
  } else {
    // Both files are read even when the first is found, because make() has to see whether the name
    // is ambiguous.
    made = make(key, read(files, key, ".json"), read(files, key, ".wav"));
  }
  if (!made.clip) {
    error = made.error;
    return nullptr;
  }
  clips_.emplace(key, made.clip);
  return made.clip;
}

void AudioClipLibrary::prefetch(const FileSource& files, std::string_view name) {
  if (!valid_name(name)) return;  // get() gives the reason when the clip is asked for
  const std::string key(name);
  // Without this test, a repeated prefetch would read the files again and start a second worker
  // whose result emplace would then discard.
  if (clips_.contains(key) || pending_.contains(key)) return;
  // The files are read here, on the caller's thread: the worker needs nothing but their bytes.
  FileRead json_read = read(files, key, ".json");
  FileRead wav_read = read(files, key, ".wav");
  try {
    // The async policy forces a separate thread; the default policy could put the work off until
    // get(). The reads are moved into the task, so the file bytes are not copied.
    pending_.emplace(key, std::async(std::launch::async, [key, j = std::move(json_read), w = std::move(wav_read)] {
                       return make(key, j, w);
                     }));
  } catch (const std::system_error&) {
    // No thread to be had: the clip is made when it is first asked for.
  }
}

AudioClipLibrary::Made AudioClipLibrary::make(const std::string& name, const FileRead& json_read, const FileRead& wav_read) {
  Made made;
  const std::string json_shown = "assets/sounds/" + name + ".json";
  const std::string wav_shown = "assets/sounds/" + name + ".wav";
  // Comes before the choice of format: a file that exists but can't be read is reported as such,
  // even if the other one is fine, instead of being treated as absent.
  for (const auto* r : {&json_read, &wav_read}) {
    if (r->status == FileStatus::TooLarge || r->status == FileStatus::Unreadable) {
      made.error = (r == &json_read ? json_shown : wav_shown) + ": " + FileSource::describe_failure(*r);
      return made;
    }
  }
  const bool has_json = json_read.ok();
  const bool has_wav = wav_read.ok();
  if (has_json && has_wav) {
    made.error = "sound \"" + name + "\" is both " + json_shown + " and " + wav_shown + "; keep one";
    return made;
  }
  if (has_json) {
    nlohmann::json j;
    if (std::string why; !parse_json(json_read.bytes, j, why)) {
      made.error = json_shown + ": " + why;
      return made;
    }
    std::vector<float> samples;
    // A starting value; render() takes the rate by reference and may change it.
    int rate = ProceduralSound::kSampleRate;
    if (std::string e = ProceduralSound::render(j, samples, rate); !e.empty()) {
      made.error = json_shown + ": " + e;
      return made;
    }
    // Procedural sounds are always mono, while a WAV brings its own channel count.
    made.clip = std::make_shared<AudioClip>(name, rate, 1, std::move(samples));
  } else if (has_wav) {
    WavFile::Data data;
    if (std::string e = WavFile::parse(
            std::span(reinterpret_cast<const std::uint8_t*>(wav_read.bytes.data()), wav_read.bytes.size()), data);
        !e.empty()) {
      made.error = wav_shown + ": " + e;
      return made;
    }
    made.clip = std::make_shared<AudioClip>(name, data.sample_rate, data.channels, std::move(data.samples));
  } else {
    made.error = "no sound \"" + name + "\" (looked for " + json_shown + " and " + wav_shown + ")";
  }
  return made;
}

}  // namespace eng
