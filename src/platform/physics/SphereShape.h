#pragma once
#include "platform/physics/Collider.h"

namespace eng {

class SphereShape : public Collider {
 public:
  static TypeInfo describe();

  float radius = 0.5f;

  [[nodiscard]] ColliderShape shape() const noexcept override { return ColliderShape::Sphere; }
  [[nodiscard]] std::string dimension_problem() const override;
  void dimension_fields(const float* (&out)[3]) const noexcept override {
    out[0] = &radius; out[1] = nullptr; out[2] = nullptr;
  }

 protected:
  // The radius grows with the largest scale axis, so the sphere stays a sphere.
  void scaled_dimensions(const glm::vec3& lossy_scale, WorldShape& out) const override;
};

}  // namespace eng
