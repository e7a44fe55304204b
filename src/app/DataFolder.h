#pragma once
// The saved data's folder, made ready before a program opens its store: created private when it is
// missing, marked as ours, and emptied first when a fresh one is asked for (PH_FRESH_DATA_DIR=1),
// but only when it is ours, so that a mistyped --data-dir costs nobody their files.
#include <cstdio>
#include <string>

namespace app {

class DataFolder {
 public:
  // The marker that says a folder is ours, so that a fresh run may empty it.
  static constexpr const char* kMarker = ".prankhouse-data";

  // True when PH_FRESH_DATA_DIR=1 asks for an empty folder (tests, scenario runs).
  [[nodiscard]] static bool fresh_asked();
  // False, with one line on `err`, when the folder cannot be made ready or holds someone else's
  // files; its marker is written and checked.
  [[nodiscard]] static bool prepare(const std::string& dir, bool fresh, std::FILE* err);
};

}  // namespace app
