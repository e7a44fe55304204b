#pragma once
// The game's data through SDL's file access. On Android SDL_RWFromFile reads a relative path from
// the package's assets (inside the APK), so the data folder packed into assets/ is read as it lies
// there; elsewhere it opens files, so `prefix` (a folder and '/') lets the same code read the data
// folder on desktop, where it is tested.
#include <string>

#include "platform/files/FileSource.h"

namespace eng {

class SdlFiles final : public FileSource {
 public:
  explicit SdlFiles(std::string prefix = {}) : prefix_(std::move(prefix)) {}

  [[nodiscard]] FileRead read(std::string_view path, std::size_t max_bytes = kMaxDataFileBytes,
                              const char* kind = "a data file") const override;
  [[nodiscard]] bool exists(std::string_view path) const override;
  [[nodiscard]] std::string describe() const override;

 private:
  std::string prefix_;
};

}  // namespace eng
