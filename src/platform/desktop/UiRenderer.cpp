/*
 * Paints a frame's widgets in one pass of blended, textured triangles. init builds the shader and
 * the vertex layout and must succeed before draw. Each draw lets list_ lay out the quads,
 * refreshes the font bitmap's texture if it changed, uploads all vertices at once and issues one
 * call per batch that is still visible. Textures are made on first use and kept by name until the
 * destructor, so a steady menu uploads only its vertices.
 */
#include "platform/desktop/UiRenderer.h"

#include <algorithm>
#include <cstddef>

#include "platform/desktop/FontAtlas.h"

namespace eng {

namespace {

// Pixels become clip coordinates here: on a screen 1280 wide, x 0 gives -1, 640 gives 0 and 1280
// gives 1. Both have their origin at the bottom left, so y needs no flip. The locations are
// repeated as plain numbers in init.
const char* const kVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_local;
layout(location = 4) in vec4 a_box;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_local;
out vec4 v_box;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_local = a_local;
  v_box = a_box;
  gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A quad with a box is cut to a rounded rectangle: the signed distance to its edge decides the
// coverage, over one pixel (a crisp edge) or over the box's softness (a shadow).
const char* const kFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in vec2 v_local;
in vec4 v_box;
uniform sampler2D u_texture;
uniform int u_alpha_only;
out vec4 o_color;
void main() {
  if (v_uv.x < 0.0) {
    o_color = v_color;
  } else {
    vec4 t = texture(u_texture, v_uv);
    o_color = u_alpha_only != 0 ? vec4(v_color.rgb, v_color.a * t.r) : v_color * t;
  }
  if (v_box.x > 0.0) {
    vec2 q = abs(v_local) - v_box.xy + vec2(v_box.z);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - v_box.z;
    o_color.a *= clamp(0.5 - d / max(v_box.w, 1.0), 0.0, 1.0);
  }
}
)";

GLuint make_texture(GlApi& gl, int width, int height, GLint internal, GLenum format, const void* pixels) {
  GLuint id = 0;
  gl.GenTextures(1, &id);
  gl.BindTexture(GL_TEXTURE_2D, id);
  // Rows are tightly packed. With GL's default alignment of 4, a one-byte-per-pixel row of 510
  // would be read as 512 and the image would shear.
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl.TexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
  // GL's default minifying filter expects mipmaps; with only level 0 uploaded the texture would be
  // incomplete and sample as black.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

// Records into the bound vertex array and takes the data from the bound GL_ARRAY_BUFFER, so both
// must be bound first; the offset is in bytes within one UiVertex.
void attribute(GlApi& gl, GLuint index, GLint size, std::size_t offset) {
  gl.EnableVertexAttribArray(index);
  gl.VertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(offset));
}

}  // namespace

// The list and the renderer share one Font, so the glyph coordinates in the vertices refer to the
// same bitmap that font_texture uploads.
UiRenderer::UiRenderer(GlApi& gl, Font& font) : gl_(gl), font_(font), list_(font) {}

// The GL context must still be current here. A name of 0 means the object was never made, as after
// a failed init.
UiRenderer::~UiRenderer() {
  for (auto& [name, id] : textures_)
    if (id != 0) gl_.DeleteTextures(1, &id);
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
  // Index and component count must match both the layout locations in kVertex and the fields of
  // UiVertex; change all three together.
  attribute(gl_, 0, 2, offsetof(UiVertex, position));
  attribute(gl_, 1, 2, offsetof(UiVertex, uv));
  attribute(gl_, 2, 4, offsetof(UiVertex, color));
  attribute(gl_, 3, 2, offsetof(UiVertex, local));
  attribute(gl_, 4, 4, offsetof(UiVertex, box));
  gl_.BindVertexArray(0);
  return true;
}

void UiRenderer::draw(World& world, glm::vec2 screen, const std::vector<ScreenOverlay*>& overlays) {
  list_.build(world, screen, overlays);
  batches_ = 0;
  const std::vector<UiVertex>& v = list_.vertices();
  if (v.empty()) return;
  const GLuint font = font_texture();  // after the build: it may have packed new sizes
  const std::uint32_t from = list_.first_drawn();
  if (from > 0) {
    const glm::vec4 c = list_.cover_colour();
    // Alpha 1 matches the cover, which is picked only when opaque, and the blending below never
    // changes the window's alpha afterwards.
    gl_.ClearColor(c.x, c.y, c.z, 1.0f);
    gl_.Clear(GL_COLOR_BUFFER_BIT);
  }
  // Order in the list alone decides what lies on top, so depth must not reject later quads. These
  // settings stay in force after draw returns.
  gl_.Disable(GL_DEPTH_TEST);
  gl_.Disable(GL_CULL_FACE);
  gl_.Enable(GL_BLEND);
  // Colour blends over; the window's alpha stays opaque so screenshots are too.
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  shader_.use();
  const glm::vec2 s = list_.screen_size();
  gl_.Uniform2f(u_screen_, s.x, s.y);
  gl_.Uniform1i(u_texture_, 0);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindVertexArray(vao_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
  // One upload for the frame; orphaning the buffer spares the driver waiting on the last one.
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(UiVertex)), v.data(), GL_STREAM_DRAW);
  for (const UiBatch& b : list_.batches()) {
    // Skips what the cover hides. With a cover as the third quad, from is 18: a batch of vertices
    // 0 to 11 is dropped, and one of 12 to 29 draws 12 vertices starting at 18. If the cover is
    // the last quad, nothing is drawn and the clear is the whole picture.
    const std::uint32_t first = std::max(b.first, from);
    if (b.first + b.count <= first) continue;
    gl_.BindTexture(GL_TEXTURE_2D, b.picture.valid() ? texture_of(b.picture) : font);
    gl_.Uniform1i(u_alpha_only_, b.alpha_only ? 1 : 0);
    gl_.DrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(b.first + b.count - first));
    ++batches_;
  }
  gl_.BindVertexArray(0);
}

// A picture is uploaded on first use and later found by name alone. Only pictures that look_of
// found not plain get here, so the pixels hold at least width * height * 4 bytes.
GLuint UiRenderer::texture_of(const Texture& texture) {
  auto it = textures_.find(texture.name());
  if (it != textures_.end()) return it->second;
  const GLuint id = make_texture(gl_, texture.width(), texture.height(), GL_RGBA8, GL_RGBA, texture.pixels().data());
  return textures_.emplace(texture.name(), id).first->second;
}

// The generation tells whether the bitmap changed since the last upload. The storage of the first
// call is refilled whole, which relies on the bitmap keeping its size.
GLuint UiRenderer::font_texture() {
  const FontBitmap& b = font_.bitmap();
  if (font_texture_ != 0 && font_generation_ == b.generation) return font_texture_;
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
