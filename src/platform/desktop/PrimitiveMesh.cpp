/*
 * Generates simple shapes as vertices with normals and 16-bit triangle indices. Round shapes start
 * as a profile of radius, height and normal, which revolve() sweeps around the Y axis; disk()
 * closes the cylinder. Box and plane place their corners directly. All of them index through
 * triangle(), which sets the winding from the normals, so vertices must be added, with correct
 * normals, before the triangles that use them.
 */
#include "platform/desktop/PrimitiveMesh.h"

#include <cmath>
#include <numbers>

namespace eng {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Indices are 16 bits wide, so a mesh must stay within 65,536 vertices; n may have any length but
// zero.
std::uint16_t add(PrimitiveMesh& m, glm::vec3 p, glm::vec3 n) {
  m.vertices.push_back({p, glm::normalize(n)});
  return static_cast<std::uint16_t>(m.vertices.size() - 1);
}

// Adds a triangle wound so that it faces the way its vertex normals point: generating code then
// need not track the winding of every strip by hand.
void triangle(PrimitiveMesh& m, std::uint16_t a, std::uint16_t b, std::uint16_t c) {
  const glm::vec3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
  const glm::vec3 face = glm::cross(pb - pa, pc - pa);
  // This is the squared length, so a cross product shorter than 1e-6 is dropped.
  if (glm::dot(face, face) < 1e-12f) return;  // degenerate (a pole)
  const glm::vec3 n = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
  if (glm::dot(face, n) < 0.0f) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

// Corners must run in order around the edge, either way round, since the split is along a-c.
void quad(PrimitiveMesh& m, std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
  triangle(m, a, b, c);
  triangle(m, a, c, d);
}

struct ProfilePoint {
  float radius;
  float y;
  glm::vec2 normal;  // (outward, up)
};

// Sweeps a profile around the Y axis (sphere, tube, capsule).
void revolve(PrimitiveMesh& m, const std::vector<ProfilePoint>& profile, int segments) {
  const auto first = static_cast<std::uint16_t>(m.vertices.size());
  const int columns = segments + 1;  // the seam is duplicated so normals stay per-vertex
  for (const ProfilePoint& p : profile) {
    for (int j = 0; j < columns; ++j) {
      const float a = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
      const glm::vec3 dir{std::cos(a), 0.0f, std::sin(a)};
      (void)add(m, glm::vec3(dir.x * p.radius, p.y, dir.z * p.radius),
                glm::vec3(dir.x * p.normal.x, p.normal.y, dir.z * p.normal.x));
    }
  }
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    for (int j = 0; j < segments; ++j) {
      // Rows lie one after another: with 4 segments a row has 5 columns, so at(1, 2) is first + 7.
      // Where a row is a pole, one triangle of each quad collapses and triangle() drops it.
      auto at = [&](std::size_t row, int col) {
        return static_cast<std::uint16_t>(first + row * static_cast<std::size_t>(columns) + static_cast<std::size_t>(col));
      };
      quad(m, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
    }
  }
}

// Has its own vertices with vertical normals, so a cylinder's rim is shaded as a sharp edge. The
// seam needs no duplicate as every normal is the same; % segments joins the last point to the
// first.
void disk(PrimitiveMesh& m, float y, float radius, float facing, int segments) {
  const glm::vec3 n{0.0f, facing, 0.0f};
  const std::uint16_t centre = add(m, glm::vec3(0.0f, y, 0.0f), n);
  const auto first = static_cast<std::uint16_t>(m.vertices.size());
  for (int j = 0; j < segments; ++j) {
    const float a = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
    (void)add(m, glm::vec3(std::cos(a) * radius, y, std::sin(a) * radius), n);
  }
  for (int j = 0; j < segments; ++j)
    triangle(m, centre, static_cast<std::uint16_t>(first + j), static_cast<std::uint16_t>(first + (j + 1) % segments));
}

// A quarter circle of radius 0.5 from the equator to the pole, centred at height `centre_y`.
void hemisphere_profile(std::vector<ProfilePoint>& out, float centre_y, float up, int rings, bool from_pole) {
  for (int i = 0; i <= rings; ++i) {
    // With 4 rings, from_pole runs k from 4 down to 0, otherwise from 0 up to 4, so a profile can
    // climb steadily through both caps.
    const int k = from_pole ? rings - i : i;
    const float a = 0.5f * kPi * static_cast<float>(k) / static_cast<float>(rings);  // 0 equator, pi/2 pole
    out.push_back({0.5f * std::cos(a), centre_y + up * 0.5f * std::sin(a), {std::cos(a), up * std::sin(a)}});
  }
}

}  // namespace

PrimitiveMesh PrimitiveMesh::make(const std::string& name) {
  if (name == "sphere") return sphere();
  if (name == "cylinder") return cylinder();
  if (name == "capsule") return capsule();
  if (name == "plane") return plane();
  // Any other name, "box" included, gives a box.
  return box();
}

PrimitiveMesh PrimitiveMesh::box() {
  PrimitiveMesh m;
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-1.0f, 1.0f}) {
      glm::vec3 n{0.0f};
      n[axis] = side;
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      std::uint16_t corner[4];
      // Both sides of an axis list corners in the same order, which is backwards for side -1;
      // triangle() turns those over. Each face has four vertices of its own, 24 in all, so its
      // shading stays flat.
      const float us[4] = {-0.5f, 0.5f, 0.5f, -0.5f}, vs[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
      for (int k = 0; k < 4; ++k) {
        glm::vec3 p = n * 0.5f;
        p[u] = us[k];
        p[v] = vs[k];
        corner[k] = add(m, p, n);
      }
      quad(m, corner[0], corner[1], corner[2], corner[3]);
    }
  }
  return m;
}

PrimitiveMesh PrimitiveMesh::sphere(int segments, int rings) {
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= rings; ++i) {
    // 2 rings give the angles -pi/2, 0 and pi/2: pole, equator, pole at heights -0.5, 0 and 0.5.
    const float a = kPi * static_cast<float>(i) / static_cast<float>(rings) - 0.5f * kPi;  // -pi/2..pi/2
    profile.push_back({0.5f * std::cos(a), 0.5f * std::sin(a), {std::cos(a), std::sin(a)}});
  }
  PrimitiveMesh m;
  revolve(m, profile, segments);
  return m;
}

PrimitiveMesh PrimitiveMesh::cylinder(int segments) {
  PrimitiveMesh m;
  revolve(m, {{0.5f, -1.0f, {1.0f, 0.0f}}, {0.5f, 1.0f, {1.0f, 0.0f}}}, segments);
  disk(m, 1.0f, 0.5f, 1.0f, segments);
  disk(m, -1.0f, 0.5f, -1.0f, segments);
  return m;
}

// The straight side comes from revolve() joining the last row of the bottom cap, at y = -0.5, to
// the first row of the top cap, at 0.5. With the caps the shape spans -1 to 1.
PrimitiveMesh PrimitiveMesh::capsule(int segments, int cap_rings) {
  std::vector<ProfilePoint> profile;
  hemisphere_profile(profile, -0.5f, -1.0f, cap_rings, true);  // bottom pole up to the equator
  hemisphere_profile(profile, 0.5f, 1.0f, cap_rings, false);   // equator up to the top pole
  PrimitiveMesh m;
  revolve(m, profile, segments);
  return m;
}

PrimitiveMesh PrimitiveMesh::plane() {
  PrimitiveMesh m;
  const glm::vec3 n{0.0f, 1.0f, 0.0f};
  const std::uint16_t a = add(m, {-5.0f, 0.0f, -5.0f}, n), b = add(m, {5.0f, 0.0f, -5.0f}, n),
                      c = add(m, {5.0f, 0.0f, 5.0f}, n), d = add(m, {-5.0f, 0.0f, 5.0f}, n);
  quad(m, a, b, c, d);
  return m;
}

}  // namespace eng
