/*
 * Serves data files out of one packed archive. Opening it reads the header and index, checks each
 * entry against the file's size and builds a table from path to position; a read looks its path up
 * there, opens the pack afresh and compares the bytes with the entry's checksum. Reads leave the
 * table alone and use their own file handle, so they share no file position.
 */
#include "platform/files/PackFiles.h"

#include <cstdio>
#include <system_error>

#include "platform/files/PackFormat.h"

namespace eng {

namespace {

namespace pf = pack_format;

// Little-endian: starts at the last byte and shifts towards the first, so the bytes 34 12 (hex)
// give 0x1234 on any host. The caller must already know that `at + bytes` lies within the string.
std::uint64_t le(const std::string& b, std::size_t at, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

// Exactly `n` bytes at `offset`, or false (the file ended early or could not be read).
bool read_at(std::FILE* f, std::uint64_t offset, std::size_t n, std::string& out) {
  // Sized first because fread writes straight into it. After a failure it still holds n bytes, so
  // callers must not take its length as a sign of success.
  out.assign(n, '\0');
  if (std::fseek(f, static_cast<long>(offset), SEEK_SET) != 0) return false;
  return n == 0 || std::fread(out.data(), 1, n, f) == n;
}

struct Closer {
  void operator()(std::FILE* f) const noexcept { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, Closer>;

}  // namespace

std::unique_ptr<PackFiles> PackFiles::open(const std::filesystem::path& file, std::string& error) {
  const std::string shown = file.string();
  std::error_code ec;
  const std::uintmax_t file_size = std::filesystem::file_size(file, ec);
  if (ec) {
    error = shown + ": " + ec.message();
    return nullptr;
  }
  File f(std::fopen(file.c_str(), "rb"));
  if (!f) {
    error = shown + ": cannot be opened";
    return nullptr;
  }
  std::string header;
  if (file_size < pf::kHeaderBytes || !read_at(f.get(), 0, pf::kHeaderBytes, header) ||
      header.compare(0, pf::kMagic.size(), pf::kMagic) != 0) {
    error = shown + ": not a data pack (it does not start with " + std::string(pf::kMagic) + "); make it again";
    return nullptr;
  }
  const auto count = static_cast<std::uint32_t>(le(header, 8, 4));
  const auto index_bytes = static_cast<std::uint32_t>(le(header, 12, 4));
  const auto index_crc = static_cast<std::uint32_t>(le(header, 16, 4));
  // These numbers come from the file itself, so they are bounded before index_bytes decides how
  // much memory is allocated.
  if (count > pf::kMaxEntries || index_bytes > pf::kMaxIndexBytes || pf::kHeaderBytes + index_bytes > file_size) {
    error = shown + ": the index runs past the end of the pack (cut short?); make it again";
    return nullptr;
  }
  std::string index;
  if (!read_at(f.get(), pf::kHeaderBytes, index_bytes, index)) {
    error = shown + ": the index cannot be read";
    return nullptr;
  }
  if (pf::crc32(index) != index_crc) {
    error = shown + ": the index is damaged (checksum); make the pack again";
    return nullptr;
  }
  std::unique_ptr<PackFiles> pack(new PackFiles(file));
  const std::uint64_t data_start = pf::kHeaderBytes + index_bytes;
  // `at` is the start of the next entry: a 2-byte path length, the path, then 20 bytes of offset
  // (8), size (8) and checksum (4). An entry with a 5-byte path takes 27 bytes.
  std::size_t at = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::string where = shown + ": index entry " + std::to_string(i + 1);
    if (at + 2 > index.size()) {
      error = where + " runs past the index";
      return nullptr;
    }
    const auto path_bytes = static_cast<std::size_t>(le(index, at, 2));
    if (at + 2 + path_bytes + 20 > index.size()) {
      error = where + " runs past the index";
      return nullptr;
    }
    std::string path = index.substr(at + 2, path_bytes);
    at += 2 + path_bytes;
    Entry e{le(index, at, 8), le(index, at + 8, 8), static_cast<std::uint32_t>(le(index, at + 16, 4))};
    at += 20;
    if (!is_plain_path(path)) {
      error = where + ": \"" + path.substr(0, 80) + "\" is not a plain data path";
      return nullptr;
    }
    // The size is compared with what remains after the offset, since offset + size could wrap
    // around in 64 bits. The offset test comes first so the subtraction cannot go below zero: in a
    // 1000-byte pack, offset 900 allows a size up to 100.
    if (e.offset < data_start || e.offset > file_size || e.size > file_size - e.offset) {
      error = where + " (" + path + ") lies outside the pack (cut short?); make it again";
      return nullptr;
    }
    if (!pack->entries_.emplace(std::move(path), e).second) {
      error = where + ": a path listed twice";
      return nullptr;
    }
  }
  // Leftover bytes mean the entry count and the index length disagree, so the pack is refused.
  if (at != index.size()) {
    error = shown + ": the index holds more than its entries";
    return nullptr;
  }
  return pack;
}

FileRead PackFiles::read(std::string_view path, std::size_t max_bytes, const char* kind) const {
  FileRead r;
  if (!is_plain_path(path)) {
    r.status = FileStatus::Unreadable;
    r.reason = "not a plain data path (relative, no \"..\")";
    return r;
  }
  const auto it = entries_.find(std::string(path));
  // r still has its default status here, NotFound.
  if (it == entries_.end()) return r;
  const Entry& e = it->second;
  if (e.size > max_bytes) return too_large(static_cast<std::size_t>(e.size), max_bytes, kind);
  File f(std::fopen(file_.c_str(), "rb"));
  if (!f || !read_at(f.get(), e.offset, static_cast<std::size_t>(e.size), r.bytes)) {
    r.status = FileStatus::Unreadable;
    r.reason = "cannot be read from " + file_.string() + " (changed since it opened?)";
    r.bytes.clear();
    return r;
  }
  // Opening the pack checks only the index, so damage to a file's own bytes first shows here.
  if (pack_format::crc32(r.bytes) != e.crc) {
    r.status = FileStatus::Unreadable;
    r.reason = "damaged in " + file_.string() + " (checksum); make the pack again";
    r.bytes.clear();
    return r;
  }
  r.status = FileStatus::Ok;
  return r;
}

bool PackFiles::exists(std::string_view path) const { return entries_.count(std::string(path)) != 0; }

std::string PackFiles::describe() const { return "pack " + file_.string(); }

}  // namespace eng
