// What the renderer draws, checked without a GL context: the built-in meshes, text placement,
// the PNG writer, frame statistics and the loop's catch-up rule.
// Built once desktop_tests.cmake links the desktop library into this program.
#ifdef PH_DESKTOP_TESTS
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>

#include "platform/desktop/DesktopLoop.h"
#include "platform/desktop/FontAtlas.h"
#include "platform/desktop/FrameStats.h"
#include "platform/desktop/PrimitiveMesh.h"
#include "platform/desktop/Screenshot.h"
#include "platform/desktop/TextLayout.h"
#include "platform/ui/PngFile.h"

namespace {

TEST(PrimitiveMesh, EveryMeshFacesOutwardAndHasItsDocumentedSize) {
  struct Case {
    const char* name;
    glm::vec3 min;
    glm::vec3 max;
  };
  // Cylinder and capsule are twice as tall as they are wide. The plane is flat at y = 0, so its
  // lowest and highest y are equal.
  const std::array<Case, 5> cases{{
      {"box", glm::vec3(-0.5f), glm::vec3(0.5f)},
      {"sphere", glm::vec3(-0.5f), glm::vec3(0.5f)},
      {"cylinder", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
      {"capsule", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
      {"plane", {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
  }};
  for (const Case& c : cases) {
    const eng::PrimitiveMesh m = eng::PrimitiveMesh::make(c.name);
    ASSERT_FALSE(m.indices.empty()) << c.name;
    // The triangle loop below reads indices i, i + 1 and i + 2, so a leftover index would send it
    // past the end; hence a fatal check.
    ASSERT_EQ(m.indices.size() % 3, 0u) << c.name;
    // Both corners start far outside any mesh, so the first vertex replaces them. A mesh without
    // vertices would keep them and fail the size checks.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : m.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << c.name;
    }
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(lo[k], c.min[k], 1e-4f) << c.name << " axis " << k;
      EXPECT_NEAR(hi[k], c.max[k], 1e-4f) << c.name << " axis " << k;
    }
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
      const auto& a = m.vertices[m.indices[i]];
      const auto& b = m.vertices[m.indices[i + 1]];
      const auto& d = m.vertices[m.indices[i + 2]];
      // Only the sign of this product matters. Corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1),
      // towards a viewer who sees them counter-clockwise. Swapping two corners turns it round, and
      // a triangle of no area gives zero, which the strict comparison also rejects.
      const glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
      // Counter-clockwise seen from where the normals point (culling depends on it).
      ASSERT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0.0f) << c.name << " triangle " << i / 3;
    }
  }
  // An unknown name yields a mesh with as many vertices as the box, not an empty one.
  EXPECT_EQ(eng::PrimitiveMesh::make("teapot").vertices.size(), eng::PrimitiveMesh::box().vertices.size());
}

// One font serves the whole suite, so glyphs packed by one test are still in its bitmap for the
// next. Tests must compare counters with values they read themselves, not with fixed numbers.
class TextLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    font_ = new eng::Font();
    std::string why;
    // Needs DejaVu Sans installed at this path; the loader's reason is printed if it cannot be
    // read.
    ASSERT_TRUE(font_->load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", why)) << why;
  }
  static void TearDownTestSuite() { delete font_; }
  static eng::Font* font_;
};
eng::Font* TextLayoutTest::font_ = nullptr;

// The smallest rectangle around all glyphs. With no glyphs the starting corners remain and the
// size comes out negative, so check the glyph count first.
eng::Rect bounds(const eng::TextBlock& b) {
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (const auto& g : b.glyphs) {
    lo = glm::min(lo, g.rect.min());
    hi = glm::max(hi, g.rect.max());
  }
  return eng::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

TEST_F(TextLayoutTest, AlignsInsideTheRectangle) {
  const eng::FontAtlas& atlas = font_->atlas(30);
  const eng::Rect box{100, 100, 600, 200};
  struct Case {
    eng::TextAlignment alignment;
    int column;  // 0 left, 1 centre, 2 right
    int row;     // 0 upper, 1 middle, 2 lower
  };
  const std::array<Case, 4> cases{{{eng::TextAlignment::UpperLeft, 0, 0},
                                   {eng::TextAlignment::MiddleCenter, 1, 1},
                                   {eng::TextAlignment::LowerRight, 2, 2},
                                   {eng::TextAlignment::MiddleLeft, 0, 1}}};
  for (const Case& c : cases) {
    const eng::TextBlock block = eng::layout_text("PLAY", atlas, box, c.alignment);
    ASSERT_EQ(block.glyphs.size(), 4u);
    const eng::Rect r = bounds(block);
    // Glyph rectangles may stick out slightly: 3 pixels at the sides, and at the bottom the check
    // takes the font's descent into account.
    EXPECT_GE(r.x, box.x - 3);
    EXPECT_LE(r.x + r.width, box.x + box.width + 3);
    EXPECT_GE(r.y, box.y - atlas.descent - 1);
    EXPECT_LE(r.y + r.height, box.y + box.height + 1);
    const float cx = r.center().x, cy = r.center().y;
    // The box spans x 100 to 700: a left-aligned centre must be below 200, a right-aligned one
    // above 600, a centred one within 3 of 400.
    const bool column_ok = c.column == 0   ? cx < box.x + 100
                           : c.column == 1 ? std::abs(cx - box.center().x) <= 3.0f
                                           : cx > box.x + box.width - 100;
    // y grows upwards here. The box spans y 100 to 300, so upper text has its centre above 250 and
    // lower text below 150.
    const bool row_ok = c.row == 0   ? cy > box.y + 150
                        : c.row == 1 ? std::abs(cy - box.center().y) <= 8.0f
                                     : cy < box.y + 50;
    EXPECT_TRUE(column_ok) << "alignment " << static_cast<int>(c.alignment) << ": centre x " << cx;
    EXPECT_TRUE(row_ok) << "alignment " << static_cast<int>(c.alignment) << ": centre y " << cy;
  }
}

TEST_F(TextLayoutTest, WrapsAtWordsAndBreaksAtNewlines) {
  const eng::FontAtlas& atlas = font_->atlas(20);
  const eng::Rect narrow{0, 0, 120, 400};
  EXPECT_EQ(eng::layout_text("one two three four five", atlas, narrow, eng::TextAlignment::UpperLeft).lines, 3);
  // The empty line between the two adjacent newlines counts too, which makes four.
  EXPECT_EQ(eng::layout_text("a\nb\n\nc", atlas, narrow, eng::TextAlignment::UpperLeft).lines, 4);
  // A word wider than the box stays whole on its own line.
  const eng::TextBlock long_word = eng::layout_text("Supercalifragilistic", atlas, eng::Rect{0, 0, 40, 100},
                                                    eng::TextAlignment::UpperLeft);
  EXPECT_EQ(long_word.lines, 1);
  EXPECT_EQ(long_word.glyphs.size(), 20u);
  EXPECT_TRUE(eng::layout_text("", atlas, narrow, eng::TextAlignment::MiddleCenter).glyphs.empty());
}

TEST_F(TextLayoutTest, AFullBitmapStartsAfreshAndEarlierSizesPackAgain) {
  const std::uint64_t start = font_->bitmap().generation;
  const std::uint64_t fills = font_->fills();
  // A copy, kept because the packing below moves glyphs about. Only its advance is compared later,
  // since its place in the bitmap may change.
  const eng::GlyphQuad small = font_->atlas(14).glyph(U'A');
  // Glyphs pack on first use: capitals of many large sizes are more than one bitmap holds.
  for (int size = 120; size <= 256; size += 8)
    for (char32_t c = U'A'; c <= U'Z'; ++c) (void)font_->atlas(size).glyph(c);
  // The loop above asks for 18 sizes of 26 capitals, 468 glyphs in all.
  const eng::FontBitmap& b = font_->bitmap();
  EXPECT_GT(b.generation, start);
  EXPECT_GT(font_->fills(), fills);
  // The white block survives every reset; glyphs of a size asked for again lie inside the bitmap
  // and cover some pixels there.
  const glm::vec2 white = font_->white_uv() * glm::vec2(b.width, b.height);
  // The bitmap holds one byte per pixel, row after row, so pixel (x, y) is at y * width + x once
  // the 0 to 1 coordinates are scaled by its size.
  EXPECT_EQ(b.alpha[static_cast<std::size_t>(white.y) * static_cast<std::size_t>(b.width) + static_cast<std::size_t>(white.x)], 255);
  const eng::GlyphQuad again = font_->atlas(14).glyph(U'A');
  EXPECT_EQ(again.advance, small.advance);
  const glm::ivec2 p0(again.uv_min * glm::vec2(b.width, b.height)), p1(again.uv_max * glm::vec2(b.width, b.height));
  // Fatal, because the loop below indexes the bitmap directly with these corners. The far corner
  // is exclusive, so it may equal the width or height.
  ASSERT_TRUE(p0.x >= 0 && p0.y >= 0 && p1.x <= b.width && p1.y <= b.height);
  // Counts pixels more than half covered; a rectangle that was reserved but never drawn would give
  // zero.
  int covered = 0;
  for (int y = p0.y; y < p1.y; ++y)
    for (int x = p0.x; x < p1.x; ++x) covered += b.alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(b.width) + static_cast<std::size_t>(x)] > 128 ? 1 : 0;
  EXPECT_GT(covered, 10);
}

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
  // C3 A9 carries the bits 00011 and 101001, which join to E9.
  EXPECT_EQ(eng::decode_utf8("Caf\xC3\xA9"), U"Caf\u00E9");
  EXPECT_EQ(eng::decode_utf8("\xE2\x82\xAC 5"), U"\u20AC 5");
  // The literal is split because a hex escape takes every hex digit after it, and b is one. The
  // bad byte becomes one replacement character and the b after it survives.
  EXPECT_EQ(eng::decode_utf8("a\xFF" "b"), U"a\uFFFDb");
  EXPECT_EQ(eng::decode_utf8("\xC3"), U"\uFFFD");  // cut short
}

TEST(Screenshot, WritesTopRowFirstAndOpaque) {
  const std::filesystem::path dir = std::filesystem::path(PH_BINARY_DIR) / "test-tmp" / "desktop-shot";
  const std::string file = (dir / "sub" / "two_rows.png").string();
  // Clears earlier runs, so the file decoded below is new and the writer has to create the missing
  // folders itself.
  std::filesystem::remove_all(dir);
  // GL order: bottom row red, top row blue, half transparent.
  const std::vector<std::uint8_t> gl_rows{255, 0, 0, 128, 255, 0, 0, 128, 0, 0, 255, 128, 0, 0, 255, 128};
  ASSERT_EQ(eng::write_screenshot_png(file, 2, 2, gl_rows), "");
  std::vector<std::uint8_t> png;
  int w = 0, h = 0;
  std::string why;
  ASSERT_TRUE(eng::png_decode(file, png, w, h, why)) << why;
  ASSERT_EQ(w, 2);
  ASSERT_EQ(h, 2);
  // Four bytes per pixel and two pixels per row make 8 bytes a row: index 2 is the first pixel's
  // blue, index 8 the second row's red, index 3 an alpha that went in as 128.
  EXPECT_EQ(png[2], 255);  // first row in the file: blue
  EXPECT_EQ(png[8], 255);  // second: red
  EXPECT_EQ(png[3], 255);
  // A 4x4 picture needs 64 bytes and gl_rows has 16.
  EXPECT_NE(eng::write_screenshot_png(file, 4, 4, gl_rows), "");  // too few pixels
  EXPECT_NE(eng::write_screenshot_png("", 2, 2, gl_rows), "");
}

TEST(FrameStats, PercentilesAndRate) {
  eng::FrameStats s;
  // Frames last 1 to 100 ms and are stamped 0.1 to 10.0 s.
  for (int i = 1; i <= 100; ++i) s.add(i / 1000.0, i * 0.1);
  const eng::FrameSummary f = s.summary();
  EXPECT_EQ(f.frames, 100u);
  // The percentile is a value that was really recorded; averaging the two middle ones would give
  // 50.5.
  EXPECT_NEAR(f.median_ms, 50.0, 1e-9);
  EXPECT_NEAR(f.p99_ms, 99.0, 1e-9);
  EXPECT_NEAR(f.max_ms, 100.0, 1e-9);
  // Last stamp minus first, 10.0 - 0.1, plus the first frame's own 1 ms.
  EXPECT_NEAR(f.seconds, 9.9 + 0.001, 1e-9);
  // Without frames the results are zero, with no division or lookup in an empty list.
  EXPECT_EQ(eng::FrameStats().summary().frames, 0u);
  EXPECT_EQ(eng::FrameStats::percentile({}, 50), 0.0);
}

TEST(DesktopLoop, CatchesUpAFewStepsAndDropsTheRest) {
  struct Case {
    double accumulated;
    int steps;
    double left;
  };
  const double step = 1.0 / 60.0;
  const std::array<Case, 5> cases{{
      {0.5 * step, 0, 0.5 * step},
      {step, 1, 0.0},
      {2.5 * step, 2, 0.5 * step},
      {5.0 * step, 5, 0.0},
      {3.0, 5, 0.0},  // a 3 s stall: five steps, the rest forgotten
  }};
  for (const Case& c : cases) {
    // steps_due takes the used time out of its argument, so it gets a copy that can be compared
    // afterwards. With 2.5 steps saved up it returns 2 and leaves half a step for the next frame;
    // 3 s is 180 steps, cut to 5 with nothing carried over, so a stall does not burden later
    // frames.
    double acc = c.accumulated;
    EXPECT_EQ(eng::DesktopLoop::steps_due(acc, step, 5), c.steps) << c.accumulated;
    EXPECT_NEAR(acc, c.left, 1e-9) << c.accumulated;
  }
}

}  // namespace

#endif  // PH_DESKTOP_TESTS
