#pragma once
// The widgets of a frame as vertices and batches, built on the CPU (no GL): in the widgets' draw
// order (ui/UiEvents.h), then the immediate-mode GUI draw list (crosshair), then the screen
// overlays. Everything is a quad; plain colours and text both sample the font bitmap (its white
// block for colours), so only pictures start new batches. The renderer uploads and draws it; tests
// and the benchmarks read it.
//
// Shapes: a quad may carry a rounded box (its half size, corner radius and edge softness, and the
// vertex's place relative to the box's centre); the fragment shader cuts the corners from it, so
// rounded panels, pill buttons, round knobs and soft shadows cost no texture and no extra batch.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/desktop/ScreenOverlay.h"
#include "platform/desktop/TextLayout.h"

namespace eng {

class Font;
class World;
struct UiElement;

// A texture coordinate below 0: the quad is its colour alone, no texture is read.
inline constexpr glm::vec2 kNoTexture{-1.0f, -1.0f};

struct UiVertex {
  glm::vec2 position;  // screen pixels, bottom-left origin
  glm::vec2 uv;        // kNoTexture: a plain colour
  glm::vec4 color;
  glm::vec2 local;  // from the centre of the quad's rounded box
  glm::vec4 box;    // half width, half height, corner radius, edge softness (all 0: a plain quad)
};

struct UiBatch {
  Texture picture;  // none: the font bitmap
  bool alpha_only = true;
  std::uint32_t first = 0;  // vertices
  std::uint32_t count = 0;
};

class UiDrawList final : public UiPainter {
 public:
  explicit UiDrawList(Font& font) : font_(font) {}

  // The whole frame anew. `screen`: the widgets' screen size.
  void build(World& world, glm::vec2 screen, const std::vector<ScreenOverlay*>& overlays);

  [[nodiscard]] const std::vector<UiVertex>& vertices() const noexcept { return vertices_; }
  [[nodiscard]] const std::vector<UiBatch>& batches() const noexcept { return batches_; }
  [[nodiscard]] int quads() const noexcept { return static_cast<int>(vertices_.size() / 6); }
  // The last plain, opaque quad that covers the whole screen hides everything before it: the
  // renderer clears to its colour instead and draws from the vertex after it (a software
  // renderer's fill rate is the menus' cost). `first_drawn()` 0: nothing hidden.
  [[nodiscard]] std::uint32_t first_drawn() const noexcept { return first_drawn_; }
  [[nodiscard]] glm::vec4 cover_colour() const noexcept { return cover_colour_; }

  // UiPainter (screen overlays draw through these too).
  [[nodiscard]] glm::vec2 screen_size() const override { return screen_; }
  [[nodiscard]] float pixels_per_dp() const override { return pixels_per_dp_; }
  void fill(const Rect& rect, glm::vec4 color) override;
  void picture(const Rect& rect, const Texture& texture, glm::vec4 tint) override;
  void text(const Rect& rect, std::string_view text, int font_size, glm::vec4 color,
            TextAlignment alignment) override;
  // A rounded rectangle of one colour; softness blurs its edge over that many pixels (a shadow).
  void rounded(const Rect& rect, float radius, glm::vec4 color, float softness = 0.0f);

 private:
  struct Shape {
    Rect box;
    float radius = 0.0f;
    float softness = 0.0f;
  };
  // One colour all over (drawn as a fill), or a picture of its own.
  struct PictureLook {
    bool plain = true;
    glm::vec4 colour{1.0f};
  };

  // A Text widget's glyphs, laid out again only when what decides them changes.
  struct LaidOut {
    std::string text;
    int size = 0;
    TextAlignment alignment = TextAlignment::UpperLeft;
    glm::vec2 box{0.0f};
    std::uint64_t fills = 0;
    std::vector<TextGlyph> glyphs;  // relative to the box's corner
  };

  void one_pass(World& world, const std::vector<ScreenOverlay*>& overlays);
  void widget(const UiElement& e);
  void glyphs(const std::vector<TextGlyph>& glyphs, glm::vec2 offset, glm::vec4 color);
  void quad(const Rect& rect, glm::vec2 uv_min, glm::vec2 uv_max, glm::vec4 color, const Shape* shape = nullptr);
  void use(const Texture* picture, bool alpha_only);
  [[nodiscard]] const PictureLook& look_of(const Texture& texture);

  Font& font_;
  glm::vec2 screen_{1.0f};
  float pixels_per_dp_ = 1.0f;
  void find_cover();

  std::vector<UiVertex> vertices_;
  std::vector<UiBatch> batches_;
  std::uint32_t first_drawn_ = 0;
  glm::vec4 cover_colour_{0.0f};
  std::unordered_map<std::string, PictureLook> looks_;  // by texture name
  std::unordered_map<const void*, LaidOut> laid_out_;   // by Text widget
};

}  // namespace eng
