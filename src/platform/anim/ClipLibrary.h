#pragma once
// Clips kept in files, assets/anim/<name>.json of the program's file source, so that many props can
// share one (every inner door swings the same way). Read once per program and shared.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/AnimClip.h"

namespace eng {

class FileSource;

class ClipLibrary {
 public:
  // The clip of that name, or null with the reason in `error` (bad name, missing file, bad data).
  [[nodiscard]] std::shared_ptr<const AnimClip> get(const FileSource& files, std::string_view name,
                                                    std::string& error);
  // Low memory: forgets the clips no animator holds; they are read again when next asked for.
  std::size_t drop_unused();
  // A name is a plain file name: letters, digits, '_', '-', '.'; no folders, nothing hidden.
  [[nodiscard]] static bool valid_name(std::string_view name);

 private:
  std::map<std::string, std::shared_ptr<const AnimClip>, std::less<>> clips_;  // by name
};

}  // namespace eng
