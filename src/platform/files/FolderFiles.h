#pragma once
// The data folder on desktop: `<root>/scenes/...`, `<root>/resources/...`, `<root>/assets/...`.
// Only a regular file is opened (non-blocking, so a pipe put in its place cannot hang the start);
// a folder, pipe or device where a file is expected is Unreadable.
#include <filesystem>

#include "platform/files/FileSource.h"

namespace eng {

class FolderFiles final : public FileSource {
 public:
  explicit FolderFiles(std::filesystem::path root) : root_(std::move(root)) {}

  [[nodiscard]] FileRead read(std::string_view path, std::size_t max_bytes = kMaxDataFileBytes,
                              const char* kind = "a data file") const override;
  [[nodiscard]] bool exists(std::string_view path) const override;
  [[nodiscard]] std::string describe() const override;
  [[nodiscard]] const std::filesystem::path& root() const noexcept { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace eng
