#pragma once
// PNG reading for textures (stb_image, compiled privately into PngFile.cpp so that no other use of
// stb_image in the program can clash with it).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Width and height from the header; false and the reason if it is not a readable PNG.
[[nodiscard]] bool png_size(const std::filesystem::path& file, int& width, int& height, std::string& error);
// RGBA8 pixels, rows top to bottom; false and the reason if it does not decode.
[[nodiscard]] bool png_decode(const std::filesystem::path& file, std::vector<std::uint8_t>& rgba, int& width,
                              int& height, std::string& error);
// The same from a PNG already in memory (read through the program's file source).
[[nodiscard]] bool png_size_in_memory(std::string_view png, int& width, int& height, std::string& error);
[[nodiscard]] bool png_decode_in_memory(std::string_view png, std::vector<std::uint8_t>& rgba, int& width, int& height,
                              std::string& error);

}  // namespace eng
