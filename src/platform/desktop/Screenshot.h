#pragma once
// PNG files of the window (stb_image_write). GL reads rows bottom to top; PNG stores them top to
// bottom, so rows are flipped on the way out.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// `rgba` is width * height * 4 bytes, rows bottom to top as glReadPixels gives them. Every pixel is
// written opaque. Empty string on success, else why (the folder is made if missing).
[[nodiscard]] std::string write_screenshot_png(const std::string& file, int width, int height,
                                               const std::vector<std::uint8_t>& rgba);

}  // namespace eng
