/*
 * Reads a PNG's size or RGBA8 pixels through stb_image, from a path or from bytes in memory.
 * Failure gives false and a reason in `error`; the decoders copy the library's buffer into the
 * caller's vector, then free it.
 */
#include "platform/ui/PngFile.h"

#include <cstring>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO_WARNING
#include <stb/stb_image.h>

namespace eng {

bool png_size(const std::filesystem::path& file, int& width, int& height, std::string& error) {
  int comp = 0;
  if (stbi_info(file.c_str(), &width, &height, &comp) == 0) {
    error = std::string("not a readable PNG (") + stbi_failure_reason() + ")";
    return false;
  }
  return true;
}

bool png_decode(const std::filesystem::path& file, std::vector<std::uint8_t>& rgba, int& width, int& height,
                std::string& error) {
  int comp = 0;
  // The 4 asks for RGBA whatever channels the file stores, which the byte count below relies on;
  // `comp` only receives the file's own count.
  stbi_uc* data = stbi_load(file.c_str(), &width, &height, &comp, 4);
  if (data == nullptr) {
    error = std::string("does not decode (") + stbi_failure_reason() + ")";
    return false;
  }
  // Widened before multiplying so a large picture cannot overflow int; 2 x 3 pixels give 24 bytes.
  const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4U;
  rgba.assign(data, data + n);
  stbi_image_free(data);
  return true;
}

namespace {
// stb_image takes the length as an int, so callers test this before casting the size.
bool fits(std::string_view png) { return !png.empty() && png.size() <= 0x7fffffffU; }
const stbi_uc* bytes_of(std::string_view png) { return reinterpret_cast<const stbi_uc*>(png.data()); }
}  // namespace

bool png_size_in_memory(std::string_view png, int& width, int& height, std::string& error) {
  int comp = 0;
  if (!fits(png) || stbi_info_from_memory(bytes_of(png), static_cast<int>(png.size()), &width, &height, &comp) == 0) {
    error = std::string("not a readable PNG (") + (fits(png) ? stbi_failure_reason() : "empty") + ")";
    return false;
  }
  return true;
}

bool png_decode_in_memory(std::string_view png, std::vector<std::uint8_t>& rgba, int& width, int& height, std::string& error) {
  int comp = 0;
  // Input that does not fit becomes a null here and shares the failure path, leaving `rgba`
  // untouched.
  stbi_uc* data = fits(png) ? stbi_load_from_memory(bytes_of(png), static_cast<int>(png.size()), &width, &height, &comp, 4)
                            : nullptr;
  if (data == nullptr) {
    error = std::string("does not decode (") + (fits(png) ? stbi_failure_reason() : "empty") + ")";
    return false;
  }
  const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4U;
  rgba.assign(data, data + n);
  stbi_image_free(data);
  return true;
}

}  // namespace eng
