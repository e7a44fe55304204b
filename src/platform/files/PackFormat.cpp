/*
 * Computes the pack's checksum one byte at a time from a table of 256 remainders built at compile
 * time.
 */
#include "platform/files/PackFormat.h"

#include <array>

namespace eng::pack_format {

namespace {
constexpr std::array<std::uint32_t, 256> make_table() {
  std::array<std::uint32_t, 256> t{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
    t[i] = c;
  }
  return t;
}
constexpr std::array<std::uint32_t, 256> kTable = make_table();
}  // namespace

// The inversion on entry undoes the one on exit, so crc32(b, crc32(a)) equals the checksum of a
// followed by b.
std::uint32_t crc32(std::string_view bytes, std::uint32_t crc) noexcept {
  crc = ~crc;
  for (char ch : bytes) crc = kTable[(crc ^ static_cast<unsigned char>(ch)) & 0xFFU] ^ (crc >> 8);
  return ~crc;
}

}  // namespace eng::pack_format
