#pragma once
// The data pack's layout, shared by the reader (PackFiles) and the writer (PackWriter). All numbers
// are little-endian, whatever the machine:
//
//   header  "PHPACK01" | u32 entries | u32 index bytes | u32 CRC-32 of the index
//   index   per entry: u16 path bytes | path (UTF-8, FileSource::is_plain_path) | u64 offset from the
//           start of the pack | u64 size | u32 CRC-32 of the contents
//   data    the files' contents, in index order
//
// The index is checked whole when the pack opens (its CRC, every entry inside the file, no path
// twice); each file's CRC when it is read, so a pack cut short or damaged is reported, never read
// as a shorter scene.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace eng::pack_format {

inline constexpr std::string_view kMagic = "PHPACK01";
inline constexpr std::size_t kHeaderBytes = 8 + 4 + 4 + 4;
inline constexpr std::size_t kEntryFixedBytes = 2 + 8 + 8 + 4;
inline constexpr std::uint32_t kMaxEntries = 100000;
inline constexpr std::uint32_t kMaxIndexBytes = 16 * 1024 * 1024;

// CRC-32 (IEEE 802.3, as zlib), continued from `crc` (0 to start).
[[nodiscard]] std::uint32_t crc32(std::string_view bytes, std::uint32_t crc = 0) noexcept;

}  // namespace eng::pack_format
