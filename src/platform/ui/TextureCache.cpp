/*
 * Turns a texture name into a shared picture: from the cache if it was found before, else from a
 * PNG or, when no PNG exists, from a JSON definition of size and colour. All lookups go through
 * find, which stores an entry only on success, so a failed name is tried again at the next call;
 * get adds the logging. The cache can read files only once it knows its program, which is what
 * fetching it through of provides.
 */
#include "platform/ui/TextureCache.h"


#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/files/FileSource.h"
#include "platform/ui/PngFile.h"

namespace eng {

namespace {
constexpr int kMaxDefinedSize = 4096;

// Reads a definition {"width", "height", "color"}; empty string on success.
std::string read_definition(const std::string& text, TextureData& d) {
  nlohmann::json j;
  if (std::string why; !parse_json(text, j, why)) return why;
  if (!j.is_object()) return "must be an object {\"width\", \"height\", \"color\"}";
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "width" && it.key() != "height" && it.key() != "color")
      return "has an unknown key \"" + it.key() + "\"; valid keys: width, height, color";
  for (const char* key : {"width", "height"}) {
    auto v = j.find(key);
    // The type test comes before the conversions, so a string or 64.5 is refused without being
    // converted. The range is checked as long long: 5000000000 is seen as too large here instead
    // of being cut down to an int.
    if (v == j.end() || !v->is_number_integer() || v->get<long long>() < 1 || v->get<long long>() > kMaxDefinedSize)
      return std::string("needs \"") + key + "\" as a whole number from 1 to " + std::to_string(kMaxDefinedSize);
  }
  d.width = j["width"].get<int>();
  d.height = j["height"].get<int>();
  if (auto c = j.find("color"); c != j.end()) {
    if (!c->is_array() || (c->size() != 3 && c->size() != 4)) return "\"color\" must be [r, g, b] or [r, g, b, a], 0 to 1";
    for (std::size_t i = 0; i < c->size(); ++i) {
      if (!(*c)[i].is_number() || !finite_fits<float>((*c)[i])) return "\"color\" must hold numbers from 0 to 1";
      // With three numbers the loop ends before index 3, and the fourth component keeps the value
      // TextureData started with.
      d.color[static_cast<int>(i)] = (*c)[i].get<float>();
    }
  }
  return {};
}
}  // namespace

TextureCache& TextureCache::of(Program& program) {
  TextureCache& c = program.state<TextureCache>();
  if (c.program_ == nullptr) c.program_ = &program;
  return c;
}

std::size_t TextureCache::drop_unused() {
  // A count of 1 means the cache's own entry is the last holder; a picture held anywhere else
  // counts at least 2 and stays.
  return std::erase_if(cache_, [](const auto& entry) { return entry.second.holders() == 1; });
}

bool TextureCache::valid_name(std::string_view name) noexcept {
  if (name.empty() || name.size() > 200 || name.front() == '/' || name.back() == '/') return false;
  std::size_t part_start = 0;
  // Runs one step past the last character so that the final part is checked like those before a
  // slash: "icons/cash" checks "icons" at i = 5 and "cash" at i = 10. The size test comes first,
  // so name[i] is not read at the end.
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '/') {
      const std::string_view part = name.substr(part_start, i - part_start);
      if (part.empty() || part == "." || part == ".." || part.front() == ' ' || part.back() == ' ') return false;
      part_start = i + 1;
      continue;
    }
    const char ch = name[i];
    const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
                    ch == '-' || ch == '.' || ch == ' ';
    if (!ok) return false;
  }
  return true;
}

Texture TextureCache::find(std::string_view name, std::string& error) {
  error.clear();
  const std::string key(name);
  // A hit needs no name check, since only names that passed valid_name are ever stored.
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  if (!valid_name(name)) {
    error = "texture name \"" + key +
            "\" is not a plain name (letters, digits, _ - . and space, parts joined by /, no \"..\")";
    return {};
  }
  auto d = std::make_shared<TextureData>();
  d->name = key;
  if (program_ == nullptr) {
    error = "texture \"" + key + "\": no program to read it from";
    return {};
  }
  const FileSource& files = program_->files();
  const std::string png = "assets/textures/" + key + ".png";
  const std::string def = "assets/textures/" + key + ".json";
  FileRead read = files.read(png);
  if (read.ok()) {
    std::string why;
    if (!png_size_in_memory(read.bytes, d->width, d->height, why)) {
      error = "texture \"" + key + "\": " + png + " is " + why;
      return {};
    }
    d->file = png;
    // Moved only after the size was read from these bytes, as the move gives them up.
    d->png = std::move(read.bytes);
  } else if (read.status != FileStatus::NotFound) {
    // Only a missing PNG leads on to the definition; one that exists but cannot be read is
    // reported, not hidden behind the JSON.
    error = "texture \"" + key + "\": " + png + ": " + FileSource::describe_failure(read);
    return {};
  } else if (read = files.read(def); read.ok()) {
    const std::string why = read_definition(read.bytes, *d);
    if (!why.empty()) {
      error = "texture \"" + key + "\": " + def + " " + why;
      return {};
    }
  } else if (read.status != FileStatus::NotFound) {
    error = "texture \"" + key + "\": " + def + ": " + FileSource::describe_failure(read);
    return {};
  } else {
    error = "unknown texture \"" + key + "\": neither " + png + " nor " + def + " exists";
    return {};
  }
  Texture t(std::move(d));
  cache_.emplace(key, t);
  return t;
}

Texture TextureCache::get(std::string_view name) {
  std::string error;
  Texture t = find(name, error);
  // Without a program there is no log either, and the caller sees just the empty texture.
  if (!error.empty() && program_ != nullptr) program_->log().error(error);
  return t;
}

}  // namespace eng
