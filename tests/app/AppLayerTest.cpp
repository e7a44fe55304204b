// The app layer picks front-ends but speaks to none of their libraries: SDL and OpenGL stay in
// src/platform/desktop, behind DesktopFrontEnd's calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(AppLayer, TouchesNoSdl) {
  const std::filesystem::path app = std::filesystem::path(PH_SOURCE_DIR) / "src/app";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(app)) {
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
      EXPECT_EQ(line.find("SDL"), std::string::npos) << entry.path().filename().string() << ":" << n << ": " << line;
  }
  EXPECT_GT(files, 10);
}

}  // namespace
