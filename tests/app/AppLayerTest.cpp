// The app layer picks front-ends but speaks to none of their libraries: SDL and OpenGL stay in
// src/platform/desktop (and src/platform/android), the browser's emscripten in src/platform/web,
// behind the front-ends' calls. Every file under src/app counts, its front-ends' folders too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The line's code: what stands before a // comment and outside /* */ ones.
std::string code_of(const std::string& line, bool& in_block) {
  std::string code;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (in_block) {
      if (line.compare(i, 2, "*/") == 0) {
        in_block = false;
        ++i;
      }
    } else if (line.compare(i, 2, "/*") == 0) {
      in_block = true;
      ++i;
    } else if (line.compare(i, 2, "//") == 0) {
      break;
    } else {
      code += line[i];
    }
  }
  return code;
}

// The names a file of the app layer may not use: the libraries' prefixes and headers.
bool reaches_a_library(std::string_view code) {
  // Android's entry point is the name SDL's activity calls; defining it uses nothing of SDL.
  if (code.find("int SDL_main(") != std::string_view::npos) return false;
  for (std::string_view name : {"SDL", "emscripten", "EM_ASM", "EM_JS", "GLES", "GL/"})
    if (code.find(name) != std::string_view::npos) return true;
  return false;
}

TEST(AppLayer, TouchesNoSdl) {
  const std::filesystem::path app = std::filesystem::path(PH_SOURCE_DIR) / "src/app";
  std::vector<std::string> folders;
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(app)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const std::string name = std::filesystem::relative(entry.path(), app).string();
    if (name.find('/') != std::string::npos) folders.push_back(name.substr(0, name.find('/')));
    std::ifstream in(entry.path());
    std::string line;
    bool in_block = false;
    for (int n = 1; std::getline(in, line); ++n)
      EXPECT_FALSE(reaches_a_library(code_of(line, in_block))) << name << ":" << n << ": " << line;
  }
  EXPECT_GT(files, 10);
  // The front-ends' folders are among the files read.
  for (const char* folder : {"web", "android"})
    EXPECT_NE(std::find(folders.begin(), folders.end(), folder), folders.end()) << folder;
}

TEST(AppLayer, TheCheckSeesCodeNotComments) {
  bool in_block = false;
  EXPECT_TRUE(reaches_a_library(code_of("  SDL_SetWindowSize(w, 1, 2);", in_block)));
  EXPECT_TRUE(reaches_a_library(code_of("#include <emscripten/html5.h>", in_block)));
  EXPECT_TRUE(reaches_a_library(code_of("#include \"SDL.h\"  // the window", in_block)));
  EXPECT_FALSE(reaches_a_library(code_of("// drawn by SDL2 on the page's canvas", in_block)));
  EXPECT_FALSE(reaches_a_library(code_of("int x; /* SDL's", in_block)));
  EXPECT_FALSE(reaches_a_library(code_of("   window */ int y;", in_block)));
  EXPECT_FALSE(in_block);
  EXPECT_FALSE(reaches_a_library(code_of("extern \"C\" int SDL_main(int argc, char* argv[]) {", in_block)));
}

}  // namespace
