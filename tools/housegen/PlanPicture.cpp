/*
 * Paints one level as a top-down PNG in a memory buffer, with a panel for each floor side by side.
 * Canvas owns the pixels, and its drawing methods all end in set, which clips and blends; Panel
 * turns world x and z into pixel positions. draw_level_plan works in layers, from outdoor areas,
 * rooms, furniture, stairs and doors to the level's marks, so later layers cover earlier ones.
 * Door and mark labels are only given places during those passes and are painted afterwards, which
 * keeps symbols from covering them. The clip rectangle is shared state: each layer selects its
 * panel before drawing, and the legend needs it lifted.
 */
#include "PlanPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// stb's tiny bitmap font and PNG writer: the pictures need no font file and no window.
#define STB_EASY_FONT_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wconversion"
#endif
#include <stb/stb_easy_font.h>
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace housegen {

namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

// The marks and the legend use the same constants, so a changed colour stays in step in both.
constexpr Rgb kInk{40, 40, 44};
constexpr Rgb kDoor{214, 96, 30};
constexpr Rgb kItem{30, 90, 210};
constexpr Rgb kSpot{230, 150, 0};
constexpr Rgb kZone{20, 150, 60};
constexpr Rgb kFinish{150, 60, 190};
constexpr Rgb kTeacher{210, 30, 40};
constexpr Rgb kStart{0, 0, 0};
constexpr Rgb kCutZone{0, 150, 170};
constexpr Rgb kCamera{80, 50, 130};
constexpr Rgb kFurniture{128, 112, 96};

// World extent drawn (x, z), metres; 20 pixels a metre.
constexpr float kX0 = -20.0f, kX1 = 14.0f, kZ0 = -21.0f, kZ1 = 18.5f, kScale = 20.0f;
// 34 m by 39.5 m becomes 680 by 790 pixels. With two floors and the margins below, the picture is
// 1420 by 952.
constexpr int kPanelW = static_cast<int>((kX1 - kX0) * kScale), kPanelH = static_cast<int>((kZ1 - kZ0) * kScale);
constexpr int kMargin = 20, kTop = 70, kLegend = 92;

// Pixels are three bytes each, row by row from the top left.
class Canvas {
 public:
  // The parentheses around the count and 250 matter: they ask for that many bytes of near white,
  // where braces would list two elements.
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w * h * 3), 250) {}

  // Drawing stays inside this rectangle (a panel); the whole picture by default.
  void clip(int x0, int y0, int x1, int y1) {
    // Clamping to the picture here lets set test only the clip rectangle and still stay inside
    // px_. The right and bottom limits are exclusive.
    cx0_ = std::max(0, x0);
    cy0_ = std::max(0, y0);
    cx1_ = std::min(w_, x1);
    cy1_ = std::min(h_, y1);
  }
  void unclip() { clip(0, 0, w_, h_); }

  // Pixels outside the clip are dropped silently, so callers may draw past an edge. Alpha is the
  // share of the new colour: 40 over 250 at 0.3 gives 187.
  void set(int x, int y, Rgb c, float alpha = 1.0f) {
    if (x < cx0_ || y < cy0_ || x >= cx1_ || y >= cy1_) return;
    std::uint8_t* p = &px_[static_cast<std::size_t>((y * w_ + x) * 3)];
    auto mix = [&](std::uint8_t& d, std::uint8_t s) {
      d = static_cast<std::uint8_t>(std::lround(static_cast<float>(d) * (1.0f - alpha) + static_cast<float>(s) * alpha));
    };
    mix(p[0], c.r);
    mix(p[1], c.g);
    mix(p[2], c.b);
  }
  // Corners may come in either order. The right and bottom edges are excluded, so equal
  // coordinates draw nothing, and each pixel is blended just once even with a partial alpha.
  void fill(int x0, int y0, int x1, int y1, Rgb c, float alpha = 1.0f) {
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) set(x, y, c, alpha);
  }
  // The border lies inside the rectangle. The four strips overlap at the corners, which does not
  // show because they are opaque.
  void frame(int x0, int y0, int x1, int y1, Rgb c, int t = 1) {
    fill(x0, y0, x1, y0 + t, c);
    fill(x0, y1 - t, x1, y1, c);
    fill(x0, y0, x0 + t, y1, c);
    fill(x1 - t, y0, x1, y1, c);
  }
  // Stamps a round brush about every half pixel along the segment, which leaves no gaps at any
  // slope. For width 5 the limit is 6.5, so an offset of 2 is painted and 3 is not: the line is 5
  // pixels across.
  void line(float x0, float y0, float x1, float y1, Rgb c, float width) {
    // The minimum of 1 gives at least two steps, so a segment of no length draws a dot instead of
    // dividing by zero.
    const float len = std::max(std::hypot(x1 - x0, y1 - y0), 1.0f);
    const int steps = static_cast<int>(len * 2.0f);
    const int r = static_cast<int>(std::ceil(width * 0.5f));
    for (int i = 0; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      const float x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
          if (static_cast<float>(dx * dx + dy * dy) <= width * width * 0.25f + 0.25f)
            set(static_cast<int>(std::lround(x)) + dx, static_cast<int>(std::lround(y)) + dy, c);
    }
  }
  // Hollow keeps only the outer 2 pixels: with radius 7, distances from 5 to 7 are painted.
  void disc(float cx, float cy, float radius, Rgb c, bool hollow = false) {
    const int r = static_cast<int>(std::ceil(radius));
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) {
        const float d = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
        if (d <= radius && (!hollow || d >= radius - 2.0f))
          set(static_cast<int>(std::lround(cx)) + dx, static_cast<int>(std::lround(cy)) + dy, c);
      }
  }
  // stb_easy_font draws 7-pixel-high text as quads; `scale` multiplies it.
  void text(float x, float y, const std::string& s, Rgb c, int scale = 1, bool backdrop = false) {
    // One quad takes 64 bytes, so 300 bytes a character leaves room for more than four quads each,
    // plus a fixed reserve for short strings.
    std::vector<char> buffer(s.size() * 300 + 1000);
    // The stb calls take a non-const char pointer, hence the copy.
    std::string copy = s;
    const int quads = stb_easy_font_print(0, 0, copy.data(), nullptr, buffer.data(), static_cast<int>(buffer.size()));
    // The backdrop has to go down before the glyph quads, or it would wash them out.
    if (backdrop) {
      const int w = stb_easy_font_width(copy.data()) * scale;
      fill(static_cast<int>(x) - 2, static_cast<int>(y) - 2, static_cast<int>(x) + w + 2, static_cast<int>(y) + 8 * scale + 1,
           Rgb{255, 255, 255}, 0.8f);
    }
    const float* v = reinterpret_cast<const float*>(buffer.data());
    for (int q = 0; q < quads; ++q) {
      // A vertex is 16 bytes, the size of four floats, so a quad spans 16 floats. Vertices 0 and 2
      // are opposite corners, which is enough because the glyph quads are axis-aligned rectangles.
      const float* quad = v + q * 16;  // 4 vertices of x, y, z, colour
      const float qx0 = quad[0], qy0 = quad[1], qx1 = quad[8], qy1 = quad[9];
      fill(static_cast<int>(x + qx0 * static_cast<float>(scale)), static_cast<int>(y + qy0 * static_cast<float>(scale)),
           static_cast<int>(x + qx1 * static_cast<float>(scale)), static_cast<int>(y + qy1 * static_cast<float>(scale)), c);
    }
  }
  // Width at scale 1; a caller drawing larger text must multiply it.
  [[nodiscard]] static int text_width(const std::string& s) {
    std::string copy = s;
    return stb_easy_font_width(copy.data());
  }
  [[nodiscard]] bool write(const std::filesystem::path& file) const {
    return stbi_write_png(file.c_str(), w_, h_, 3, px_.data(), w_ * 3) != 0;
  }

 private:
  // Must stay ahead of the clip fields: cx1_ and cy1_ take their defaults from w_ and h_, and
  // members are initialised in declaration order.
  int w_, h_;
  std::vector<std::uint8_t> px_;
  int cx0_ = 0, cy0_ = 0, cx1_ = w_, cy1_ = h_;
};

// Mixes a colour towards white, where keep is the share of the original left; the alpha channel is
// ignored. Channels are expected in 0..1: 0.2 with keep 0.35 becomes 0.72, or 184.
Rgb pale(const glm::vec4& c, float keep) {
  auto ch = [&](float v) { return static_cast<std::uint8_t>(std::lround(255.0f * (v * keep + (1.0f - keep)))); };
  return {ch(c.x), ch(c.y), ch(c.z)};
}

// ox and oy are the panel's top left pixel. In the first panel, at 20 and 70, the world origin
// lands on pixel (420, 490).
struct Panel {
  int ox, oy;
  [[nodiscard]] float x(float wx) const { return static_cast<float>(ox) + (wx - kX0) * kScale; }
  // The street side (+z) at the bottom, the back of the house at the top.
  [[nodiscard]] float y(float wz) const { return static_cast<float>(oy) + (wz - kZ0) * kScale; }
};

}  // namespace

// Returns false and sets error only when the file cannot be written; on success error is left as
// it was.
bool draw_level_plan(const PlanModel& plan, const PlanLevel& level, const std::filesystem::path& file, std::string& error) {
  // A plan with no floor tops still gets one panel, which the outdoor pass relies on when it uses
  // panels[0].
  const int floors = std::max<int>(1, static_cast<int>(plan.floor_tops.size()));
  Canvas c(kMargin + floors * (kPanelW + kMargin), kTop + kPanelH + kLegend);
  c.text(kMargin, 16, "Level " + std::to_string(level.number) + (level.title.empty() ? "" : ": " + level.title), kInk, 3);
  std::vector<Panel> panels;
  for (int f = 0; f < floors; ++f) {
    panels.push_back({kMargin + f * (kPanelW + kMargin), kTop});
    c.text(static_cast<float>(panels.back().ox), kTop - 16, f == 0 ? "GROUND FLOOR AND OUTSIDE" : "UPPER FLOOR", kInk, 1);
    // Drawn one pixel outside the panel, where the clipped layers cannot paint over it.
    c.frame(panels.back().ox - 1, kTop - 1, panels.back().ox + kPanelW + 1, kTop + kPanelH + 1, Rgb{200, 200, 200});
  }
  // An alpha of 0 leaves out the fill and a thickness of 0 leaves out the outline.
  auto rect = [&](const Panel& p, const std::array<float, 4>& r, Rgb fill, Rgb edge, float alpha, int t) {
    const int x0 = static_cast<int>(p.x(r[0])), y0 = static_cast<int>(p.y(r[1]));
    const int x1 = static_cast<int>(p.x(r[2])), y1 = static_cast<int>(p.y(r[3]));
    if (alpha > 0.0f) c.fill(x0, y0, x1, y1, fill, alpha);
    if (t > 0) c.frame(x0, y0, x1, y1, edge, t);
  };
  // Call this before drawing on a panel: shapes reaching beyond the drawn world extent would
  // otherwise spill into the neighbouring panel or the title.
  auto into = [&](const Panel& p) { c.clip(p.ox, p.oy, p.ox + kPanelW, p.oy + kPanelH); };
  // Door tags and mark labels keep clear of each other: a label that would cover one already
  // placed (or leave its panel) moves to the mark's other side, then up or down a line at a time,
  // with a thin leader back to its mark.
  struct Box {
    int x0, y0, x1, y1;
  };
  std::vector<Box> taken;
  // Drawn last, over every glyph.
  struct Label {
    // Points into panels, which is complete before the first label is made; growing that vector
    // later would leave these pointers dangling.
    const Panel* panel;
    float ax, ay, x, y, leader_x;
    bool leader;
    std::string text;
    Rgb col;
  };
  std::vector<Label> labels;
  // Picks a place and records it, but draws nothing. Earlier labels keep their places, so doors
  // get first choice, then marks in list order.
  auto label = [&](const Panel& p, float ax, float ay, float gap, float dy, const std::string& text, Rgb col) {
    const int w = Canvas::text_width(text) + 4, h = 11;
    auto box_at = [&](float lx, float ly) {
      // The box is the text with a 2 pixel margin on the left, right and top.
      return Box{static_cast<int>(lx) - 2, static_cast<int>(ly) - 2, static_cast<int>(lx) - 2 + w, static_cast<int>(ly) - 2 + h};
    };
    auto fits = [&](const Box& b) {
      if (b.x0 < p.ox || b.x1 > p.ox + kPanelW || b.y0 < p.oy || b.y1 > p.oy + kPanelH) return false;
      // Strict comparisons, so boxes that merely touch do not count as overlapping.
      for (const Box& t : taken)
        if (b.x0 < t.x1 && t.x0 < b.x1 && b.y0 < t.y1 && t.y0 < b.y1) return false;
      return true;
    };
    // The preferred place is also the fallback: if all tries fail, the label goes here, overlap or
    // not, and gets no leader.
    float lx = ax + gap, ly = ay + dy;
    bool placed = false;
    for (int i = 0; i < 15 && !placed; ++i) {
      // Integer division gives row shifts of 0, +11, -11, +22, -22 and so on to 77 pixels either
      // way. Each row tries the right side of the mark before the left.
      const float shift = static_cast<float>((i + 1) / 2) * static_cast<float>(h) * (i % 2 == 1 ? 1.0f : -1.0f);
      for (float x : {ax + gap, ax - gap - static_cast<float>(w - 4)})
        if (fits(box_at(x, ay + dy + shift))) {
          lx = x;
          ly = ay + dy + shift;
          placed = true;
          break;
        }
    }
    const bool leader = placed && (std::abs(ly - (ay + dy)) > 0.5f || lx < ax);
    taken.push_back(box_at(lx, ly));
    // The leader ends at the side of the text facing the mark: its right end when the label sits
    // on the left, otherwise just before its first letter.
    labels.push_back({&p, ax, ay, lx, ly, lx < ax ? lx + static_cast<float>(w - 4) : lx - 2.0f, leader, text, col});
  };
  // Outdoors first, then rooms, so walls draw over the ground.
  into(panels[0]);
  for (const PlanRoom& r : plan.rooms)
    if (r.outdoor) {
      rect(panels[0], r.rect, pale(r.color, 0.35f), kInk, 1.0f, 0);
      // Clamped to the panel's corner, so an area that begins outside the drawn extent still shows
      // its name.
      c.text(std::max(panels[0].x(r.rect[0]), static_cast<float>(panels[0].ox)) + 4,
             std::max(panels[0].y(r.rect[1]), static_cast<float>(panels[0].oy)) + 4, r.name, Rgb{90, 110, 80});
    }
  for (const PlanRoom& r : plan.rooms) {
    if (r.outdoor || r.floor >= floors) continue;
    const Panel& p = panels[static_cast<std::size_t>(r.floor)];
    into(p);
    rect(p, r.rect, pale(r.color, 0.45f), kInk, 1.0f, 2);
    c.text(p.x(r.rect[0]) + 5, p.y(r.rect[1]) + 5, r.name, kInk);
  }
  // Furniture filled, so it reads as solid against the floor; the bigger pieces carry their name.
  for (const PlanFurniture& f : plan.furniture) {
    if (f.floor >= floors) continue;
    const Panel& p = panels[static_cast<std::size_t>(f.floor)];
    into(p);
    const int x0 = static_cast<int>(p.x(f.center.x - f.half.x)), y0 = static_cast<int>(p.y(f.center.y - f.half.y));
    // The extra pixel makes up for the exclusive edge and keeps a very thin piece visible.
    const int x1 = static_cast<int>(p.x(f.center.x + f.half.x)) + 1, y1 = static_cast<int>(p.y(f.center.y + f.half.y)) + 1;
    c.fill(x0, y0, x1, y1, kFurniture, 0.4f);
    c.frame(x0, y0, x1, y1, Rgb{105, 90, 76}, 1);
    const std::string& name = f.name;
    // Example: a piece 64 pixels wide leaves 60, enough for 10 letters; a longer name is left out,
    // not cut.
    const int room_for = (x1 - x0 - 4) / 6;  // the font's letters are about 6 px wide
    if (y1 - y0 >= 12 && !name.empty() && static_cast<int>(name.size()) <= room_for)
      c.text(static_cast<float>(x0 + 3), static_cast<float>(y0 + 3), name, Rgb{70, 58, 48});
  }
  // Drawn on each floor from the lowest to the highest it joins, so a flight between two floors
  // appears in both panels.
  for (const PlanStairs& s : plan.stairs)
    for (int f = s.from_floor; f <= s.to_floor && f < floors; ++f) {
      const Panel& p = panels[static_cast<std::size_t>(f)];
      into(p);
      rect(p, s.rect, Rgb{150, 120, 90}, Rgb{110, 80, 60}, 0.5f, 1);
      const bool along_z = s.up == "-z" || s.up == "+z";
      // Treads lie across the direction of climb, a tenth of the run apart.
      for (float t = 0.0f; t <= 1.0f; t += 0.1f) {
        if (along_z) {
          const float z = s.rect[1] + (s.rect[3] - s.rect[1]) * t;
          c.line(p.x(s.rect[0]), p.y(z), p.x(s.rect[2]), p.y(z), Rgb{110, 80, 60}, 1.0f);
        } else {
          const float x = s.rect[0] + (s.rect[2] - s.rect[0]) * t;
          c.line(p.x(x), p.y(s.rect[1]), p.x(x), p.y(s.rect[3]), Rgb{110, 80, 60}, 1.0f);
        }
      }
    }
  for (const PlanDoor& d : plan.doors) {
    if (d.floor >= floors) continue;
    const Panel& p = panels[static_cast<std::size_t>(d.floor)];
    into(p);
    // An opening is painted nearly white, so it reads as a gap in the wall.
    const Rgb col = d.kind == "opening" ? Rgb{250, 250, 250} : kDoor;
    c.line(p.x(d.a.x), p.y(d.a.y), p.x(d.b.x), p.y(d.b.y), col, 5.0f);
    if (!d.tag.empty()) {
      const glm::vec2 m = (d.a + d.b) * 0.5f;
      label(p, p.x(m.x), p.y(m.y), 4.0f, 3.0f, "\"" + d.tag + "\"", kDoor);
    }
  }

  for (const PlanMark& m : level.marks) {
    // floor_of lets a mark sit up to half a metre below its floor: with tops 0 and 3, a height of
    // 2.6 counts as upper. The minimum keeps the index within the panels.
    const Panel& p = panels[static_cast<std::size_t>(std::min(plan.floor_of(m.at.y), floors - 1))];
    into(p);
    const float x = p.x(m.at.x), y = p.y(m.at.z);
    // The tag is added only when it says more than the name does.
    const std::string text = m.name + (m.tag.empty() || m.tag == m.name ? "" : " \"" + m.tag + "\"") + (m.active ? "" : " (later)");
    switch (m.kind) {
      case MarkKind::Item:
        c.disc(x, y, 7.0f, kItem, !m.active);
        label(p, x, y, 9.0f, -4.0f, text, kItem);
        break;
      case MarkKind::Spot:
      case MarkKind::Zone:
      case MarkKind::Finish: {
        const Rgb col = m.kind == MarkKind::Spot ? kSpot : (m.kind == MarkKind::Zone ? kZone : kFinish);
        // Half extents in pixels: 2 m gives 20, while the minimum of 6 keeps a zone with no size
        // visible.
        const float hw = std::max(m.size.x * 0.5f * kScale, 6.0f), hh = std::max(m.size.y * 0.5f * kScale, 6.0f);
        c.fill(static_cast<int>(x - hw), static_cast<int>(y - hh), static_cast<int>(x + hw), static_cast<int>(y + hh), col, 0.3f);
        c.frame(static_cast<int>(x - hw), static_cast<int>(y - hh), static_cast<int>(x + hw), static_cast<int>(y + hh), col, 2);
        label(p, x, y, hw + 3.0f, -4.0f, (m.kind == MarkKind::Zone ? "HIDE " : "") + text, col);
        break;
      }
      case MarkKind::Teacher: {
        // The path starts where the teacher stands and runs through the waypoints in order; it is
        // not closed back to the start.
        glm::vec3 from = m.at;
        for (const glm::vec3& pt : m.path) {
          c.line(p.x(from.x), p.y(from.z), p.x(pt.x), p.y(pt.z), kTeacher, 2.0f);
          c.disc(p.x(pt.x), p.y(pt.z), 3.0f, kTeacher);
          from = pt;
        }
        // Painted after the path, so the larger dot covers the beginning of the line.
        c.disc(x, y, 6.0f, kTeacher);
        label(p, x, y, 8.0f, 4.0f, text, kTeacher);
        break;
      }
      case MarkKind::Start: {
        // A triangle pointing the way the player faces (size.y holds the yaw).
        const float yaw = glm::radians(m.size.y);
        // Yaw 0 faces +z, which is down in the picture, and 180 faces up. Pixel y grows with world
        // z, so the direction needs no sign change.
        const glm::vec2 f(std::sin(yaw), std::cos(yaw));
        const glm::vec2 r(f.y, -f.x);
        const glm::vec2 tip = glm::vec2(x, y) + f * 16.0f, l = glm::vec2(x, y) - f * 6.0f + r * 8.0f,
                        rr = glm::vec2(x, y) - f * 6.0f - r * 8.0f;
        c.line(tip.x, tip.y, l.x, l.y, kStart, 3.0f);
        c.line(tip.x, tip.y, rr.x, rr.y, kStart, 3.0f);
        c.line(l.x, l.y, rr.x, rr.y, kStart, 3.0f);
        label(p, x, y, 12.0f, 6.0f, "START", kStart);
        break;
      }
      case MarkKind::CutZone: {
        const float hw = std::max(m.size.x * 0.5f * kScale, 6.0f), hh = std::max(m.size.y * 0.5f * kScale, 6.0f);
        c.fill(static_cast<int>(x - hw), static_cast<int>(y - hh), static_cast<int>(x + hw), static_cast<int>(y + hh), kCutZone,
               0.18f);
        // Dashed, so it does not read as a zone the player walks into.
        for (float t = -hw; t < hw; t += 6.0f) {
          // Dashes of 3 pixels with gaps of 3, the last one trimmed so that it does not pass the
          // corner.
          c.fill(static_cast<int>(x + t), static_cast<int>(y - hh), static_cast<int>(x + std::min(t + 3.0f, hw)),
                 static_cast<int>(y - hh) + 2, kCutZone);
          c.fill(static_cast<int>(x + t), static_cast<int>(y + hh) - 2, static_cast<int>(x + std::min(t + 3.0f, hw)),
                 static_cast<int>(y + hh), kCutZone);
        }
        for (float t = -hh; t < hh; t += 6.0f) {
          c.fill(static_cast<int>(x - hw), static_cast<int>(y + t), static_cast<int>(x - hw) + 2,
                 static_cast<int>(y + std::min(t + 3.0f, hh)), kCutZone);
          c.fill(static_cast<int>(x + hw) - 2, static_cast<int>(y + t), static_cast<int>(x + hw),
                 static_cast<int>(y + std::min(t + 3.0f, hh)), kCutZone);
        }
        label(p, x, y, hw + 3.0f, 4.0f, "CUT " + m.name + (m.tag.empty() ? "" : " \"" + m.tag + "\""), kCutZone);
        break;
      }
      case MarkKind::Camera: {
        // A box with its field of view opening the way it looks.
        const glm::vec2 o(x, y), f = m.facing, side(f.y, -f.x);
        for (float k : {-0.58f, 0.58f}) {  // tan 30 degrees: a 60 degree view
          // facing must have unit length, or the 0.58 would no longer give that angle and the rays
          // would change length.
          const glm::vec2 e = o + (f + side * k) * 24.0f;
          c.line(o.x, o.y, e.x, e.y, kCamera, 1.5f);
        }
        // With the exclusive far edge this is a 9 pixel square centred on the camera.
        c.fill(static_cast<int>(x) - 4, static_cast<int>(y) - 4, static_cast<int>(x) + 5, static_cast<int>(y) + 5, kCamera);
        label(p, x, y, 7.0f, 6.0f, "CAM " + m.name, kCamera);
        break;
      }
      case MarkKind::Other: break;
    }
  }

  // The leader goes first, so the label's own backdrop and text lie over it. Its height offset of
  // 4 aims at the middle of the letters.
  for (const Label& l : labels) {
    into(*l.panel);
    if (l.leader) c.line(l.ax, l.ay, l.leader_x, l.y + 4.0f, l.col, 1.0f);
    c.text(l.x, l.y, l.text, l.col, 1, true);
  }

  // The legend lies below the panels, where the last panel's clip would swallow it.
  c.unclip();
  // Legend.
  float ly = static_cast<float>(kTop + kPanelH + 18);
  float lx = kMargin;
  const float width = static_cast<float>(kMargin + floors * (kPanelW + kMargin));
  // Moves lx and ly on by reference, so the calls must run in reading order and the closing hint
  // lands under the last row used. With two floors the cut scene entries wrap to the second row.
  auto key = [&](Rgb col, const std::string& what) {
    // An estimate: 11 pixels a letter at scale 2, plus 40 for the swatch and spacing. "start"
    // takes 95.
    const float w = 40.0f + static_cast<float>(what.size()) * 11.0f;
    if (lx + w > width) {  // on to a second row
      lx = kMargin;
      ly += 22.0f;
    }
    c.fill(static_cast<int>(lx), static_cast<int>(ly), static_cast<int>(lx) + 14, static_cast<int>(ly) + 10, col);
    c.text(lx + 18, ly + 1, what, kInk, 2);
    lx += w;
  };
  key(kDoor, "door \"tag\"");
  key(kItem, "item (hollow: appears later)");
  key(kSpot, "drop spot");
  key(kZone, "hide zone");
  key(kFinish, "finish zone");
  key(kTeacher, "walking teacher and path");
  key(kStart, "start");
  key(kCutZone, "cut scene zone");
  key(kCamera, "cut scene camera");
  c.text(kMargin, ly + 26, "+x to the right, the street (+z) at the bottom; 1 m = 20 px", Rgb{110, 110, 110}, 1);
  if (!c.write(file)) {
    error = "could not write the PNG";
    return false;
  }
  return true;
}

}  // namespace housegen
