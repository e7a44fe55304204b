/*
 * Supplies the box's share of the collider contract: a check that its size is usable, and the half
 * extents that Collider::world_shape() asks for.
 */
#include "platform/physics/BoxShape.h"

#include "platform/core/TypeBuilder.h"

namespace eng {

std::string BoxShape::dimension_problem() const {
  // Written as a negated test so that a NaN size is refused too.
  if (!(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f)) return "size must be greater than 0 on every axis";
  return {};
}

void BoxShape::scaled_dimensions(const glm::vec3& lossy_scale, WorldShape& out) const {
  out.half_extents = size * lossy_scale * 0.5f;
}

TypeInfo BoxShape::describe() {
  return TypeBuilder<BoxShape>("BoxShape")
      .field("center", &BoxShape::center)
      .field("size", &BoxShape::size)
      .field("triggerVolume", &BoxShape::triggerVolume)
      .build();
}

}  // namespace eng
