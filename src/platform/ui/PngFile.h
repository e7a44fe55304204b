#pragma once
// PNG reading for textures (stb_image, compiled privately into PngFile.cpp so that no other use of
// stb_image in the program can clash with it).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

// Width and height from the header; false and the reason if it is not a readable PNG.
[[nodiscard]] bool png_size(const std::filesystem::path& file, int& width, int& height, std::string& error);
// RGBA8 pixels, rows top to bottom; false and the reason if it does not decode.
[[nodiscard]] bool png_decode(const std::filesystem::path& file, std::vector<std::uint8_t>& rgba, int& width,
                              int& height, std::string& error);

}  // namespace eng
