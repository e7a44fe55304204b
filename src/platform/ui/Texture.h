#pragma once
// A named picture: `<root>/assets/textures/<name>.png`, or a tiny definition `<name>.json`
// {"width": W, "height": H, "color": [r, g, b, a]} (a plain-coloured picture, colour 0..1, default
// white). Its size is known as soon as it is found; the pixels are decoded only when the desktop
// renderer first asks. Texture is a cheap shared handle; an empty one (no name) has size 0 x 0.
//
// In scene data a texture field is written as the name ("crosshair"), or null / "" for none. An
// unknown name is a load error naming the field. Textures are cached per program (TextureCache.h).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

namespace eng {

class FieldContext;

struct TextureData {
  std::string name;
  int width = 0;
  int height = 0;
  std::string file;  // the data path of its PNG; empty: a plain-coloured picture made from `color`
  std::string png;   // the PNG's bytes, decoded on first use
  glm::vec4 color{1.0f};

  // Filled on first use of Texture::pixels().
  mutable std::once_flag decoded;
  mutable std::vector<std::uint8_t> rgba;
};

class Texture {
 public:
  Texture() = default;
  explicit Texture(std::shared_ptr<const TextureData> data) : data_(std::move(data)) {}
  // A plain-coloured picture made in code (tests, generated widgets); not in any cache.
  [[nodiscard]] static Texture solid(std::string name, int width, int height, glm::vec4 color = glm::vec4(1.0f));

  [[nodiscard]] bool valid() const noexcept { return data_ != nullptr; }
  explicit operator bool() const noexcept { return valid(); }
  [[nodiscard]] const std::string& name() const noexcept;
  [[nodiscard]] int width() const noexcept { return data_ ? data_->width : 0; }
  [[nodiscard]] int height() const noexcept { return data_ ? data_->height : 0; }
  [[nodiscard]] glm::ivec2 size() const noexcept { return {width(), height()}; }

  // RGBA, 8 bits a channel, rows top to bottom, width x height x 4 bytes. Decoded on first call;
  // a file that no longer decodes gives an empty vector and one error line.
  [[nodiscard]] const std::vector<std::uint8_t>& pixels() const;

  // How many Textures share this picture (the cache's own among them).
  [[nodiscard]] long holders() const noexcept { return data_.use_count(); }
  friend bool operator==(const Texture& a, const Texture& b) noexcept { return a.data_ == b.data_; }

 private:
  std::shared_ptr<const TextureData> data_;
};

// Scene data: the texture's name.
template <class T, class>
struct FieldCodec;
template <>
struct FieldCodec<Texture, void> {
  static constexpr const char* name = "texture";
  static std::string read(Texture& out, const nlohmann::json& j, FieldContext& ctx);
  static std::string text(const Texture& v) { return v.valid() ? v.name() : std::string("none"); }
};

}  // namespace eng
