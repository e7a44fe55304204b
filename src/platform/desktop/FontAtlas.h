#pragma once
// A TrueType font (stb_truetype) and its glyphs, baked on first use of each pixel size into one
// shared one-channel bitmap (printable ASCII and Latin-1; anything else drawn as '?'). The bitmap
// also holds a white block, so plain rectangles and text of every size draw from one texture and
// a whole screen of widgets goes out in very few draw calls. Pure CPU work: the renderer uploads
// the bitmap whenever its generation changes.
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
  glm::vec2 uv_min{0.0f};  // bitmap coordinates 0..1, row 0 at the top
  glm::vec2 uv_max{0.0f};
  float advance = 0.0f;
};

// One pixel size of the font: metrics and where its glyphs lie in the shared bitmap.
class FontAtlas {
 public:
  int pixel_size = 0;
  float ascent = 0.0f;   // above the baseline, pixels
  float descent = 0.0f;  // below it (positive)
  float line_height = 0.0f;

  [[nodiscard]] const GlyphQuad& glyph(char32_t codepoint) const;

 private:
  friend class Font;
  std::vector<GlyphQuad> glyphs_;  // ASCII 32..126 then Latin-1 160..255
  std::uint64_t epoch_ = 0;        // the bitmap fill it was packed into
};

struct FontBitmap {
  static constexpr int kSide = 2048;
  int width = kSide;
  int height = kSide;
  std::vector<std::uint8_t> alpha;  // width * height, rows top to bottom
  std::uint64_t generation = 0;     // changes whenever glyphs are added
};

class Font {
 public:
  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // False and why if the file is missing or not a font.
  [[nodiscard]] bool load(const std::string& file, std::string& error);
  [[nodiscard]] bool loaded() const noexcept { return !data_.empty(); }
  // The glyphs for this size (clamped to 4..256 px); packed now if new. When the bitmap is full it
  // is cleared and refilled with the sizes asked for from then on (earlier ones re-pack on use).
  [[nodiscard]] const FontAtlas& atlas(int pixel_size);
  [[nodiscard]] std::size_t atlas_count() const noexcept { return atlases_.size(); }
  [[nodiscard]] const FontBitmap& bitmap() const noexcept { return bitmap_; }
  // The centre of the white block: a texel that is fully covered.
  [[nodiscard]] glm::vec2 white_uv() const noexcept;

 private:
  void reset_bitmap();
  bool pack(FontAtlas& a);

  std::vector<unsigned char> data_;
  std::shared_ptr<void> info_;     // stbtt_fontinfo, kept opaque so the header stays stb-free
  std::shared_ptr<void> packer_;   // stbtt_pack_context over bitmap_
  FontBitmap bitmap_;
  std::uint64_t epoch_ = 1;
  std::map<int, std::unique_ptr<FontAtlas>> atlases_;
};

}  // namespace eng
