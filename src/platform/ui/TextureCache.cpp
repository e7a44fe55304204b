/*
 * Resolves a texture name to a file in the program's texture folder and remembers the result.
 * find() asks the cache, checks the name, then tries the PNG and after it the JSON definition;
 * get() adds logging. A PNG only has its size read here, while a definition gives size and colour
 * and leaves `file` empty, so the pixels are made from the colour. Go through of(), which sets the
 * program and folder that the lookups rely on.
 */
#include "platform/ui/TextureCache.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/ui/PngFile.h"

namespace eng {

namespace {
// Bounds the memory a tiny definition can ask for: 4096 x 4096 x 4 bytes is 64 MiB.
constexpr int kMaxDefinedSize = 4096;

// Reads a definition {"width", "height", "color"}; empty string on success.
std::string read_definition(const std::filesystem::path& file, TextureData& d) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "cannot be opened";
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json j;
  if (std::string why; !parse_json(text.str(), j, why)) return why;
  if (!j.is_object()) return "must be an object {\"width\", \"height\", \"color\"}";
  // Unknown keys are refused so that a misspelt "colour" is reported instead of leaving the
  // picture white.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "width" && it.key() != "height" && it.key() != "color")
      return "has an unknown key \"" + it.key() + "\"; valid keys: width, height, color";
  for (const char* key : {"width", "height"}) {
    auto v = j.find(key);
    // Compared as long long, so a huge number is refused before the narrowing to int below. 64.0
    // is refused as well, since JSON parsing makes it a float.
    if (v == j.end() || !v->is_number_integer() || v->get<long long>() < 1 || v->get<long long>() > kMaxDefinedSize)
      return std::string("needs \"") + key + "\" as a whole number from 1 to " + std::to_string(kMaxDefinedSize);
  }
  d.width = j["width"].get<int>();
  d.height = j["height"].get<int>();
  if (auto c = j.find("color"); c != j.end()) {
    if (!c->is_array() || (c->size() != 3 && c->size() != 4)) return "\"color\" must be [r, g, b] or [r, g, b, a], 0 to 1";
    // With three elements the alpha keeps its default of 1.
    for (std::size_t i = 0; i < c->size(); ++i) {
      if (!(*c)[i].is_number() || !finite_fits<float>((*c)[i])) return "\"color\" must hold numbers from 0 to 1";
      d.color[static_cast<int>(i)] = (*c)[i].get<float>();
    }
  }
  return {};
}
}  // namespace

TextureCache& TextureCache::of(Program& program) {
  TextureCache& c = program.state<TextureCache>();
  if (c.program_ == nullptr) {
    c.program_ = &program;
    c.folder_ = std::filesystem::path(program.options().root_dir) / "assets" / "textures";
  }
  return c;
}

bool TextureCache::valid_name(std::string_view name) noexcept {
  if (name.empty() || name.size() > 200 || name.front() == '/' || name.back() == '/') return false;
  std::size_t part_start = 0;
  // Runs one step past the end so that the last part is checked like the others: "icons/cash"
  // checks "icons" at i = 5 and "cash" at i = 10.
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '/') {
      const std::string_view part = name.substr(part_start, i - part_start);
      if (part.empty() || part == "." || part == ".." || part.front() == ' ' || part.back() == ' ') return false;
      part_start = i + 1;
      continue;
    }
    const char ch = name[i];
    // Backslash and colon are not in the list, so a name cannot bring in a Windows separator or
    // drive.
    const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
                    ch == '-' || ch == '.' || ch == ' ';
    if (!ok) return false;
  }
  return true;
}

Texture TextureCache::find(std::string_view name, std::string& error) {
  error.clear();
  const std::string key(name);
  // A stored name passed valid_name when it was added, so a hit needs no second check.
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  if (!valid_name(name)) {
    error = "texture name \"" + key +
            "\" is not a plain name (letters, digits, _ - . and space, parts joined by /, no \"..\")";
    return {};
  }
  auto d = std::make_shared<TextureData>();
  d->name = key;
  // The extension is appended as text because names may contain dots: replacing it would turn
  // "icon.v2" into "icon.png".
  const std::filesystem::path png = folder_ / (key + ".png");
  const std::filesystem::path def = folder_ / (key + ".json");
  std::error_code ec;
  // The PNG wins when both files exist. With the error_code form, a file system error counts as
  // not found instead of throwing.
  if (std::filesystem::is_regular_file(png, ec)) {
    std::string why;
    if (!png_size(png, d->width, d->height, why)) {
      error = "texture \"" + key + "\": " + png.string() + " is " + why;
      return {};
    }
    d->file = png;
  } else if (std::filesystem::is_regular_file(def, ec)) {
    const std::string why = read_definition(def, *d);
    if (!why.empty()) {
      error = "texture \"" + key + "\": " + def.string() + " " + why;
      return {};
    }
  } else {
    error = "unknown texture \"" + key + "\": neither " + png.string() + " nor " + def.string() + " exists";
    return {};
  }
  Texture t(std::move(d));
  // Only successes are kept, so a name that failed is looked up on disk again next time.
  cache_.emplace(key, t);
  return t;
}

Texture TextureCache::get(std::string_view name) {
  std::string error;
  Texture t = find(name, error);
  if (!error.empty() && program_ != nullptr) program_->log().error(error);
  return t;
}

}  // namespace eng
