#pragma once
// Draws the widgets as the player sees them (in the widgets' draw order, see ui/UiEvents.h), then
// the immediate-mode GUI draw list (crosshair), then the screen overlays. Everything is a quad
// batched per texture: plain colours and text both sample the font bitmap (its white block for
// colours), so only pictures start new batches.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/desktop/GlApi.h"
#include "platform/desktop/GlShader.h"
#include "platform/desktop/ScreenOverlay.h"

namespace eng {

class Font;
class SceneObject;
class Program;
class World;

class UiRenderer final : public UiPainter {
 public:
  UiRenderer(GlApi& gl, Font& font);
  ~UiRenderer() override;
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  [[nodiscard]] bool init(std::string& error);
  // `screen` is the widgets' screen size; the viewport must have been set to match it.
  void draw(World& world, glm::vec2 screen, const std::vector<ScreenOverlay*>& overlays);

  [[nodiscard]] glm::vec2 screen_size() const override { return screen_; }
  void fill(const Rect& rect, glm::vec4 color) override;
  void picture(const Rect& rect, const Texture& texture, glm::vec4 tint) override;
  void text(const Rect& rect, std::string_view text, int font_size, glm::vec4 color,
            TextAlignment alignment) override;

  [[nodiscard]] int quads_last_frame() const noexcept { return quads_; }
  [[nodiscard]] int batches_last_frame() const noexcept { return batches_; }

 private:
  struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
  };

  struct GpuTexture {
    GLuint id = 0;
    bool plain = false;  // one colour all over: drawn as a fill of `colour`
    glm::vec4 colour{1.0f};
  };

  void draw_widget(SceneObject& object, const Rect& rect);
  void quad(const Rect& rect, glm::vec2 uv_min, glm::vec2 uv_max, glm::vec4 color);
  void bind(GLuint texture, bool alpha_only);
  void flush();
  [[nodiscard]] const GpuTexture& texture_of(const Texture& texture);
  [[nodiscard]] GLuint font_texture();

  GlApi& gl_;
  Font& font_;
  GlShader shader_;
  GLint u_screen_ = -1, u_alpha_only_ = -1, u_texture_ = -1;
  GLuint vao_ = 0, vbo_ = 0;
  std::vector<Vertex> vertices_;
  GLuint bound_ = 0;
  bool alpha_only_ = false;
  glm::vec2 screen_{1.0f};
  std::unordered_map<std::string, GpuTexture> textures_;  // by texture name
  GLuint font_texture_ = 0;
  std::uint64_t font_generation_ = 0;
  int quads_ = 0;
  int batches_ = 0;
};

}  // namespace eng
