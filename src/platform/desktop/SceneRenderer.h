#pragma once
// Draws the 3D world: every active, enabled MeshVisual seen through the live camera (highest
// depth), lit by one fixed sun and an ambient term; then the particles of every live
// ParticleEmitter as camera-facing discs, translucent ones sorted back to front over the opaque
// world (depth tested, not written), additive ones last; then the overlay meshes over all of it,
// with the depth buffer cleared where they may fall. Flat colours only: a grey-box house must read
// at a glance, so faces are told apart by how they face the light. Meshes outside the view are left
// out before they are batched. Objects are gathered per mesh
// and drawn instanced (one draw call per mesh kind), since per-call cost dominates on phones and
// on software GL alike.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/desktop/GlApi.h"
#include "platform/desktop/GlShader.h"
#include "platform/render/ParticleDrawList.h"

namespace eng {

class Camera;
class MeshVisual;
class PointLight;
class Program;
class SceneObject;
class World;

class SceneRenderer {
 public:
  explicit SceneRenderer(GlApi& gl);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // False and why if the shaders do not build on this context.
  [[nodiscard]] bool init(std::string& error);
  // Clears the frame and draws the meshes; `viewport` in drawable pixels. Without a live camera
  // only the clear colour shows (menus cover it with their panels).
  void draw(World& world, glm::ivec2 viewport);
  [[nodiscard]] int drawn_last_frame() const noexcept { return drawn_; }
  [[nodiscard]] int particles_last_frame() const noexcept { return particles_drawn_; }
  // What a frame asks of GL, for the front-end's closing line and benchmarks: calls that draw,
  // state changes (program, vertex array, winding, depth writes, blending, buffer uploads) and
  // vertices sent (indices times instances).
  struct Work {
    long draw_calls = 0;
    long state_changes = 0;
    long vertices = 0;
  };
  [[nodiscard]] const Work& work_last_frame() const noexcept { return work_; }
  // Sums over every drawn frame, for per-frame means over a run.
  [[nodiscard]] const Work& work_total() const noexcept { return work_total_; }
  [[nodiscard]] long frames_drawn() const noexcept { return frames_drawn_; }

  // The camera's view (engine frame: +Z forward) as a GL view matrix (-Z forward).
  [[nodiscard]] static glm::mat4 view_matrix(const Camera& camera);
  [[nodiscard]] static glm::mat4 projection_matrix(const Camera& camera, float aspect);

 private:
  struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLuint instances = 0;  // per-object data, refilled every frame
    GLsizei count = 0;
  };
  struct Instance {
    glm::mat4 model;
    glm::vec3 normal[3];  // the normal matrix's columns
    glm::vec4 color;
  };
  static constexpr std::size_t kMeshKinds = 5;  // box, sphere, cylinder, capsule, plane
  void gather(SceneObject& object, const glm::mat4& world);
  // The sun and the lamps nearest the view, as the shader's uniforms.
  void set_lights(Program& program, const glm::vec3& eye);
  void add_mesh(const glm::mat4& world, const MeshVisual& visual);
  [[nodiscard]] GpuMesh& mesh(std::size_t kind);
  void draw_particles(const glm::mat4& view_projection, const Camera& camera);
  void draw_particle_batch(const std::vector<ParticleQuad>& quads);

  GlApi& gl_;
  GlShader shader_;
  GLint u_view_projection_ = -1, u_light_ = -1, u_sun_color_ = -1, u_ambient_ = -1;
  GLint u_lamp_at_ = -1, u_lamp_color_ = -1;
  struct Lamp {
    float reach;  // distance from the view beyond the lamp's range
    const PointLight* light;
  };
  std::vector<Lamp> lamps_;
  std::array<GpuMesh, kMeshKinds> meshes_{};
  // Per mesh kind, objects drawn as they are and those whose scale mirrors them (other winding).
  // Opaque ones carry their distance along the view so each batch goes out nearest first: the
  // depth test then rejects hidden pixels before they are shaded, which a software rasteriser
  // pays for per pixel.
  struct Opaque {
    float depth;
    Instance instance;
  };
  struct DepthKey {
    float depth;
    std::uint32_t index;
  };
  std::vector<DepthKey> order_;
  // Meshes with a colour below full alpha: drawn after the opaque ones, farthest first, without
  // writing depth, so glass, foam and jelly show what lies behind them.
  struct SeeThrough {
    float depth;
    std::size_t batch;  // kind * 2 + mirrored
    Instance instance;
  };
  // The world's meshes, and the overlay ones drawn over it afterwards.
  struct Pass {
    std::array<std::vector<Opaque>, kMeshKinds * 2> batches;
    std::vector<SeeThrough> see_through;
    void clear();
    [[nodiscard]] bool empty() const;
  };
  Pass world_, overlay_;
  // Where the overlay meshes may fall on the screen (normalised device coordinates), or all of it
  // when one reaches the near plane: only there is the depth buffer cleared for them, since a
  // whole-screen clear costs a software rasteriser about as much as the overlay is worth.
  glm::vec2 overlay_min_{0.0f}, overlay_max_{0.0f};
  bool overlay_whole_ = false;
  void grow_overlay_area(const glm::vec3& centre, float radius, float depth);
  void clear_overlay_depth(glm::ivec2 viewport);
  glm::mat4 view_projection_{1.0f};
  glm::vec3 eye_right_{1.0f, 0.0f, 0.0f}, eye_up_{0.0f, 1.0f, 0.0f};
  float near_plane_ = 0.0f;
  std::vector<Instance> run_;
  glm::vec3 eye_{0.0f}, eye_forward_{0.0f, 0.0f, 1.0f};
  // The view's six planes (xyz the inward normal, w the offset): meshes wholly outside are not
  // sent, since a room seen from inside shows a small part of the house.
  std::array<glm::vec4, 6> frustum_{};
  void draw_batch(std::size_t batch, const std::vector<Instance>& instances);
  // Opaque batches nearest first, then the see-through ones blended; leaves blending on.
  void draw_pass(Pass& pass);
  void draw_see_through(std::vector<SeeThrough>& see_through);
  GLenum front_face_ = 0;  // the winding set last, so unchanged ones are not sent again
  int drawn_ = 0;
  Work work_, work_total_;
  long frames_drawn_ = 0;

  GlShader particle_shader_;
  GLint pu_view_projection_ = -1, pu_right_ = -1, pu_up_ = -1;
  GLuint particle_vao_ = 0, particle_quad_ = 0, particle_instances_ = 0;
  ParticleDrawList particles_;
  int particles_drawn_ = 0;
};

}  // namespace eng
