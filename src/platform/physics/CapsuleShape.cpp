/*
 * Checks a capsule's radius and height and turns them into the radius and half segment of a
 * WorldShape.
 */
#include "platform/physics/CapsuleShape.h"

#include <algorithm>

#include "platform/core/TypeBuilder.h"

namespace eng {

std::string CapsuleShape::dimension_problem() const {
  if (!(radius > 0.0f)) return "radius must be greater than 0";
  if (!(height > 0.0f)) return "height must be greater than 0";
  return {};
}

void CapsuleShape::scaled_dimensions(const glm::vec3& s, WorldShape& out) const {
  out.radius = radius * std::max(s.x, s.z);
  // Height 2, radius 0.5 at scale 1 gives 1 - 0.5 = 0.5; at Y scale 0.25 it would be -0.25, so it
  // is held at 0.
  out.half_segment = std::max(0.0f, height * s.y * 0.5f - out.radius);
}

TypeInfo CapsuleShape::describe() {
  return TypeBuilder<CapsuleShape>("CapsuleShape")
      .field("center", &CapsuleShape::center)
      .field("radius", &CapsuleShape::radius)
      .field("height", &CapsuleShape::height)
      .field("triggerVolume", &CapsuleShape::triggerVolume)
      .build();
}

}  // namespace eng
