#include "platform/desktop/SceneRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Program.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/desktop/PrimitiveMesh.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace eng {

namespace {

const char* const kVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
uniform mat4 u_mvp;
uniform mat3 u_normal;
out vec3 v_normal;
void main() {
  v_normal = u_normal * a_normal;
  gl_Position = u_mvp * vec4(a_position, 1.0);
}
)";

// Sun plus a sky/ground ambient: walls facing different ways get different shades, so box edges
// read without textures or shadows.
const char* const kFragment = R"(
in vec3 v_normal;
uniform vec4 u_color;
uniform vec3 u_light;
out vec4 o_color;
void main() {
  vec3 n = normalize(v_normal);
  float sun = max(dot(n, u_light), 0.0);
  float sky = 0.34 + 0.14 * (n.y * 0.5 + 0.5);
  o_color = vec4(u_color.rgb * (sky + 0.56 * sun), u_color.a);
}
)";

const char* const kMeshNames[] = {"box", "sphere", "cylinder", "capsule", "plane"};

// Towards the sun: high, from the front-left, so the three visible faces of a box differ.
const glm::vec3 kSun = glm::normalize(glm::vec3(-0.45f, 0.85f, -0.3f));
const glm::vec4 kClear{0.55f, 0.63f, 0.72f, 1.0f};

}  // namespace

SceneRenderer::SceneRenderer(GlApi& gl) : gl_(gl) {}

SceneRenderer::~SceneRenderer() {
  for (GpuMesh& m : meshes_) {
    if (m.vao == 0) continue;
    gl_.DeleteVertexArrays(1, &m.vao);
    gl_.DeleteBuffers(1, &m.vbo);
    gl_.DeleteBuffers(1, &m.ibo);
  }
}

bool SceneRenderer::init(std::string& error) {
  if (!shader_.build(gl_, kVertex, kFragment, error)) return false;
  u_mvp_ = shader_.uniform("u_mvp");
  u_normal_ = shader_.uniform("u_normal");
  u_color_ = shader_.uniform("u_color");
  u_light_ = shader_.uniform("u_light");
  return true;
}

glm::mat4 SceneRenderer::view_matrix(const Camera& camera) {
  const Transform& t = camera.game_object().transform();
  const glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  // The engine looks down +Z, GL down -Z: mirror Z after the inverse.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

glm::mat4 SceneRenderer::projection_matrix(const Camera& camera, float aspect) {
  const float near_clip = std::max(camera.nearClip, 1e-3f);
  const float far_clip = std::max(camera.farClip, near_clip * 2.0f);
  const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
  return glm::perspective(glm::radians(fov), aspect, near_clip, far_clip);
}

const SceneRenderer::GpuMesh& SceneRenderer::mesh(const std::string& name) {
  std::size_t slot = 0;
  for (std::size_t i = 0; i < meshes_.size(); ++i)
    if (name == kMeshNames[i]) slot = i;
  GpuMesh& g = meshes_[slot];
  if (g.vao != 0) return g;
  const PrimitiveMesh m = PrimitiveMesh::make(kMeshNames[slot]);
  gl_.GenVertexArrays(1, &g.vao);
  gl_.GenBuffers(1, &g.vbo);
  gl_.GenBuffers(1, &g.ibo);
  gl_.BindVertexArray(g.vao);
  gl_.BindBuffer(GL_ARRAY_BUFFER, g.vbo);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(MeshVertex)), m.vertices.data(),
                 GL_STATIC_DRAW);
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(std::uint16_t)),
                 m.indices.data(), GL_STATIC_DRAW);
  gl_.EnableVertexAttribArray(0);
  gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  gl_.EnableVertexAttribArray(1);
  gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
  gl_.BindVertexArray(0);
  g.count = static_cast<GLsizei>(m.indices.size());
  return g;
}

void SceneRenderer::draw(World& world, glm::ivec2 viewport) {
  drawn_ = 0;
  gl_.Viewport(0, 0, viewport.x, viewport.y);
  gl_.ClearColor(kClear.x, kClear.y, kClear.z, kClear.w);
  gl_.DepthMask(GL_TRUE);
  gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  Camera* camera = Camera::live(world.program());
  if (camera == nullptr) return;
  const float aspect = static_cast<float>(viewport.x) / static_cast<float>(std::max(viewport.y, 1));
  const glm::mat4 vp = projection_matrix(*camera, aspect) * view_matrix(*camera);

  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthFunc(GL_LEQUAL);
  gl_.Enable(GL_CULL_FACE);
  gl_.CullFace(GL_BACK);
  // The Z mirror in the view turns counter-clockwise faces clockwise on screen.
  gl_.FrontFace(GL_CW);
  mirrored_ = false;
  gl_.Enable(GL_BLEND);
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  shader_.use();
  gl_.Uniform3f(u_light_, kSun.x, kSun.y, kSun.z);

  for (GameObject* root : world.roots_of_active_scene()) draw_object(*root, vp);
  for (GameObject* root : world.keep_alive_roots()) draw_object(*root, vp);

  gl_.BindVertexArray(0);
  gl_.Disable(GL_DEPTH_TEST);
  gl_.Disable(GL_CULL_FACE);
}

void SceneRenderer::draw_object(GameObject& object, const glm::mat4& view_projection) {
  if (!object.active_in_hierarchy()) return;  // nor are its children
  if (const MeshRenderer* r = object.get_component<MeshRenderer>(); r != nullptr && r->enabled()) {
    const glm::mat4 model = object.transform().local_to_world();
    const glm::mat4 mvp = view_projection * model;
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    const GpuMesh& m = mesh(r->mesh);
    // A mirroring scale turns the winding over as well.
    const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
    if (mirrored != mirrored_) {
      gl_.FrontFace(mirrored ? GL_CCW : GL_CW);
      mirrored_ = mirrored;
    }
    gl_.UniformMatrix4fv(u_mvp_, 1, GL_FALSE, glm::value_ptr(mvp));
    gl_.UniformMatrix3fv(u_normal_, 1, GL_FALSE, glm::value_ptr(normal));
    gl_.Uniform4f(u_color_, r->color.x, r->color.y, r->color.z, r->color.w);
    gl_.BindVertexArray(m.vao);
    gl_.DrawElements(GL_TRIANGLES, m.count, GL_UNSIGNED_SHORT, nullptr);
    ++drawn_;
  }
  for (GameObject* child : object.children()) draw_object(*child, view_projection);
}

}  // namespace eng
