// Core is the engine's lowest layer: it includes no area built on it (the store, the device, the
// behaviours of every area come together in the composition root, src/platform/ProgramRoot.cpp).
// Only the file source's interface, which includes nothing of ours, lies beneath it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

TEST(CoreLayer, IncludesNothingAboveIt) {
  const std::filesystem::path core = std::filesystem::path(PH_SOURCE_DIR) / "src/platform/core";
  const std::regex include(R"re(^\s*#\s*include\s*"platform/([^"]+)")re");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(core)) {
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      const std::string path = m[1];
      EXPECT_TRUE(path.starts_with("core/") || path.starts_with("files/"))
          << entry.path().filename().string() << ":" << n << ": " << line;
    }
  }
  EXPECT_GT(files, 10);
}

}  // namespace
