/*
 * Tracks the enabled suns in a program-wide live set and picks the one that has been on longest.
 */
#include "platform/render/SunLight.h"

#include <vector>

#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/LiveSet.h"

namespace eng {

// Null when no sun is on. Switching the front one off hands over to the next in the list.
SunLight* SunLight::current(Program& p) {
  const auto& l = p.state<LiveSet<SunLight>>().list;
  return l.empty() ? nullptr : l.front();
}

// Forward is the way the light travels, so it is negated: a sun pointing along (0, -1, 0) gives
// (0, 1, 0).
glm::vec3 SunLight::towards_sun() const { return -glm::normalize(transform().forward()); }

void SunLight::on_enable() { program().state<LiveSet<SunLight>>().add(this); }

void SunLight::on_disable() { program().state<LiveSet<SunLight>>().remove(this); }

TypeInfo SunLight::describe() {
  return TypeBuilder<SunLight>("SunLight")
      .field("color", &SunLight::color)
      .field("intensity", &SunLight::intensity)
      .field("ambient", &SunLight::ambient)
      .field("skyAmbient", &SunLight::skyAmbient)
      .build();
}

}  // namespace eng
