#pragma once
// Places a Text widget's string inside its rectangle: lines broken at '\n' and wrapped at word
// boundaries to the rectangle's width (a single word wider than it overflows), aligned as the
// widget asks, overflowing vertically rather than clipping. Screen pixels, bottom-left origin.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace eng {

class FontAtlas;

struct TextGlyph {
  Rect rect;  // on the screen, y up
  glm::vec2 uv_min{0.0f};
  glm::vec2 uv_max{0.0f};
};

struct TextBlock {
  std::vector<TextGlyph> glyphs;
  int lines = 0;
  float width = 0.0f;  // of the widest line
};

[[nodiscard]] TextBlock layout_text(std::string_view utf8, const FontAtlas& font, const Rect& box,
                                    TextAlignment alignment);
// UTF-8 to code points; a malformed byte becomes U+FFFD.
[[nodiscard]] std::u32string decode_utf8(std::string_view utf8);

}  // namespace eng
