/*
 * Finds where a ray first enters a box, sphere or capsule, giving the distance along the ray and
 * the outward surface normal. ray_shape picks the test by the shape's kind, and the capsule test
 * reuses the sphere test for its rounded ends. The direction must have unit length, because the
 * sphere test leaves its squared length out of the quadratic. Outputs are written only on a hit.
 */
#include "platform/physics/RayShapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

namespace eng::physics_detail {

bool ray_box(const WorldShape& s, const glm::vec3& o, const glm::vec3& d, float max_t, float& t_out, glm::vec3& n_out) {
  // The conjugate undoes the rotation only if the quaternion has unit length. In the box's own
  // frame each pair of faces is a slab along one axis.
  const glm::quat inv = glm::conjugate(s.rotation);
  const glm::vec3 lo = inv * (o - s.center);
  const glm::vec3 ld = inv * d;
  float t0 = -std::numeric_limits<float>::infinity();
  float t1 = std::numeric_limits<float>::infinity();
  int axis = -1;
  float sign = 0.0f;
  for (int i = 0; i < 3; ++i) {
    const float h = s.half_extents[i];
    // Parallel to this slab, the ray stays inside or outside it for its whole length, and dividing
    // by ld[i] would blow up.
    if (std::abs(ld[i]) < 1e-12f) {
      if (lo[i] < -h || lo[i] > h) return false;
      continue;
    }
    const float inv_d = 1.0f / ld[i];
    float a = (-h - lo[i]) * inv_d;
    float b = (h - lo[i]) * inv_d;
    // With h = 1, lo = -3, ld = 1, the ray enters at 2 through the negative face; with lo = 3, ld
    // = -1, a = 4 and b = 2 swap, so it enters through the positive one.
    float face = -1.0f;
    if (a > b) {
      std::swap(a, b);
      face = 1.0f;
    }
    if (a > t0) {
      t0 = a;
      axis = i;
      sign = face;
    }
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  if (axis < 0 || t0 < 0.0f || t0 > max_t) return false;  // inside, behind, or too far
  glm::vec3 ln(0.0f);
  ln[axis] = sign;
  t_out = t0;
  n_out = s.rotation * ln;
  return true;
}

bool ray_sphere(const glm::vec3& c, float r, const glm::vec3& o, const glm::vec3& d, float max_t, float& t_out) {
  const glm::vec3 m = o - c;
  const float b = glm::dot(m, d);
  const float cc = glm::dot(m, m) - r * r;
  if (cc <= 0.0f) return false;  // starts inside
  if (b > 0.0f) return false;    // points away
  // Head-on from 5 away with r = 1: b = -5, cc = 24, disc = 1, so t = 4.
  const float disc = b * b - cc;
  if (disc < 0.0f) return false;
  const float t = -b - std::sqrt(disc);
  if (t < 0.0f || t > max_t) return false;
  t_out = t;
  return true;
}

bool ray_capsule(const WorldShape& s, const glm::vec3& o, const glm::vec3& d, float max_t, float& t_out, glm::vec3& n_out) {
  const glm::vec3 axis = s.axis();
  const glm::vec3 a = s.center - axis * s.half_segment;
  const glm::vec3 b = s.center + axis * s.half_segment;
  const float r = s.radius;
  // Inside: the origin is within r of the segment.
  {
    const float h = std::clamp(glm::dot(o - a, axis), 0.0f, 2.0f * s.half_segment);
    const glm::vec3 q = a + axis * h;
    if (glm::dot(o - q, o - q) <= r * r) return false;
  }
  float best = std::numeric_limits<float>::infinity();
  glm::vec3 best_n(0.0f);
  // The cylinder between the caps.
  if (s.half_segment > 0.0f) {
    const glm::vec3 m = o - a;
    // Dropping the parts along the axis leaves a ray against a circle of radius r.
    const glm::vec3 dp = d - axis * glm::dot(d, axis);
    const glm::vec3 mp = m - axis * glm::dot(m, axis);
    const float qa = glm::dot(dp, dp);
    if (qa > 1e-12f) {
      const float qb = 2.0f * glm::dot(dp, mp);
      const float qc = glm::dot(mp, mp) - r * r;
      const float disc = qb * qb - 4.0f * qa * qc;
      if (disc >= 0.0f) {
        const float t = (-qb - std::sqrt(disc)) / (2.0f * qa);
        if (t >= 0.0f) {
          const glm::vec3 p = o + d * t;
          const float h = glm::dot(p - a, axis);
          // Beyond the segment's ends the surface belongs to the caps, tested below.
          if (h >= 0.0f && h <= 2.0f * s.half_segment) {
            best = t;
            best_n = glm::normalize(p - (a + axis * h));
          }
        }
      }
    }
  }
  for (const glm::vec3& c : {a, b}) {
    float t = 0.0f;
    if (ray_sphere(c, r, o, d, std::numeric_limits<float>::infinity(), t) && t < best) {
      best = t;
      best_n = glm::normalize(o + d * t - c);
    }
  }
  if (best > max_t) return false;
  t_out = best;
  n_out = best_n;
  return true;
}

bool ray_shape(const WorldShape& s, const glm::vec3& o, const glm::vec3& d, float max_t, float& t, glm::vec3& n) {
  switch (s.kind) {
    case ColliderShape::Box: return ray_box(s, o, d, max_t, t, n);
    case ColliderShape::Sphere:
      if (!ray_sphere(s.center, s.radius, o, d, max_t, t)) return false;
      n = glm::normalize(o + d * t - s.center);
      return true;
    case ColliderShape::Capsule: return ray_capsule(s, o, d, max_t, t, n);
  }
  return false;
}

}  // namespace eng::physics_detail
