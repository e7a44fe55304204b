/*
 * Turns code points into quads in one shared bitmap, packing each glyph the first time it is asked
 * for at a size. Font::atlas() makes the table for a size, FontAtlas::glyph() maps a code point to
 * a slot and has Font::ensure() pack it if needed. All sizes share the packer and the bitmap, so
 * when it fills up everything starts afresh; the epoch tells each size that its packed glyphs are
 * gone, and the generation tells users of the bitmap that its pixels changed.
 */
#include "platform/desktop/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wconversion"
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace eng {

namespace {

constexpr int kAsciiFirst = 32, kAsciiCount = 95;   // ' '..'~'
constexpr int kLatinFirst = 160, kLatinCount = 96;  // nbsp..'ÿ'
// Slots run ASCII 0..94, Latin-1 95..190, then icons from 191; glyph_index() and pack() must agree
// on this order.
constexpr int kTextGlyphs = kAsciiCount + kLatinCount;
constexpr int kAllGlyphs = kTextGlyphs + kIconCount;
constexpr int kWhiteRows = 4;                       // the white block: top-left 4 x 4, rows above the packer's area

// The result is a valid slot for any input. For example U+00E9 (233) gives 95 + 233 - 160 = 168,
// and an unknown code point gets the slot of '?', 63 - 32 = 31.
int glyph_index(char32_t c) {
  if (c >= static_cast<char32_t>(kAsciiFirst) && c < static_cast<char32_t>(kAsciiFirst + kAsciiCount))
    return static_cast<int>(c) - kAsciiFirst;
  if (c >= static_cast<char32_t>(kLatinFirst) && c < static_cast<char32_t>(kLatinFirst + kLatinCount))
    return kAsciiCount + static_cast<int>(c) - kLatinFirst;
  if (c == U'\t') return 0;  // a space
  for (int i = 0; i < kIconCount; ++i)
    if (kIcons[i] == c) return kTextGlyphs + i;
  return '?' - kAsciiFirst;
}

}  // namespace

// A quad obtained before the bitmap was restarted still holds its old place, so compare fills()
// before and after when collecting several glyphs.
const GlyphQuad& FontAtlas::glyph(char32_t codepoint) const {
  const int i = glyph_index(codepoint);
  if (font_ != nullptr) font_->ensure(*this, i);
  return glyphs_[static_cast<std::size_t>(i)];
}

Font::Font() { reset_bitmap(); }

Font::~Font() {
  // The shared pointer frees only the context struct; what stb allocated inside it needs PackEnd.
  if (packer_) stbtt_PackEnd(static_cast<stbtt_pack_context*>(packer_.get()));
}

glm::vec2 Font::white_uv() const noexcept {
  return {2.0f / static_cast<float>(bitmap_.width), 2.0f / static_cast<float>(bitmap_.height)};
}

// Wipes the bitmap, redraws the white block and begins a new packer. The new epoch makes the
// packed flags of every size stale.
void Font::reset_bitmap() {
  if (packer_) stbtt_PackEnd(static_cast<stbtt_pack_context*>(packer_.get()));
  bitmap_.alpha.assign(static_cast<std::size_t>(bitmap_.width) * static_cast<std::size_t>(bitmap_.height), 0);
  for (int y = 0; y < kWhiteRows; ++y)
    std::memset(bitmap_.alpha.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap_.width), 255, kWhiteRows);
  auto pc = std::make_shared<stbtt_pack_context>();
  // The packer gets the rows below the white block.
  const int ok = stbtt_PackBegin(pc.get(), bitmap_.alpha.data() + static_cast<std::size_t>(kWhiteRows + 1) * static_cast<std::size_t>(bitmap_.width),
                                 bitmap_.width, bitmap_.height - kWhiteRows - 1, bitmap_.width, 1, nullptr);
  // With no packer, pack() yields empty quads instead of failing.
  packer_ = ok != 0 ? std::static_pointer_cast<void>(pc) : nullptr;
  ++epoch_;
  ++bitmap_.generation;
}

namespace {
// The bytes if they are a TrueType font, else empty and why.
std::vector<unsigned char> check_font(std::vector<unsigned char> bytes, const std::string& file,
                                      std::shared_ptr<stbtt_fontinfo>& info, std::string& error) {
  info = std::make_shared<stbtt_fontinfo>();
  // An empty buffer is refused here, before stb would read its header.
  const int offset = bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes.data(), 0);
  if (offset < 0 || stbtt_InitFont(info.get(), bytes.data(), offset) == 0) {
    error = "not a TrueType font: " + file;
    return {};
  }
  // Returning the parameter moves it, so `info` still points into the same buffer.
  return bytes;
}

// The file's bytes, checked by the caller's load; false and why if it cannot be opened.
bool read_font(const std::string& file, std::vector<unsigned char>& bytes, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open font " + file;
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}
}  // namespace

bool Font::load(const std::string& file, std::string& error) {
  std::vector<unsigned char> bytes;
  return read_font(file, bytes, error) && load(std::move(bytes), file, error);
}

// The new bytes are checked before anything is replaced, so a failed load leaves the earlier font
// in use. A successful one destroys all atlases, and references from atlas() with them, because
// their metrics and quads came from the old font.
bool Font::load(std::vector<unsigned char> font, const std::string& shown, std::string& error) {
  std::shared_ptr<stbtt_fontinfo> info;
  std::vector<unsigned char> bytes = check_font(std::move(font), shown, info, error);
  if (bytes.empty()) return false;
  data_ = std::move(bytes);  // the font info points into this buffer; moving the vector keeps it
  info_ = std::move(info);
  atlases_.clear();
  reset_bitmap();
  return true;
}

bool Font::load_icons(const std::string& file, std::string& error) {
  std::vector<unsigned char> bytes;
  return read_font(file, bytes, error) && load_icons(std::move(bytes), file, error);
}

// Here `info` serves only the check: pack() reads the raw bytes, and line metrics come from the
// text font.
bool Font::load_icons(std::vector<unsigned char> font, const std::string& shown, std::string& error) {
  std::shared_ptr<stbtt_fontinfo> info;
  std::vector<unsigned char> bytes = check_font(std::move(font), shown, info, error);
  if (bytes.empty()) return false;
  icon_data_ = std::move(bytes);
  atlases_.clear();
  reset_bitmap();
  return true;
}

// Flags from an earlier epoch are cleared first, so a glyph counts as packed only if it lies in
// the current bitmap.
void Font::ensure(const FontAtlas& a, int index) {
  if (a.epoch_ != epoch_) {
    a.ready_.assign(static_cast<std::size_t>(kAllGlyphs), 0);
    a.epoch_ = epoch_;
  }
  const auto i = static_cast<std::size_t>(index);
  if (a.ready_[i] != 0) return;
  if (!pack(a, index)) {
    // Full: start a fresh bitmap; what was packed before packs again when next asked for.
    reset_bitmap();
    a.ready_.assign(static_cast<std::size_t>(kAllGlyphs), 0);
    a.epoch_ = epoch_;
    if (!pack(a, index)) a.glyphs_[i] = GlyphQuad{};  // too large even alone: drawn as nothing
  }
  // Set for empty quads too, so a glyph that cannot be drawn is not tried again until the next
  // restart.
  a.ready_[i] = 1;
}

bool Font::pack(const FontAtlas& a, int index) {
  GlyphQuad& g = a.glyphs_[static_cast<std::size_t>(index)];
  const bool icon = index >= kTextGlyphs;
  const std::vector<unsigned char>& data = icon ? icon_data_ : data_;
  // True, not false: false means "full" and would make ensure() wipe the bitmap for nothing.
  if (!packer_ || data.empty()) {
    g = GlyphQuad{};  // no such font: nothing drawn (the front-end logged why)
    return true;
  }
  auto* pc = static_cast<stbtt_pack_context*>(packer_.get());
  const unsigned oversample = a.pixel_size <= 36 ? 2 : 1;  // small text stays crisp between pixels
  stbtt_PackSetOversampling(pc, oversample, oversample);
  // Undoes glyph_index(): slot 168 gives 160 + 168 - 95 = 233.
  int codepoint = icon ? static_cast<int>(kIcons[index - kTextGlyphs])
                       : index < kAsciiCount ? kAsciiFirst + index : kLatinFirst + index - kAsciiCount;
  stbtt_packedchar p{};
  // A negative size tells stb to scale by the em square rather than by ascent to descent.
  stbtt_pack_range range{};
  // The font size is the em size, as designers set it; icons at 0.9 of it sit well beside capitals.
  range.font_size = -(icon ? 0.9f : 1.0f) * static_cast<float>(a.pixel_size);
  range.array_of_unicode_codepoints = &codepoint;
  range.num_chars = 1;
  range.chardata_for_range = &p;
  if (stbtt_PackFontRanges(pc, data.data(), 0, &range, 1) == 0) return false;
  // The packer's coordinates start below the white block.
  const float w = static_cast<float>(bitmap_.width), h = static_cast<float>(bitmap_.height);
  const float row0 = static_cast<float>(kWhiteRows + 1);
  g.min = {p.xoff, p.yoff};
  g.max = {p.xoff2, p.yoff2};
  // A glyph in the packer's row 0 lies in bitmap row 5, so its top is 5 / 2048.
  g.uv_min = {static_cast<float>(p.x0) / w, (static_cast<float>(p.y0) + row0) / h};
  g.uv_max = {static_cast<float>(p.x1) / w, (static_cast<float>(p.y1) + row0) / h};
  g.advance = p.xadvance;
  ++bitmap_.generation;
  return true;
}

const FontAtlas& Font::atlas(int pixel_size) {
  // Clamped before the lookup, so requests for 300 and 256 share one atlas.
  pixel_size = std::clamp(pixel_size, 4, 256);
  // The map holds pointers, so adding sizes does not move atlases already handed out.
  auto& slot = atlases_[pixel_size];
  if (slot) return *slot;
  slot = std::make_unique<FontAtlas>();
  FontAtlas& a = *slot;
  a.font_ = this;
  a.pixel_size = pixel_size;
  a.glyphs_.assign(static_cast<std::size_t>(kAllGlyphs), GlyphQuad{});
  if (loaded()) {
    const auto* info = static_cast<const stbtt_fontinfo*>(info_.get());
    const float scale = stbtt_ScaleForMappingEmToPixels(info, static_cast<float>(pixel_size));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
    a.ascent = static_cast<float>(ascent) * scale;
    // stb gives the descent as a negative number. With ascent 1600, descent -400, no gap and scale
    // 0.02, this yields 32, 8 and a line height of 40.
    a.descent = static_cast<float>(-descent) * scale;
    a.line_height = static_cast<float>(ascent - descent + gap) * scale;
  }
  return a;
}

}  // namespace eng
