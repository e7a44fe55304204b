#pragma once
// A capsule standing along the object's Y axis: `height` is the whole length, caps included.
#include "platform/physics/Collider.h"

namespace eng {

class CapsuleShape : public Collider {
 public:
  static TypeInfo describe();

  float radius = 0.5f;
  float height = 2.0f;

  [[nodiscard]] ColliderShape shape() const noexcept override { return ColliderShape::Capsule; }
  [[nodiscard]] std::string dimension_problem() const override;
  void dimension_fields(const float* (&out)[3]) const noexcept override {
    out[0] = &radius; out[1] = &height; out[2] = nullptr;
  }

 protected:
  // Radius scales with the larger of X and Z, height with Y; a height below two radii is a sphere.
  void scaled_dimensions(const glm::vec3& lossy_scale, WorldShape& out) const override;
};

}  // namespace eng
