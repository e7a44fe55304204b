/*
 * Turns a bottom-up RGBA picture into an opaque PNG file and reports the outcome as text.
 */
#include "platform/desktop/Screenshot.h"

#include <cstring>
#include <filesystem>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace eng {

std::string write_screenshot_png(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba) {
  if (file.empty()) return "no file name for the screenshot";
  // Widened before multiplying, because a large picture's byte count can exceed an int. Extra
  // bytes at the end are ignored.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    return "screenshot of " + file + ": no picture to save";
  const std::filesystem::path path(file);
  std::error_code ec;
  // The error_code form reports failure instead of throwing, and a folder that already exists is
  // no error.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) return "cannot create the folder for " + file + ": " + ec.message();

  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> flipped(row * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    // With height 3, output row 0 comes from source row 2.
    const std::uint8_t* src = rgba.data() + static_cast<std::size_t>(height - 1 - y) * row;
    std::uint8_t* dst = flipped.data() + static_cast<std::size_t>(y) * row;
    std::memcpy(dst, src, row);
    // Blending can leave alpha below 255 in the window, which would make the PNG see-through.
    for (std::size_t x = 3; x < row; x += 4) dst[x] = 255;
  }
  if (stbi_write_png(file.c_str(), width, height, 4, flipped.data(), static_cast<int>(row)) == 0)
    return "cannot write " + file;
  return {};
}

}  // namespace eng
