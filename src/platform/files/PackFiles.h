#pragma once
// The game's data from one packed archive (PackFormat.h), the form the files take inside a
// package. The index is read and checked when the pack opens; each read opens the pack on its own,
// so reads from several threads do not share a file position.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/files/FileSource.h"

namespace eng {

class PackFiles final : public FileSource {
 public:
  // Null and why in `error` when the file is missing, is no pack, or its index is damaged.
  [[nodiscard]] static std::unique_ptr<PackFiles> open(const std::filesystem::path& file, std::string& error);

  [[nodiscard]] FileRead read(std::string_view path, std::size_t max_bytes = kMaxDataFileBytes,
                              const char* kind = "a data file") const override;
  [[nodiscard]] bool exists(std::string_view path) const override;
  [[nodiscard]] std::string describe() const override;
  [[nodiscard]] std::size_t size() const noexcept { return entries_.size(); }

 private:
  struct Entry {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
  };
  explicit PackFiles(std::filesystem::path file) : file_(std::move(file)) {}

  std::filesystem::path file_;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace eng
