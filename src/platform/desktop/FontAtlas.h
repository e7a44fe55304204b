#pragma once
// A TrueType font (stb_truetype) and its glyphs, each baked on its first use at a pixel size into
// one shared one-channel bitmap (printable ASCII and Latin-1; anything else drawn as '?'), so a
// screen with many sizes holds only the glyphs it shows. An icon
// font may be added: the icons of kIcons (private-use code points, written "\uf023" in scene
// text) then come from it, in the same bitmap and the same text path; without one they draw as
// nothing. The bitmap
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

class Font;

// The icons the game's text may use (Font Awesome 4 code points), packed with every size.
inline constexpr char32_t kIcons[] = {
    0xf001,  // music
    0xf005,  // star
    0xf006,  // star (outline)
    0xf00c,  // check
    0xf00d,  // close
    0xf011,  // power (exit)
    0xf013,  // cog (settings)
    0xf015,  // home
    0xf021,  // refresh
    0xf023,  // lock
    0xf026,  // volume off
    0xf028,  // volume up
    0xf04b,  // play
    0xf04c,  // pause
    0xf053,  // chevron left (back)
    0xf06b,  // gift
    0xf07a,  // shopping cart
    0xf091,  // trophy
    0xf0a1,  // bullhorn
    0xf0e7,  // bolt
    0xf132,  // shield (privacy)
    0xf164,  // thumbs up (rate us)
    0xf17b,  // android
    0xf19d,  // graduation cap (career)
    0xf1c0,  // coin stack
    0xf219,  // diamond
    0xf00a,  // grid (more games)
    0xf017,  // clock
    0xf047,  // arrows (move)
    0xf06e,  // eye (look)
    0xf0a6,  // hand pointing up (tap)
    0xf10b,  // mobile phone
    0xf01e,  // rotate (turn the phone)
};
inline constexpr int kIconCount = static_cast<int>(sizeof kIcons / sizeof kIcons[0]);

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

  // Packs the glyph into the bitmap on its first use at this size (which may start the bitmap
  // afresh when it is full: see Font::fills()).
  [[nodiscard]] const GlyphQuad& glyph(char32_t codepoint) const;

 private:
  friend class Font;
  Font* font_ = nullptr;
  mutable std::vector<GlyphQuad> glyphs_;   // ASCII 32..126, Latin-1 160..255, then kIcons
  mutable std::vector<std::uint8_t> ready_;  // packed into the current bitmap fill
  mutable std::uint64_t epoch_ = 0;          // the bitmap fill `ready_` speaks of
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
  // The font the icons come from; false and why as for load (the icons then draw as nothing).
  [[nodiscard]] bool load_icons(const std::string& file, std::string& error);
  // The same from a font already read (`shown` names it in `error`).
  [[nodiscard]] bool load(std::vector<unsigned char> bytes, const std::string& shown, std::string& error);
  [[nodiscard]] bool load_icons(std::vector<unsigned char> bytes, const std::string& shown, std::string& error);
  [[nodiscard]] bool icons_loaded() const noexcept { return !icon_data_.empty(); }
  [[nodiscard]] bool loaded() const noexcept { return !data_.empty(); }
  // The glyphs for this size (clamped to 4..256 px), each packed on its first use. When the bitmap
  // is full it is cleared and refilled with the glyphs asked for from then on (earlier ones pack
  // again on use).
  [[nodiscard]] const FontAtlas& atlas(int pixel_size);
  [[nodiscard]] std::size_t atlas_count() const noexcept { return atlases_.size(); }
  [[nodiscard]] const FontBitmap& bitmap() const noexcept { return bitmap_; }
  // Counts the times the bitmap was started afresh (glyphs placed before then are gone).
  [[nodiscard]] std::uint64_t fills() const noexcept { return epoch_; }
  // The centre of the white block: a texel that is fully covered.
  [[nodiscard]] glm::vec2 white_uv() const noexcept;

 private:
  friend class FontAtlas;
  void reset_bitmap();
  void ensure(const FontAtlas& a, int index);
  bool pack(const FontAtlas& a, int index);

  std::vector<unsigned char> data_;
  std::vector<unsigned char> icon_data_;
  std::shared_ptr<void> info_;     // stbtt_fontinfo, kept opaque so the header stays stb-free
  std::shared_ptr<void> packer_;   // stbtt_pack_context over bitmap_
  FontBitmap bitmap_;
  std::uint64_t epoch_ = 1;
  std::map<int, std::unique_ptr<FontAtlas>> atlases_;
};

}  // namespace eng
