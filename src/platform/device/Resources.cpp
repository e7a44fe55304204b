#include "platform/device/Resources.h"
#include "platform/core/AssetName.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/files/FileSource.h"

namespace eng {

namespace {

// A name goes into a log line: keep it printable and short.
std::string printable(std::string_view s) {
  std::string out;
  for (char c : s.substr(0, 64)) {
    const auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  if (s.size() > 64) out += "...";
  return out;
}

// nlohmann's messages lead with "[json.exception.parse_error.101] parse error at line 1, column 2: ";
// the file position is given separately, so keep only the reason.
std::string reason_of(const std::string& what) {
  const std::size_t colon = what.find(": ");
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

Resources::Resources(Log& log, const FileSource& files, std::string folder)
    : log_(log), files_(files), folder_(std::move(folder)) {}

bool Resources::is_valid_name(std::string_view name) { return is_plain_asset_name(name, kMaxNameLength); }

std::optional<Resource> Resources::load(std::string_view name) const {
  if (!is_valid_name(name)) {
    log_.error("Resource '" + printable(name) + "': not a plain asset name (letters, digits, '_', '.', '-')");
    return std::nullopt;
  }
  const std::string file = folder_ + "/" + std::string(name) + ".json";
  FileRead read = files_.read(file, kMaxFileBytes, "a resource");
  if (read.status == FileStatus::NotFound) return std::nullopt;
  if (!read.ok()) {
    log_.error(file + ": " + FileSource::describe_failure(read));
    return std::nullopt;
  }
  const std::string text = std::move(read.bytes);

  if (const std::size_t line = json_too_deep(text); line != 0) {
    log_.error(file + ":" + std::to_string(line) + ": lists and objects nest deeper than " +
               std::to_string(kMaxJsonDepth) + " levels; flatten the data");
    return std::nullopt;
  }
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // Line and column of the byte where parsing stopped (nlohmann counts bytes from 1).
    const std::size_t at = e.byte == 0 ? 0 : std::min<std::size_t>(e.byte - 1, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < at; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    log_.error(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": malformed JSON: " +
               reason_of(json_reason(e)));
    return std::nullopt;
  }
  if (!json.is_object()) {
    log_.error(file + ": the top level is " + std::string(json.type_name()) + ", expected an object");
    return std::nullopt;
  }
  return Resource(std::string(name), file, std::move(json), &log_);
}

}  // namespace eng
