#pragma once
// Clips by name from the program's file source: assets/sounds/<name>.json (a procedural definition, rendered on first
// lookup) or `<name>.wav` (16-bit PCM). One library per program (program-wide state); each clip is
// read once and kept for the program's life.
#include <map>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace eng {

class FileSource;
class Program;

class AudioClipLibrary {
 public:
  // The clip of that name, or null with the reason in `error` (bad name, no file, both files, bad data).
  [[nodiscard]] AudioClipPtr get(const FileSource& files, std::string_view name, std::string& error);
  // The current program's library and file source.
  [[nodiscard]] static AudioClipPtr find(Program& program, std::string_view name, std::string& error);
  // A name is a plain file name: letters, digits, '_', '-', '.'; no folders, nothing hidden.
  [[nodiscard]] static bool valid_name(std::string_view name);

 private:
  std::map<std::string, AudioClipPtr, std::less<>> clips_;  // by name
};

}  // namespace eng
