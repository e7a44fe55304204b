#pragma once
// A ray against one collider shape, in world terms: the distance along a unit direction and the
// surface normal there. A ray that starts inside a shape misses it.
#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

namespace eng::physics_detail {

[[nodiscard]] bool ray_box(const WorldShape& s, const glm::vec3& o, const glm::vec3& d, float max_t, float& t_out,
                           glm::vec3& n_out);
[[nodiscard]] bool ray_sphere(const glm::vec3& c, float r, const glm::vec3& o, const glm::vec3& d, float max_t,
                              float& t_out);
[[nodiscard]] bool ray_capsule(const WorldShape& s, const glm::vec3& o, const glm::vec3& d, float max_t, float& t_out,
                               glm::vec3& n_out);
[[nodiscard]] bool ray_shape(const WorldShape& s, const glm::vec3& o, const glm::vec3& d, float max_t, float& t,
                             glm::vec3& n);

}  // namespace eng::physics_detail
