#include "platform/desktop/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Program.h"
#include "platform/core/World.h"
#include "platform/desktop/FontAtlas.h"
#include "platform/desktop/TextLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"

namespace eng {

namespace {

const char* const kVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform int u_alpha_only;
out vec4 o_color;
void main() {
  vec4 t = texture(u_texture, v_uv);
  o_color = u_alpha_only != 0 ? vec4(v_color.rgb, v_color.a * t.r) : v_color * t;
}
)";

constexpr std::size_t kMaxBatchQuads = 4096;

GLuint make_texture(GlApi& gl, int width, int height, GLint internal, GLenum format, const void* pixels) {
  GLuint id = 0;
  gl.GenTextures(1, &id);
  gl.BindTexture(GL_TEXTURE_2D, id);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

bool one_colour(const std::vector<std::uint8_t>& rgba, std::size_t bytes) {
  for (std::size_t i = 4; i < bytes; ++i)
    if (rgba[i] != rgba[i % 4]) return false;
  return true;
}

// A slider's filled part reads as a lighter shade of its track.
glm::vec4 lighter(glm::vec4 c, float amount) { return glm::vec4(glm::vec3(c) + (1.0f - glm::vec3(c)) * amount, c.w); }

}  // namespace

UiRenderer::UiRenderer(GlApi& gl, Font& font) : gl_(gl), font_(font) {}

UiRenderer::~UiRenderer() {
  for (auto& [name, t] : textures_)
    if (t.id != 0) gl_.DeleteTextures(1, &t.id);
  if (font_texture_ != 0) gl_.DeleteTextures(1, &font_texture_);
  if (vbo_ != 0) gl_.DeleteBuffers(1, &vbo_);
  if (vao_ != 0) gl_.DeleteVertexArrays(1, &vao_);
}

bool UiRenderer::init(std::string& error) {
  if (!shader_.build(gl_, kVertex, kFragment, error)) return false;
  u_screen_ = shader_.uniform("u_screen");
  u_alpha_only_ = shader_.uniform("u_alpha_only");
  u_texture_ = shader_.uniform("u_texture");
  gl_.GenVertexArrays(1, &vao_);
  gl_.GenBuffers(1, &vbo_);
  gl_.BindVertexArray(vao_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl_.EnableVertexAttribArray(0);
  gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, position)));
  gl_.EnableVertexAttribArray(1);
  gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  gl_.EnableVertexAttribArray(2);
  gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, color)));
  gl_.BindVertexArray(0);
  vertices_.reserve(kMaxBatchQuads * 6);
  return true;
}

void UiRenderer::draw(World& world, glm::vec2 screen, const std::vector<ScreenOverlay*>& overlays) {
  screen_ = glm::max(screen, glm::vec2(1.0f));
  quads_ = 0;
  batches_ = 0;
  gl_.Disable(GL_DEPTH_TEST);
  gl_.Disable(GL_CULL_FACE);
  gl_.Enable(GL_BLEND);
  // Colour blends over; the window's alpha stays opaque so screenshots are too.
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  shader_.use();
  gl_.Uniform2f(u_screen_, screen_.x, screen_.y);
  gl_.Uniform1i(u_texture_, 0);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindVertexArray(vao_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
  bound_ = 0;

  Program& program = world.program();
  for (const UiElement& e : UiEvents::of(program).elements(world)) draw_widget(*e.object, e.rect);
  for (const GuiDraw& d : Gui::draw_list(program)) picture(flip_y(d.rect, screen_.y), d.texture, glm::vec4(1.0f));
  for (ScreenOverlay* o : overlays) o->draw(*this);
  flush();
  gl_.BindVertexArray(0);
}

void UiRenderer::draw_widget(SceneObject& object, const Rect& rect) {
  const Image* image = object.get_component<Image>();
  const Slider* slider = object.get_component<Slider>();
  const Text* label = object.get_component<Text>();
  if (image != nullptr && image->enabled()) {
    glm::vec4 tint = image->color;
    if (const Button* b = object.get_component<Button>(); b != nullptr && b->enabled()) tint *= b->current_color();
    const Rect shown = image->filled_rect(rect);
    if (tint.w > 0.0f && shown.width > 0.0f && shown.height > 0.0f) {
      // The picture is cut, not squeezed: the fill shows that part of it.
      const auto frac = [&](glm::vec2 p) {
        return glm::vec2(rect.width > 0 ? (p.x - rect.x) / rect.width : 0.0f,
                         rect.height > 0 ? 1.0f - (p.y - rect.y) / rect.height : 0.0f);
      };
      const glm::vec2 a = frac(shown.min()), b = frac(shown.max());
      if (const GpuTexture* t = image->sprite.valid() ? &texture_of(image->sprite) : nullptr; t != nullptr && !t->plain) {
        bind(t->id, false);
        quad(shown, a, b, tint);
      } else {
        fill(shown, t != nullptr ? tint * t->colour : tint);
      }
    }
  }
  if (slider != nullptr && slider->enabled()) {
    const glm::vec4 track = image != nullptr && image->enabled() ? image->color : glm::vec4(0.3f, 0.3f, 0.35f, 1.0f);
    const float t = slider->normalized_value();
    const float inset = std::min(4.0f, rect.height * 0.15f);
    const Rect inner{rect.x + inset, rect.y + inset, std::max(0.0f, rect.width - 2 * inset),
                     std::max(0.0f, rect.height - 2 * inset)};
    fill(Rect{inner.x, inner.y, inner.width * t, inner.height}, lighter(track, 0.55f));
    if (slider->interactable) {
      const float w = std::max(12.0f, rect.height * 0.5f);
      const float x = inner.x + inner.width * t - w * 0.5f;
      fill(Rect{x, rect.y - rect.height * 0.2f, w, rect.height * 1.4f}, glm::vec4(0.95f, 0.95f, 0.97f, 1.0f));
    }
  }
  if (label != nullptr && label->enabled() && !label->text.empty() && label->color.w > 0.0f)
    text(rect, label->text, label->fontSize, label->color, label->alignment);
}

void UiRenderer::fill(const Rect& rect, glm::vec4 color) {
  // From the font bitmap's white block: rectangles and text share one texture and one batch.
  bind(font_texture(), true);
  const glm::vec2 white = font_.white_uv();
  quad(rect, white, white, color);
}

void UiRenderer::picture(const Rect& rect, const Texture& texture, glm::vec4 tint) {
  if (!texture.valid()) return;
  const GpuTexture& t = texture_of(texture);
  if (t.plain) {
    fill(rect, tint * t.colour);
    return;
  }
  bind(t.id, false);
  quad(rect, glm::vec2(0.0f, 1.0f), glm::vec2(1.0f, 0.0f), tint);
}

void UiRenderer::text(const Rect& rect, std::string_view s, int font_size, glm::vec4 color, TextAlignment alignment) {
  if (font_size <= 0) return;
  const FontAtlas& atlas = font_.atlas(font_size);
  const TextBlock block = layout_text(s, atlas, rect, alignment);
  if (block.glyphs.empty()) return;
  bind(font_texture(), true);
  // layout uses y-up rectangles with the atlas' top row at uv_min.y.
  for (const TextGlyph& g : block.glyphs) quad(g.rect, glm::vec2(g.uv_min.x, g.uv_max.y), glm::vec2(g.uv_max.x, g.uv_min.y), color);
}

// uv_min is the texture coordinate at the rectangle's bottom-left corner, uv_max at its top-right.
void UiRenderer::quad(const Rect& r, glm::vec2 uv_min, glm::vec2 uv_max, glm::vec4 color) {
  if (vertices_.size() + 6 > kMaxBatchQuads * 6) flush();
  const Vertex bl{{r.x, r.y}, uv_min, color};
  const Vertex br{{r.x + r.width, r.y}, {uv_max.x, uv_min.y}, color};
  const Vertex tr{{r.x + r.width, r.y + r.height}, uv_max, color};
  const Vertex tl{{r.x, r.y + r.height}, {uv_min.x, uv_max.y}, color};
  vertices_.insert(vertices_.end(), {bl, br, tr, bl, tr, tl});
  ++quads_;
}

void UiRenderer::bind(GLuint texture, bool alpha_only) {
  if (texture == bound_ && alpha_only == alpha_only_) return;
  flush();
  bound_ = texture;
  alpha_only_ = alpha_only;
}

void UiRenderer::flush() {
  if (vertices_.empty()) return;
  gl_.BindTexture(GL_TEXTURE_2D, bound_);
  gl_.Uniform1i(u_alpha_only_, alpha_only_ ? 1 : 0);
  // Orphan the buffer each batch so the driver need not wait for the last draw.
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
  gl_.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  vertices_.clear();
  ++batches_;
}

const UiRenderer::GpuTexture& UiRenderer::texture_of(const Texture& texture) {
  auto it = textures_.find(texture.name());
  if (it != textures_.end()) return it->second;
  const std::vector<std::uint8_t>& px = texture.pixels();
  GpuTexture t;
  const std::size_t n = static_cast<std::size_t>(texture.width()) * static_cast<std::size_t>(texture.height()) * 4;
  if (px.empty() || px.size() < n) {
    // A picture that no longer decodes is drawn as its tint (Texture logged why, once).
    t.plain = true;
  } else if (one_colour(px, n)) {
    // One colour all over (the designers' "white"): drawn as a tinted rectangle, in the same batch
    // as the text around it.
    t.plain = true;
    t.colour = glm::vec4(px[0], px[1], px[2], px[3]) / 255.0f;
  } else {
    t.id = make_texture(gl_, texture.width(), texture.height(), GL_RGBA8, GL_RGBA, px.data());
  }
  return textures_.emplace(texture.name(), t).first->second;
}

GLuint UiRenderer::font_texture() {
  const FontBitmap& b = font_.bitmap();
  if (font_texture_ != 0 && font_generation_ == b.generation) return font_texture_;
  // New glyphs since the last upload: what was batched so far used the old picture.
  if (font_texture_ != 0 && bound_ == font_texture_) flush();
  if (font_texture_ == 0) {
    font_texture_ = make_texture(gl_, b.width, b.height, GL_R8, GL_RED, b.alpha.data());
  } else {
    gl_.BindTexture(GL_TEXTURE_2D, font_texture_);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, b.width, b.height, GL_RED, GL_UNSIGNED_BYTE, b.alpha.data());
  }
  font_generation_ = b.generation;
  return font_texture_;
}

}  // namespace eng
