#pragma once
// Draws a frame's widgets with GL: the draw list (UiDrawList.h) builds the quads on the CPU, this
// uploads them and the font bitmap and draws one batch per texture run.
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/desktop/GlApi.h"
#include "platform/desktop/GlShader.h"
#include "platform/desktop/ScreenOverlay.h"
#include "platform/desktop/UiDrawList.h"

namespace eng {

class Font;
class World;

class UiRenderer final {
 public:
  UiRenderer(GlApi& gl, Font& font);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  [[nodiscard]] bool init(std::string& error);
  // `screen` is the widgets' screen size; the viewport must have been set to match it.
  void draw(World& world, glm::vec2 screen, const std::vector<ScreenOverlay*>& overlays);

  [[nodiscard]] int quads_last_frame() const noexcept { return list_.quads(); }
  [[nodiscard]] int batches_last_frame() const noexcept { return batches_; }

 private:
  [[nodiscard]] GLuint texture_of(const Texture& texture);
  [[nodiscard]] GLuint font_texture();

  GlApi& gl_;
  Font& font_;
  UiDrawList list_;
  GlShader shader_;
  GLint u_screen_ = -1, u_alpha_only_ = -1, u_texture_ = -1;
  GLuint vao_ = 0, vbo_ = 0;
  std::unordered_map<std::string, GLuint> textures_;  // by texture name
  GLuint font_texture_ = 0;
  std::uint64_t font_generation_ = 0;
  int batches_ = 0;
};

}  // namespace eng
