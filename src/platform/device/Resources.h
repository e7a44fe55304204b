#pragma once
// Named resource assets: resources/<name>.json of the program's file source, each a JSON object.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/device/Resource.h"
#include "platform/files/FileSource.h"

namespace eng {

class Log;

class Resources {
 public:
  static constexpr std::size_t kMaxFileBytes = kMaxResourceFileBytes;
  static constexpr std::size_t kMaxNameLength = 128;
  // Numbers out of range reported and left out of one file before the file is refused whole.
  static constexpr int kMaxRefusedValues = 32;

  Resources(Log& log, const FileSource& files, std::string folder = "resources");

  [[nodiscard]] const std::string& folder() const { return folder_; }

  // A missing asset is nullopt with no log line (the caller decides whether that matters). A bad
  // name, an unreadable file, malformed JSON or a top level that is not an object logs one error
  // line naming the file and the reason, then nullopt. A number out of range (1e309) logs one line
  // naming the file and the key, and that key reads as absent (its default).
  [[nodiscard]] std::optional<Resource> load(std::string_view name) const;

  // [A-Za-z0-9_.-], not empty, no "..": never a path.
  [[nodiscard]] static bool is_valid_name(std::string_view name);

 private:
  Log& log_;
  const FileSource& files_;
  std::string folder_;
};

}  // namespace eng
