/*
 * A collider given by full edge lengths; pose and registration stay with the base class.
 */
#pragma once
#include "platform/physics/Collider.h"

namespace eng {

class BoxShape : public Collider {
 public:
  static TypeInfo describe();

  glm::vec3 size{1.0f};

  [[nodiscard]] ColliderShape shape() const noexcept override { return ColliderShape::Box; }
  [[nodiscard]] std::string dimension_problem() const override;
  // The pointers lead into this object, so later edits to `size` show through them.
  void dimension_fields(const float* (&out)[3]) const noexcept override {
    out[0] = &size.x; out[1] = &size.y; out[2] = &size.z;
  }

 protected:
  void scaled_dimensions(const glm::vec3& lossy_scale, WorldShape& out) const override;
};

}  // namespace eng
