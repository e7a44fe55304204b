#pragma once
// The built-in meshes a MeshVisual names, as triangles in object space. Sizes follow the usual
// grey-box conventions so that a scale reads as metres:
//   box       1 x 1 x 1, centred
//   sphere    diameter 1, centred
//   cylinder  diameter 1, height 2 (y -1..1), capped
//   capsule   diameter 1, height 2 overall (hemispheres of radius 0.5 on a 1 m tube)
//   plane     10 x 10 on the XZ plane, facing +Y (one-sided)
// Triangles wind counter-clockwise seen from outside in a right-handed frame (the renderer flips
// for the engine's +Z-forward convention).
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
};

struct PrimitiveMesh {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;  // triangles

  // Unknown names give the box (MeshVisual already reported them).
  [[nodiscard]] static PrimitiveMesh make(const std::string& name);
  [[nodiscard]] static PrimitiveMesh box();
  [[nodiscard]] static PrimitiveMesh sphere(int segments = 24, int rings = 16);
  [[nodiscard]] static PrimitiveMesh cylinder(int segments = 24);
  [[nodiscard]] static PrimitiveMesh capsule(int segments = 24, int cap_rings = 8);
  [[nodiscard]] static PrimitiveMesh plane();
};

}  // namespace eng
