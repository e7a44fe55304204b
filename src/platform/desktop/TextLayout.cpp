/*
 * Turns UTF-8 text into positioned glyph quads inside a box. The text is decoded to code points,
 * split at newlines, wrapped to the box width, and then each line is placed by the alignment.
 * Lines refer to the decoded string by index, so it must live until the glyphs are placed.
 */
#include "platform/desktop/TextLayout.h"

#include <cmath>

#include "platform/desktop/FontAtlas.h"

namespace eng {

namespace {

// Adds plain advances, the same steps the pen takes in layout_text, so measured and drawn widths
// agree.
float width_of(const std::u32string& s, std::size_t from, std::size_t to, const FontAtlas& font) {
  float w = 0.0f;
  for (std::size_t i = from; i < to; ++i) w += font.glyph(s[i]).advance;
  return w;
}

// A half-open range of the decoded string, without trailing spaces.
struct Line {
  std::size_t from;
  std::size_t to;
  float width;
};

// Greedy word wrap of one paragraph [from, to).
void wrap(const std::u32string& s, std::size_t from, std::size_t to, float max_width, const FontAtlas& font,
          std::vector<Line>& out) {
  std::size_t start = from;
  while (true) {
    std::size_t end = start;  // end of the line so far (exclusive), at a word boundary
    std::size_t i = start;
    while (i < to) {
      std::size_t word_end = i;
      while (word_end < to && s[word_end] == U' ') ++word_end;
      while (word_end < to && s[word_end] != U' ') ++word_end;
      // The first word is taken even if too wide, so each pass moves on. With advances of 10 and a
      // width of 50, "aa bb cc" breaks after "aa bb", which is exactly 50.
      if (end > start && width_of(s, start, word_end, font) > max_width) break;
      end = word_end;
      i = word_end;
    }
    std::size_t trimmed = end;
    while (trimmed > start && s[trimmed - 1] == U' ') --trimmed;
    // An empty paragraph still adds an empty line, so blank lines keep their height.
    out.push_back({start, trimmed, width_of(s, start, trimmed, font)});
    if (end >= to) return;
    start = end;
    while (start < to && s[start] == U' ') ++start;  // the break eats the spaces
    if (start >= to) return;
  }
}

}  // namespace

std::u32string decode_utf8(std::string_view in) {
  std::u32string out;
  out.reserve(in.size());
  for (std::size_t i = 0; i < in.size();) {
    const auto b = static_cast<unsigned char>(in[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    // A bad lead byte or a cut-off sequence gives one replacement character and skips one byte, so
    // decoding picks up again at the next valid lead.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= in.size()) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits: E2 82 AC starts with 2 and ends as 20AC.
    char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto nb = static_cast<unsigned char>(in[i + static_cast<std::size_t>(k)]);
      if ((nb & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (nb & 0x3F);
    }
    if (!ok) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

TextBlock layout_text(std::string_view utf8, const FontAtlas& font, const Rect& box, TextAlignment alignment) {
  TextBlock block;
  const std::u32string s = decode_utf8(utf8);
  std::vector<Line> lines;
  std::size_t start = 0;
  // Runs one past the end to flush the last paragraph.
  for (std::size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == U'\n') {
      wrap(s, start, i, box.width, font, lines);
      start = i + 1;
    }
  }
  block.lines = static_cast<int>(lines.size());
  // Relies on the enumerators going row by row: 7 is row 2, column 1, lower centre.
  const int a = static_cast<int>(alignment);
  const int column = a % 3;  // 0 left, 1 centre, 2 right
  const int row = a / 3;     // 0 upper, 1 middle, 2 lower
  const float block_height = static_cast<float>(lines.size()) * font.line_height;
  float top = box.y + box.height;  // of the block, y up
  // A block 40 high in a box of height 100 at y 0 has its top at 70.
  if (row == 1) top = box.y + box.height * 0.5f + block_height * 0.5f;
  if (row == 2) top = box.y + block_height;

  for (std::size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    block.width = std::max(block.width, line.width);
    float pen = box.x;
    if (column == 1) pen = box.x + (box.width - line.width) * 0.5f;
    if (column == 2) pen = box.x + box.width - line.width;
    // Whole pixels keep the glyphs sharp.
    pen = std::round(pen);
    const float baseline = std::round(top - static_cast<float>(li) * font.line_height - font.ascent);
    for (std::size_t i = line.from; i < line.to; ++i) {
      const GlyphQuad& g = font.glyph(s[i]);
      // Glyphs without a picture add no quad but still move the pen.
      if (g.max.x > g.min.x && g.max.y > g.min.y) {
        TextGlyph t;
        // stb's quads are y-down from the baseline.
        t.rect = Rect{pen + g.min.x, baseline - g.max.y, g.max.x - g.min.x, g.max.y - g.min.y};
        t.uv_min = g.uv_min;
        t.uv_max = g.uv_max;
        block.glyphs.push_back(t);
      }
      pen += g.advance;
    }
  }
  return block;
}

}  // namespace eng
