/*
 * Rejects a radius that is zero, negative or NaN, and scales a good one by the largest axis.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

namespace eng {

std::string SphereCollider::dimension_problem() const {
  if (!(radius > 0.0f)) return "radius must be greater than 0";
  return {};
}

void SphereCollider::scaled_dimensions(const glm::vec3& s, WorldShape& out) const {
  out.radius = radius * std::max({s.x, s.y, s.z});
}

}  // namespace eng
