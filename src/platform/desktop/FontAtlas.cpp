#include "platform/desktop/FontAtlas.h"

#include <algorithm>
#include <cmath>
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

constexpr int kAsciiFirst = 32, kAsciiCount = 95;      // ' '..'~'
constexpr int kLatinFirst = 160, kLatinCount = 96;     // nbsp..'ÿ'

int glyph_index(char32_t c) {
  if (c >= static_cast<char32_t>(kAsciiFirst) && c < static_cast<char32_t>(kAsciiFirst + kAsciiCount))
    return static_cast<int>(c) - kAsciiFirst;
  if (c >= static_cast<char32_t>(kLatinFirst) && c < static_cast<char32_t>(kLatinFirst + kLatinCount))
    return kAsciiCount + static_cast<int>(c) - kLatinFirst;
  if (c == U'\t') return 0;  // a space
  return '?' - kAsciiFirst;
}

}  // namespace

const GlyphQuad& FontAtlas::glyph(char32_t codepoint) const {
  return glyphs_[static_cast<std::size_t>(glyph_index(codepoint))];
}

bool Font::load(const std::string& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open font " + file;
    return false;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto info = std::make_shared<stbtt_fontinfo>();
  const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
  if (bytes.empty() || offset < 0 || stbtt_InitFont(info.get(), bytes.data(), offset) == 0) {
    error = "not a TrueType font: " + file;
    return false;
  }
  data_ = std::move(bytes);
  // The font info points into data_; vector moves keep the buffer.
  info_ = std::move(info);
  atlases_.clear();
  return true;
}

const FontAtlas& Font::atlas(int pixel_size) {
  pixel_size = std::clamp(pixel_size, 4, 256);
  auto& slot = atlases_[pixel_size];
  if (slot) return *slot;
  slot = std::make_unique<FontAtlas>();
  FontAtlas& a = *slot;
  a.pixel_size = pixel_size;
  a.generation = next_generation_++;
  a.glyphs_.resize(kAsciiCount + kLatinCount);
  if (!loaded()) return a;  // draws nothing; the front-end logged why

  const auto* info = static_cast<const stbtt_fontinfo*>(info_.get());
  // The font size is the em size, as designers set it.
  const float scale = stbtt_ScaleForMappingEmToPixels(info, static_cast<float>(pixel_size));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
  a.ascent = static_cast<float>(ascent) * scale;
  a.descent = static_cast<float>(-descent) * scale;
  a.line_height = static_cast<float>(ascent - descent + gap) * scale;

  const int oversample = pixel_size <= 36 ? 2 : 1;  // small text stays crisp when placed between pixels
  std::vector<stbtt_packedchar> packed(static_cast<std::size_t>(kAsciiCount + kLatinCount));
  stbtt_pack_range ranges[2] = {};
  ranges[0].font_size = -static_cast<float>(pixel_size);  // negative: em size, as above
  ranges[0].first_unicode_codepoint_in_range = kAsciiFirst;
  ranges[0].num_chars = kAsciiCount;
  ranges[0].chardata_for_range = packed.data();
  ranges[1] = ranges[0];
  ranges[1].first_unicode_codepoint_in_range = kLatinFirst;
  ranges[1].num_chars = kLatinCount;
  ranges[1].chardata_for_range = packed.data() + kAsciiCount;

  for (int side = 128; side <= 4096; side *= 2) {
    a.width = side;
    a.height = side;
    a.alpha.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
    stbtt_pack_context pc;
    if (stbtt_PackBegin(&pc, a.alpha.data(), side, side, 0, 1, nullptr) == 0) continue;
    stbtt_PackSetOversampling(&pc, static_cast<unsigned>(oversample), static_cast<unsigned>(oversample));
    const int ok = stbtt_PackFontRanges(&pc, data_.data(), 0, ranges, 2);
    stbtt_PackEnd(&pc);
    if (ok != 0) break;
  }
  for (int i = 0; i < kAsciiCount + kLatinCount; ++i) {
    float x = 0.0f, y = 0.0f;
    stbtt_aligned_quad q;
    stbtt_GetPackedQuad(packed.data(), a.width, a.height, i, &x, &y, &q, 0);
    GlyphQuad& g = a.glyphs_[static_cast<std::size_t>(i)];
    g.min = {q.x0, q.y0};
    g.max = {q.x1, q.y1};
    g.uv_min = {q.s0, q.t0};
    g.uv_max = {q.s1, q.t1};
    g.advance = x;
  }
  return a;
}

}  // namespace eng
