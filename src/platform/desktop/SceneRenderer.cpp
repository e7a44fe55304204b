/*
 * Draws one frame of the world through GL: the scene tree is walked once into per-mesh instance
 * lists, and these go out as instanced calls. Setup through init must succeed before draw, which
 * sets the camera and light state, then gathers, culls and sorts. The world's meshes come first,
 * then the particles, then the overlay meshes on a partly cleared depth buffer. The steps hand GL
 * state to each other: blending, depth writes, culling and the bound program are left as the next
 * step expects, so moving one means checking its neighbours. The instance and sort lists are
 * members refilled as the frame goes.
 */
#include "platform/desktop/SceneRenderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/Program.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/desktop/PrimitiveMesh.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshVisual.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/PointLight.h"
#include "platform/render/SunLight.h"

namespace eng {

namespace {

// The locations here are fixed by number and have to match the attribute setup in mesh(). A matrix
// input takes one location per column, which is why i_model fills 2 to 5 and i_normal 6 to 8.
const char* const kVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in mat4 i_model;   // 2..5
layout(location = 6) in mat3 i_normal;  // 6..8
layout(location = 9) in vec4 i_color;
uniform mat4 u_view_projection;
out vec3 v_normal;
out vec4 v_color;
out vec3 v_world;
void main() {
  v_normal = i_normal * a_normal;
  v_color = i_color;
  vec4 world = i_model * vec4(a_position, 1.0);
  v_world = world.xyz;
  gl_Position = u_view_projection * world;
}
)";

// Sun plus a sky/ground ambient: walls facing different ways get different shades, so box edges
// read without textures or shadows. The two lamps nearest the view add a light that fades with
// distance.
const char* const kFragment = R"(
in vec3 v_normal;
in vec4 v_color;
in vec3 v_world;
uniform vec3 u_light;
uniform vec3 u_sun_color;
uniform vec2 u_ambient;
uniform vec4 u_lamp_at[2];     // xyz, range (a lamp not in use has colour 0)
uniform vec3 u_lamp_color[2];  // colour times intensity
out vec4 o_color;
void main() {
  vec3 n = normalize(v_normal);
  vec3 light = vec3(u_ambient.x + u_ambient.y * (n.y * 0.5 + 0.5)) + u_sun_color * max(dot(n, u_light), 0.0);
  // A fixed count: the software renderer runs an unrolled loop far faster than one it must bound.
  for (int i = 0; i < 2; ++i) {
    // The same for every pixel, so the rasteriser skips the whole term for a lamp not in use.
    if (u_lamp_color[i] == vec3(0.0)) continue;
    vec3 to = u_lamp_at[i].xyz - v_world;
    float d = length(to);
    float fade = clamp(1.0 - d / u_lamp_at[i].w, 0.0, 1.0);
    light += u_lamp_color[i] * (fade * fade * (0.35 + 0.65 * max(dot(n, to / max(d, 1e-3)), 0.0)));
  }
  o_color = vec4(v_color.rgb * light, v_color.a);
}
)";

// Particles: a unit quad turned to the camera, a soft round disc in the fragment stage.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 i_center_size;
layout(location = 2) in vec4 i_color;
uniform mat4 u_view_projection;
uniform vec3 u_right;
uniform vec3 u_up;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_corner;
  v_color = i_color;
  vec3 p = i_center_size.xyz + (u_right * a_corner.x + u_up * a_corner.y) * i_center_size.w;
  gl_Position = u_view_projection * vec4(p, 1.0);
}
)";

// The corners lie at 0.5 from the centre on each axis, so r is 1 at the middle of an edge and
// about 1.41 at a corner. The fade reaches zero at r = 1, which makes the quad a disc; halfway
// through it, at r = 0.675, half the alpha is left.
const char* const kParticleFragment = R"(
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
  float r = length(v_uv) * 2.0;
  float a = v_color.a * (1.0 - smoothstep(0.35, 1.0, r));
  if (a <= 0.003) discard;
  o_color = vec4(v_color.rgb, a);
}
)";

// The position in this list is the mesh kind used throughout: it indexes meshes_, kRadius in
// add_mesh and, doubled, the batches. A new mesh needs an entry in each, in the same order, and a
// larger kMeshKinds.
const char* const kMeshNames[] = {"box", "sphere", "cylinder", "capsule", "plane"};

// Towards the sun: high, from the front-left, so the three visible faces of a box differ.
const glm::vec3 kSun = glm::normalize(glm::vec3(-0.45f, 0.85f, -0.3f));
const glm::vec4 kClear{0.55f, 0.63f, 0.72f, 1.0f};

}  // namespace

SceneRenderer::SceneRenderer(GlApi& gl) : gl_(gl) {}

// Deleting needs the GL context and the GlApi still alive. A zero vertex array marks a set that
// was never created: particles before a successful init, or a mesh kind that no frame has drawn.
SceneRenderer::~SceneRenderer() {
  if (particle_vao_ != 0) {
    gl_.DeleteVertexArrays(1, &particle_vao_);
    gl_.DeleteBuffers(1, &particle_quad_);
    gl_.DeleteBuffers(1, &particle_instances_);
  }
  for (GpuMesh& m : meshes_) {
    if (m.vao == 0) continue;
    gl_.DeleteVertexArrays(1, &m.vao);
    gl_.DeleteBuffers(1, &m.vbo);
    gl_.DeleteBuffers(1, &m.ibo);
    gl_.DeleteBuffers(1, &m.instances);
  }
}

// Both shaders are built before any buffer is made, so a failed build returns with no buffers
// behind it. Mesh geometry is not uploaded here but on first use, in mesh().
bool SceneRenderer::init(std::string& error) {
  if (!shader_.build(gl_, kVertex, kFragment, error)) return false;
  u_view_projection_ = shader_.uniform("u_view_projection");
  u_light_ = shader_.uniform("u_light");
  u_sun_color_ = shader_.uniform("u_sun_color");
  u_ambient_ = shader_.uniform("u_ambient");
  u_lamp_at_ = shader_.uniform("u_lamp_at");
  u_lamp_color_ = shader_.uniform("u_lamp_color");
  if (!particle_shader_.build(gl_, kParticleVertex, kParticleFragment, error)) return false;
  pu_view_projection_ = particle_shader_.uniform("u_view_projection");
  pu_right_ = particle_shader_.uniform("u_right");
  pu_up_ = particle_shader_.uniform("u_up");

  // Two triangles forming a square of side 1, six corners without an index buffer;
  // draw_particle_batch relies on that count of six.
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
  gl_.GenVertexArrays(1, &particle_vao_);
  gl_.GenBuffers(1, &particle_quad_);
  gl_.GenBuffers(1, &particle_instances_);
  gl_.BindVertexArray(particle_vao_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, particle_quad_);
  gl_.BufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  gl_.EnableVertexAttribArray(0);
  gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  // VertexAttribPointer records whichever array buffer is bound at that moment, so the instance
  // buffer has to be bound after attribute 0 is set and before attributes 1 and 2.
  gl_.BindBuffer(GL_ARRAY_BUFFER, particle_instances_);
  gl_.EnableVertexAttribArray(1);
  // Four floats are read starting at position, and the shader takes the fourth as the size, so in
  // ParticleQuad the size must directly follow the position. The divisor of 1 below moves on once
  // per particle instead of once per corner.
  gl_.VertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleQuad), reinterpret_cast<const void*>(offsetof(ParticleQuad, position)));
  gl_.VertexAttribDivisor(1, 1);
  gl_.EnableVertexAttribArray(2);
  gl_.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleQuad), reinterpret_cast<const void*>(offsetof(ParticleQuad, color)));
  gl_.VertexAttribDivisor(2, 1);
  gl_.BindVertexArray(0);
  return true;
}

glm::mat4 SceneRenderer::view_matrix(const Camera& camera) {
  const Transform& t = camera.game_object().transform();
  // Built from position and rotation alone, so scaling the camera's own object does not stretch
  // the view. With an unrotated camera at the origin, a point at (0, 0, 5) stays there after the
  // inverse and the mirror makes it (0, 0, -5), in front of a GL eye.
  const glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  // The engine looks down +Z, GL down -Z: mirror Z after the inverse.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

glm::mat4 SceneRenderer::projection_matrix(const Camera& camera, float aspect) {
  // The limits keep the matrix finite whatever the camera holds: near and far both 0 become 0.001
  // and 0.002, and an angle of 0 or 180 degrees becomes 1 or 179. The angle is the vertical one.
  // The near limit is repeated in draw for near_plane_, and the two must stay equal.
  const float near_plane = std::max(camera.nearPlane, 1e-3f);
  const float far_plane = std::max(camera.farPlane, near_plane * 2.0f);
  const float fov = std::clamp(camera.viewAngle, 1.0f, 179.0f);
  return glm::perspective(glm::radians(fov), aspect, near_plane, far_plane);
}

// Uploads a mesh kind the first time it is drawn and returns the stored one afterwards. The
// reference points into a fixed array, so it stays valid while other kinds are created.
SceneRenderer::GpuMesh& SceneRenderer::mesh(std::size_t kind) {
  GpuMesh& g = meshes_[kind];
  if (g.vao != 0) return g;
  const PrimitiveMesh m = PrimitiveMesh::make(kMeshNames[kind]);
  gl_.GenVertexArrays(1, &g.vao);
  gl_.GenBuffers(1, &g.vbo);
  gl_.GenBuffers(1, &g.ibo);
  gl_.GenBuffers(1, &g.instances);
  gl_.BindVertexArray(g.vao);
  gl_.BindBuffer(GL_ARRAY_BUFFER, g.vbo);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(MeshVertex)), m.vertices.data(),
                 GL_STATIC_DRAW);
  // The element buffer binding is stored in the vertex array, so this must happen while g.vao is
  // bound; drawing later needs only the vertex array.
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(std::uint16_t)),
                 m.indices.data(), GL_STATIC_DRAW);
  gl_.EnableVertexAttribArray(0);
  gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  gl_.EnableVertexAttribArray(1);
  gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  gl_.BindBuffer(GL_ARRAY_BUFFER, g.instances);
  auto per_instance = [&](GLuint location, GLint size, std::size_t offset) {
    gl_.EnableVertexAttribArray(location);
    gl_.VertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<const void*>(offset));
    gl_.VertexAttribDivisor(location, 1);
  };
  // Attributes hold at most four floats, so the matrix goes in as four columns, at byte offsets 0,
  // 16, 32 and 48 of Instance for locations 2 to 5. The normal matrix follows as three columns of
  // three floats.
  for (GLuint c = 0; c < 4; ++c) per_instance(2 + c, 4, offsetof(Instance, model) + c * sizeof(glm::vec4));
  for (GLuint c = 0; c < 3; ++c) per_instance(6 + c, 3, offsetof(Instance, normal) + c * sizeof(glm::vec3));
  per_instance(9, 4, offsetof(Instance, color));
  gl_.BindVertexArray(0);
  g.count = static_cast<GLsizei>(m.indices.size());
  return g;
}

void SceneRenderer::draw(World& world, glm::ivec2 viewport) {
  drawn_ = 0;
  work_ = {};
  gl_.Viewport(0, 0, viewport.x, viewport.y);
  gl_.ClearColor(kClear.x, kClear.y, kClear.z, kClear.w);
  // Clear obeys the depth mask, so with depth writes off the depth buffer would keep its old
  // contents.
  gl_.DepthMask(GL_TRUE);
  gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  Camera* camera = Camera::live(world.program());
  if (camera == nullptr) return;
  // A window of height 0 counts as 1 pixel high here, which avoids a division by zero.
  const float aspect = static_cast<float>(viewport.x) / static_cast<float>(std::max(viewport.y, 1));
  const glm::mat4 vp = projection_matrix(*camera, aspect) * view_matrix(*camera);

  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthFunc(GL_LEQUAL);
  gl_.Enable(GL_CULL_FACE);
  gl_.CullFace(GL_BACK);
  // Opaque meshes overwrite: blending would make the rasteriser read back every pixel it covers.
  gl_.Disable(GL_BLEND);
  // Set while blending is still off, for the see-through meshes: draw_pass only switches blending
  // on and does not choose the function.
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  shader_.use();
  // Neither GL_CW nor GL_CCW is 0, so the first batch of the frame always sends its winding,
  // whatever was set in GL meanwhile.
  front_face_ = 0;
  work_.state_changes += 2;
  gl_.UniformMatrix4fv(u_view_projection_, 1, GL_FALSE, glm::value_ptr(vp));
  set_lights(world.program(), camera->game_object().transform().position());

  world_.clear();
  overlay_.clear();
  // Starts inside out, minimum at 1 and maximum at -1, so that it covers nothing until
  // grow_overlay_area widens it.
  overlay_min_ = glm::vec2(1.0f);
  overlay_max_ = glm::vec2(-1.0f);
  overlay_whole_ = false;
  const Transform& eye = camera->game_object().transform();
  particles_.begin(eye.position(), eye.forward());
  eye_ = eye.position();
  eye_forward_ = eye.forward();
  eye_right_ = eye.right();
  eye_up_ = eye.up();
  near_plane_ = std::max(camera->nearPlane, 1e-3f);
  view_projection_ = vp;
  // Planes from the rows of the view-projection (Gribb and Hartmann).
  const glm::mat4 t = glm::transpose(vp);
  // After the transpose, t[i] is row i. Row 3 plus row 0 gives w + x of a point in clip space,
  // which is at least zero to the right of the left edge; the other five work alike. Dividing by
  // the normal's length below turns the result into a distance in world units, comparable with a
  // radius.
  frustum_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  for (glm::vec4& plane : frustum_) plane /= glm::length(glm::vec3(plane));
  for (SceneObject* root : world.roots_of_active_scene()) gather(*root, root->transform().local_to_world());
  for (SceneObject* root : world.keep_alive_roots()) gather(*root, root->transform().local_to_world());
  draw_pass(world_);

  gl_.BindVertexArray(0);
  // Relies on draw_pass having left blending on and on the world's depth still being in place, so
  // that walls hide particles.
  draw_particles(vp, *camera);
  if (!overlay_.empty()) {
    // Nothing drawn so far can hide them; they still hide each other.
    clear_overlay_depth(viewport);
    // Particles switch culling off and use their own program, and draw_pass leaves blending on, so
    // all three are put back. The mesh uniforms need no resending, since GL keeps them with the
    // program.
    gl_.Enable(GL_CULL_FACE);
    gl_.Disable(GL_BLEND);
    shader_.use();
    work_.state_changes += 5;
    draw_pass(overlay_);
    gl_.BindVertexArray(0);
  }
  gl_.Disable(GL_DEPTH_TEST);
  gl_.Disable(GL_CULL_FACE);
  // Frames without a live camera return earlier and are counted neither in the totals nor in
  // frames_drawn_.
  work_total_.draw_calls += work_.draw_calls;
  work_total_.state_changes += work_.state_changes;
  work_total_.vertices += work_.vertices;
  ++frames_drawn_;
}

void SceneRenderer::set_lights(Program& program, const glm::vec3& eye) {
  glm::vec3 sun = kSun, sun_color(0.56f);
  // The first number reaches every face, the second grows with how far it looks up: an underside
  // gets 0.34, a wall 0.41 and a top 0.48. The built-in sun adds up to 0.56 on top. A SunLight in
  // the scene replaces all of these values.
  glm::vec2 ambient(0.34f, 0.14f);
  if (const SunLight* s = SunLight::current(program)) {
    sun = s->towards_sun();
    sun_color = glm::vec3(s->color) * s->intensity;
    ambient = {s->ambient, s->skyAmbient};
  }
  // Uniform calls act on the program in use, so shader_ must be current when this function runs.
  gl_.Uniform3f(u_light_, sun.x, sun.y, sun.z);
  gl_.Uniform3f(u_sun_color_, sun_color.x, sun_color.y, sun_color.z);
  gl_.Uniform2f(u_ambient_, ambient.x, ambient.y);
  // The lamps nearest the view (by how far it stands outside their reach) light this frame.
  lamps_.clear();
  for (const PointLight* l : PointLight::all(program)) {
    const glm::vec3 at = l->game_object().transform().position();
    // A lamp of range 10 at 12 units scores 2 and beats one of range 3 at 6 units, which scores 3.
    // The score is negative when the eye stands within the range.
    lamps_.push_back({glm::distance(at, eye) - l->range, l});
  }
  const std::size_t n = std::min<std::size_t>(lamps_.size(), PointLight::kMaxLit);
  std::partial_sort(lamps_.begin(), lamps_.begin() + static_cast<std::ptrdiff_t>(n), lamps_.end(),
                    [](const Lamp& a, const Lamp& b) { return a.reach < b.reach; });
  // Slots without a lamp stay zero, and a zero colour is what makes the shader skip them.
  std::array<glm::vec4, PointLight::kMaxLit> at{};
  std::array<glm::vec3, PointLight::kMaxLit> color{};
  for (std::size_t i = 0; i < n; ++i) {
    const PointLight& l = *lamps_[i].light;
    // The shader divides by the range, so it is kept above zero.
    at[i] = glm::vec4(l.game_object().transform().position(), std::max(l.range, 0.01f));
    color[i] = glm::vec3(l.color) * l.intensity;
  }
  // All kMaxLit slots are sent each time; the array sizes and the loop count in kFragment have to
  // agree with that constant.
  gl_.Uniform4fv(u_lamp_at_, PointLight::kMaxLit, glm::value_ptr(at[0]));
  gl_.Uniform3fv(u_lamp_color_, PointLight::kMaxLit, glm::value_ptr(color[0]));
}

// The batch number is the mesh kind times two, plus one for mirrored instances: 3 is a mirrored
// sphere. Instances are drawn in the order given, which both callers have already sorted.
void SceneRenderer::draw_batch(std::size_t batch, const std::vector<Instance>& instances) {
  if (instances.empty()) return;
  // The Z mirror in the view turns counter-clockwise faces clockwise on screen; a mirroring
  // scale turns them back.
  const GLenum front = batch % 2 == 0 ? GL_CW : GL_CCW;
  if (front != front_face_) {
    gl_.FrontFace(front);
    front_face_ = front;
    ++work_.state_changes;
  }
  GpuMesh& m = mesh(batch / 2);
  gl_.BindBuffer(GL_ARRAY_BUFFER, m.instances);
  // Replaces the whole buffer, so a mesh kind can be drawn several times in a frame with different
  // instances; calls already issued keep the data they were given.
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
                 GL_STREAM_DRAW);
  gl_.BindVertexArray(m.vao);
  gl_.DrawElementsInstanced(GL_TRIANGLES, m.count, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(instances.size()));
  drawn_ += static_cast<int>(instances.size());
  work_.state_changes += 2;  // the upload and the vertex array
  ++work_.draw_calls;
  work_.vertices += static_cast<long>(m.count) * static_cast<long>(instances.size());
}

void SceneRenderer::grow_overlay_area(const glm::vec3& centre, float radius, float depth) {
  // At or behind the eye, w would be zero or negative and the division below meaningless, so a
  // sphere touching the near plane claims the whole screen instead.
  if (depth - radius <= near_plane_) {
    overlay_whole_ = true;
    return;
  }
  // The corners of a cube square to the view around the mesh's bounding sphere: all in front of
  // the eye, so the rectangle they span on the screen holds the sphere's outline.
  for (int i = 0; i < 8; ++i) {
    // The three bits of i choose the signs along right, up and forward: i = 5 is right, down and
    // far.
    const glm::vec3 corner = centre + radius * ((i & 1 ? 1.0f : -1.0f) * eye_right_ + (i & 2 ? 1.0f : -1.0f) * eye_up_ +
                                                (i & 4 ? 1.0f : -1.0f) * eye_forward_);
    const glm::vec4 clip = view_projection_ * glm::vec4(corner, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    overlay_min_ = glm::min(overlay_min_, ndc);
    overlay_max_ = glm::max(overlay_max_, ndc);
  }
}

void SceneRenderer::clear_overlay_depth(glm::ivec2 viewport) {
  if (overlay_whole_) {
    gl_.Clear(GL_DEPTH_BUFFER_BIT);
    return;
  }
  const glm::vec2 size(viewport);
  // Maps -1..1 to pixels, rounds outwards and adds a pixel of margin. On a screen 800 wide,
  // -0.5..0.5 becomes 200..600 and then 199..601. Clamping keeps the box on the screen.
  const glm::ivec2 low = glm::clamp(glm::ivec2(glm::floor((overlay_min_ * 0.5f + 0.5f) * size)) - 1, glm::ivec2(0), viewport);
  const glm::ivec2 high = glm::clamp(glm::ivec2(glm::ceil((overlay_max_ * 0.5f + 0.5f) * size)) + 1, glm::ivec2(0), viewport);
  if (high.x <= low.x || high.y <= low.y) return;
  // The scissor box limits Clear as well as drawing. It is switched off again at once, or later
  // drawing would be cut to this box.
  gl_.Enable(GL_SCISSOR_TEST);
  gl_.Scissor(low.x, low.y, high.x - low.x, high.y - low.y);
  gl_.Clear(GL_DEPTH_BUFFER_BIT);
  gl_.Disable(GL_SCISSOR_TEST);
}

void SceneRenderer::Pass::clear() {
  // Emptying a vector keeps its memory, so after the first frames the lists seldom need to
  // allocate.
  for (auto& b : batches) b.clear();
  see_through.clear();
}

bool SceneRenderer::Pass::empty() const {
  return see_through.empty() && std::all_of(batches.begin(), batches.end(), [](const auto& b) { return b.empty(); });
}

void SceneRenderer::draw_pass(Pass& pass) {
  // Depth order holds within a batch only; between batches the depth test settles what is visible.
  for (std::size_t i = 0; i < pass.batches.size(); ++i) {
    const std::vector<Opaque>& b = pass.batches[i];
    if (b.empty()) continue;
    // Small keys sort faster than the instances; the index breaks ties the same way each frame.
    order_.clear();
    for (std::size_t k = 0; k < b.size(); ++k) order_.push_back({b[k].depth, static_cast<std::uint32_t>(k)});
    std::sort(order_.begin(), order_.end(), [](const DepthKey& x, const DepthKey& y) {
      return x.depth < y.depth || (x.depth == y.depth && x.index < y.index);
    });
    run_.clear();
    for (const DepthKey& key : order_) run_.push_back(b[key.index].instance);
    draw_batch(i, run_);
  }
  // Switched on even when nothing is see-through, because the particles drawn after the world pass
  // count on it.
  gl_.Enable(GL_BLEND);
  ++work_.state_changes;
  draw_see_through(pass.see_through);
}

void SceneRenderer::draw_see_through(std::vector<SeeThrough>& see_through) {
  if (see_through.empty()) return;
  // Sorted by the depth of each mesh's centre, the reverse of the opaque order, since blending
  // needs what lies behind to be drawn first.
  std::sort(see_through.begin(), see_through.end(), [](const SeeThrough& a, const SeeThrough& b) { return a.depth > b.depth; });
  gl_.DepthMask(GL_FALSE);
  ++work_.state_changes;
  // Neighbours in the order that share a mesh go in one call.
  for (std::size_t i = 0; i < see_through.size();) {
    // Only neighbours are merged, so the order from far to near survives: batches 0, 0, 4, 0 take
    // three calls, not two.
    run_.clear();
    const std::size_t batch = see_through[i].batch;
    for (; i < see_through.size() && see_through[i].batch == batch; ++i) run_.push_back(see_through[i].instance);
    draw_batch(batch, run_);
  }
  // Must be restored, as both the overlay's depth clear and its opaque meshes need depth writes.
  gl_.DepthMask(GL_TRUE);
  see_through.clear();
}

void SceneRenderer::draw_particle_batch(const std::vector<ParticleQuad>& quads) {
  if (quads.empty()) return;
  // Expects draw_particles to have bound the particle program, its vertex array and the blend
  // function.
  gl_.BindBuffer(GL_ARRAY_BUFFER, particle_instances_);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(ParticleQuad)), quads.data(), GL_STREAM_DRAW);
  gl_.DrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(quads.size()));
  particles_drawn_ += static_cast<int>(quads.size());
  ++work_.draw_calls;
  ++work_.state_changes;
  work_.vertices += 6L * static_cast<long>(quads.size());
}

void SceneRenderer::draw_particles(const glm::mat4& view_projection, const Camera& camera) {
  particles_drawn_ = 0;
  // The lists are complete only after every emitter has been gathered, so finish comes here,
  // before they are read.
  particles_.finish();
  if (particles_.blended().empty() && particles_.added().empty()) return;
  const Transform& t = camera.game_object().transform();
  const glm::vec3 right = t.right();
  const glm::vec3 up = t.up();
  particle_shader_.use();
  gl_.UniformMatrix4fv(pu_view_projection_, 1, GL_FALSE, glm::value_ptr(view_projection));
  gl_.Uniform3f(pu_right_, right.x, right.y, right.z);
  gl_.Uniform3f(pu_up_, up.x, up.y, up.z);
  gl_.Disable(GL_CULL_FACE);
  gl_.DepthMask(GL_FALSE);  // particles hide behind walls but not behind each other
  gl_.BindVertexArray(particle_vao_);
  work_.state_changes += 4;
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  draw_particle_batch(particles_.blended());
  // Additive: colour times alpha is added to what is there, and the target's own alpha is left
  // unchanged. The ordinary function is put back below for see-through overlay meshes.
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  draw_particle_batch(particles_.added());
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl_.BindVertexArray(0);
  gl_.DepthMask(GL_TRUE);
}

// The world matrix comes down the walk (the same product Transform::local_to_world forms), so
// deep rooms do not rebuild their ancestors' matrices once per descendant.
void SceneRenderer::gather(SceneObject& object, const glm::mat4& world) {
  if (!object.active_in_hierarchy()) return;  // nor are its children
  // A disabled visual or emitter is skipped by itself; the walk still goes on to the object's
  // children.
  if (const MeshVisual* r = object.get_component<MeshVisual>(); r != nullptr && r->enabled()) add_mesh(world, *r);
  if (const ParticleEmitter* e = object.get_component<ParticleEmitter>(); e != nullptr && e->enabled()) particles_.add(*e);
  for (SceneObject* child : object.children()) gather(*child, world * child->transform().local_matrix());
}

void SceneRenderer::add_mesh(const glm::mat4& world, const MeshVisual& visual) {
  std::size_t kind = 0;  // unknown names draw as a box
  for (std::size_t k = 0; k < kMeshKinds; ++k)
    if (visual.mesh == kMeshNames[k]) kind = k;
  Instance in;
  in.model = world;
  const glm::mat3 linear(in.model);
  // Bounding spheres of the unit meshes: box, sphere, cylinder, capsule, plane.
  static constexpr float kRadius[kMeshKinds] = {0.8661f, 0.5f, 1.1181f, 1.0f, 7.0711f};
  // The longest column is the largest stretch along an axis. A box scaled (2, 1, 1) gets a radius
  // of 0.8661 * 2 = 1.7322, more than its true 1.22, so the test errs towards drawing.
  const float scale = std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
  const glm::vec3 centre(in.model[3]);
  const float radius = kRadius[kind] * scale;
  // Being wholly behind one plane is enough to drop the mesh. Doing this first spares unseen
  // meshes the inverse below, and keeps culled overlay meshes from widening the area to clear.
  for (const glm::vec4& plane : frustum_)
    if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return;
  // The inverse transpose keeps normals at right angles to their faces under uneven scales; the
  // length is put right by the normalize in the fragment shader.
  const glm::mat3 normal = glm::transpose(glm::inverse(linear));
  in.normal[0] = normal[0];
  in.normal[1] = normal[1];
  in.normal[2] = normal[2];
  in.color = visual.color;
  // A negative determinant means an odd number of mirrored axes: scale (-1, 1, 1) goes to the odd
  // batch, while (-1, -1, 1) is just a turn and stays in the even one.
  const std::size_t batch = kind * 2 + (glm::determinant(linear) < 0.0f ? 1 : 0);
  // Measured along the view direction to the mesh's centre, not as a straight-line distance.
  const float depth = glm::dot(centre - eye_, eye_forward_);
  if (visual.overlay) grow_overlay_area(centre, radius, depth);
  Pass& pass = visual.overlay ? overlay_ : world_;
  // Alpha of 0.999 and up counts as opaque, and zero or less is not drawn at all.
  if (in.color.w >= 0.999f) pass.batches[batch].push_back({depth, in});
  else if (in.color.w > 0.0f) pass.see_through.push_back({depth, batch, in});
}

}  // namespace eng
