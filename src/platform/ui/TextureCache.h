#pragma once
// The textures of one program, found by name under assets/textures/ of the program's file source
// and kept for the
// rest of the run. Names are plain relative paths without extension ("crosshair", "icons/cash"):
// letters, digits, '_', '-', '.', ' ' and '/' between parts; never "..", never absolute.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/ui/Texture.h"

namespace eng {

class Program;

class TextureCache {
 public:
  [[nodiscard]] static TextureCache& of(Program& program);

  // The texture, or an empty one and the reason in `error` (unknown name, bad file).
  [[nodiscard]] Texture find(std::string_view name, std::string& error);
  // The same; a failure is logged as one error line.
  [[nodiscard]] Texture get(std::string_view name);

  // Low memory: forgets the pictures (and their decoded pixels) no widget holds; they are read
  // again when next asked for.
  std::size_t drop_unused();

  [[nodiscard]] static bool valid_name(std::string_view name) noexcept;
  [[nodiscard]] std::size_t size() const noexcept { return cache_.size(); }

 private:
  Program* program_ = nullptr;
  std::unordered_map<std::string, Texture> cache_;
};

}  // namespace eng
