#pragma once
// A TrueType font (stb_truetype) and its glyph atlases, one per pixel size, baked on first use:
// printable ASCII and Latin-1, anything else drawn as '?'. Pure CPU work: the renderer uploads
// `alpha` as a one-channel texture.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

struct GlyphQuad {
  // Relative to the pen on the baseline, y DOWN (stb's frame), in pixels.
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 uv_min{0.0f};  // atlas coordinates 0..1, row 0 at the top
  glm::vec2 uv_max{0.0f};
  float advance = 0.0f;
};

class FontAtlas {
 public:
  int pixel_size = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> alpha;  // width * height, rows top to bottom
  float ascent = 0.0f;   // above the baseline, pixels
  float descent = 0.0f;  // below it (positive)
  float line_height = 0.0f;
  std::uint64_t generation = 0;  // tells the renderer's texture apart from an earlier atlas

  [[nodiscard]] const GlyphQuad& glyph(char32_t codepoint) const;

 private:
  friend class Font;
  std::vector<GlyphQuad> glyphs_;  // ASCII 32..126 then Latin-1 160..255
};

class Font {
 public:
  // False and why if the file is missing or not a font.
  [[nodiscard]] bool load(const std::string& file, std::string& error);
  [[nodiscard]] bool loaded() const noexcept { return !data_.empty(); }
  // The atlas for this size (clamped to 4..256 px); baked now if new.
  [[nodiscard]] const FontAtlas& atlas(int pixel_size);
  [[nodiscard]] std::size_t atlas_count() const noexcept { return atlases_.size(); }

 private:
  std::vector<unsigned char> data_;
  std::shared_ptr<void> info_;  // stbtt_fontinfo, kept opaque so the header stays stb-free
  std::map<int, std::unique_ptr<FontAtlas>> atlases_;
  std::uint64_t next_generation_ = 1;
};

}  // namespace eng
