/*
 * Finds animation clips by name, reading and parsing each file on first request and handing out
 * the same shared object afterwards. Only clips that parsed are kept, so a failed name is tried
 * afresh on the next request.
 */
#include "platform/anim/ClipLibrary.h"
#include "platform/core/AssetName.h"


#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"
#include "platform/files/FileSource.h"

namespace eng {

std::size_t ClipLibrary::drop_unused() {
  // A count of 1 means the map holds the only reference. Clips still used elsewhere stay, so later
  // lookups keep sharing them.
  return std::erase_if(clips_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

bool ClipLibrary::valid_name(std::string_view name) { return is_plain_asset_name(name); }

std::shared_ptr<const AnimClip> ClipLibrary::get(const FileSource& files, std::string_view name,
                                                 std::string& error) {
  if (!valid_name(name)) {
    error = "clip name \"" + std::string(name) + "\" is not a plain file name (letters, digits, _ - .)";
    return nullptr;
  }
  // The name is checked before it becomes part of a path, so no folder can be slipped in.
  const std::string key(name);
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;

  const std::string shown = "assets/anim/" + std::string(name) + ".json";
  const FileRead text = files.read(shown);
  if (!text.ok()) {
    error = shown + (text.status == FileStatus::NotFound ? ": no such clip file" : ": " + FileSource::describe_failure(text));
    return nullptr;
  }
  nlohmann::json j;
  if (std::string why; !parse_json(text.bytes, j, why)) {
    error = shown + ": " + why;
    return nullptr;
  }
  auto clip = std::make_shared<AnimClip>();
  if (std::string e = AnimClip::from_json(*clip, j); !e.empty()) {
    error = shown + ": " + e;
    return nullptr;
  }
  // Set last, so the file's name wins over anything the JSON gave.
  clip->name = std::string(name);
  clips_.emplace(key, clip);
  return clip;
}

}  // namespace eng
