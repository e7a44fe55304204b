/*
 * Deletes and remakes a named folder under PH_TEST_TMP, or under the system's temporary folder
 * when that is unset or empty, so a repeated name loses its earlier contents.
 */
#include "support/ScratchDir.h"

#include <cstdlib>

namespace testing_support {

std::filesystem::path scratch_dir(const std::string& name, const std::vector<std::string>& subfolders) {
  namespace fs = std::filesystem;
  const char* base = std::getenv("PH_TEST_TMP");
  const fs::path dir = (base != nullptr && *base != '\0' ? fs::path(base) : fs::temp_directory_path()) / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const std::string& sub : subfolders) fs::create_directories(dir / sub);
  return dir;
}

}  // namespace testing_support
