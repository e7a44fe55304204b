#pragma once
// Draws the 3D world: every active, enabled MeshRenderer seen through the live camera (highest
// depth), lit by one fixed sun and an ambient term. Flat colours only: a grey-box house must read
// at a glance, so faces are told apart by how they face the light.
#include <array>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/desktop/GlApi.h"
#include "platform/desktop/GlShader.h"

namespace eng {

class Camera;
class GameObject;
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

  // The camera's view (engine frame: +Z forward) as a GL view matrix (-Z forward).
  [[nodiscard]] static glm::mat4 view_matrix(const Camera& camera);
  [[nodiscard]] static glm::mat4 projection_matrix(const Camera& camera, float aspect);

 private:
  struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLsizei count = 0;
  };
  void draw_object(GameObject& object, const glm::mat4& view_projection);
  [[nodiscard]] const GpuMesh& mesh(const std::string& name);

  GlApi& gl_;
  GlShader shader_;
  GLint u_mvp_ = -1, u_normal_ = -1, u_color_ = -1, u_light_ = -1;
  std::array<GpuMesh, 5> meshes_{};  // box, sphere, cylinder, capsule, plane
  int drawn_ = 0;
  bool mirrored_ = false;
};

}  // namespace eng
