/*
 * Gathers files in memory by path, then lays them out as one pack. add_folders passes each file it
 * finds through add, which holds the path rules; bytes builds header, index and data from the
 * sorted map, and save writes that result to disk. When add_folders fails, the files added before
 * the failure stay in the map.
 */
#include "platform/files/PackWriter.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/files/FileSource.h"
#include "platform/files/PackFormat.h"

namespace eng {

namespace {
// Shifting puts the low byte first on any machine: put(out, 0x1234, 2) appends 0x34, then 0x12.
// Bits above the given width are dropped.
void put(std::string& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFFU);
}
}  // namespace

bool PackWriter::add(const std::string& path, std::string bytes, std::string& error) {
  // The index stores the path length in two bytes, so a longer path would have its length cut.
  if (!FileSource::is_plain_path(path) || path.size() > 0xFFFF) {
    error = "\"" + path + "\" is not a plain data path (relative, parts of letters, digits, '_', '-', '.', ' ')";
    return false;
  }
  if (!files_.emplace(path, std::move(bytes)).second) {
    error = "\"" + path + "\" is added twice";
    return false;
  }
  return true;
}

bool PackWriter::add_folders(const std::filesystem::path& root, const std::vector<std::string>& folders,
                             std::string& error) {
  namespace fs = std::filesystem;
  for (const std::string& folder : folders) {
    std::error_code ec;
    const fs::path dir = root / folder;
    if (!fs::is_directory(dir, ec)) {
      error = dir.string() + ": no such folder";
      return false;
    }
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      const std::string path = it->path().lexically_relative(root).generic_string();
      std::ifstream in(it->path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      // An empty file sets the fail bit on `text`, not on `in`, so it is still packed, with size
      // 0.
      if (!in) {
        error = it->path().string() + ": cannot be read";
        return false;
      }
      if (!add(path, text.str(), error)) return false;
    }
    if (ec) {
      error = dir.string() + ": " + ec.message();
      return false;
    }
  }
  return true;
}

std::string PackWriter::bytes() const {
  namespace pf = pack_format;
  std::string index;
  std::uint64_t index_bytes = 0;
  for (const auto& [path, data] : files_) index_bytes += pf::kEntryFixedBytes + path.size();
  // Offsets count from the start of the pack, so the index size must be known before the first
  // entry is written. One file named "a" gives an index of 22 + 1 = 23 bytes and an offset of 20 +
  // 23 = 43.
  std::uint64_t offset = pf::kHeaderBytes + index_bytes;
  for (const auto& [path, data] : files_) {
    put(index, path.size(), 2);
    index += path;
    put(index, offset, 8);
    put(index, data.size(), 8);
    put(index, pf::crc32(data), 4);
    offset += data.size();
  }
  std::string out(pf::kMagic);
  put(out, files_.size(), 4);
  put(out, index.size(), 4);
  put(out, pf::crc32(index), 4);
  out += index;
  // Must walk the map in the same order as the index loop, since the offsets were added up in that
  // order.
  for (const auto& [path, data] : files_) out += data;
  return out;
}

bool PackWriter::save(const std::filesystem::path& file, std::string& error) const {
  const std::filesystem::path temp = file.string() + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    const std::string b = bytes();
    out.write(b.data(), static_cast<std::streamsize>(b.size()));
    // Closing flushes the buffer, so a write that fails only then is still seen by the test below.
    out.close();
    if (!out) {
      error = temp.string() + ": cannot be written";
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    error = file.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace eng
