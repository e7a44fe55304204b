/*
 * Gives the sphere its radius check, its world radius and its named data fields; a radius of 0.5
 * under scale (1, 3, 2) becomes 1.5.
 */
#include "platform/physics/SphereShape.h"

#include <algorithm>

#include "platform/core/TypeBuilder.h"

namespace eng {

// The negated test also catches NaN, which a plain radius <= 0 would let through.
std::string SphereShape::dimension_problem() const {
  if (!(radius > 0.0f)) return "radius must be greater than 0";
  return {};
}

void SphereShape::scaled_dimensions(const glm::vec3& s, WorldShape& out) const {
  out.radius = radius * std::max({s.x, s.y, s.z});
}

TypeInfo SphereShape::describe() {
  return TypeBuilder<SphereShape>("SphereShape")
      .field("center", &SphereShape::center)
      .field("radius", &SphereShape::radius)
      .field("triggerVolume", &SphereShape::triggerVolume)
      .build();
}

}  // namespace eng
