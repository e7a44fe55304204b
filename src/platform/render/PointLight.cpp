/*
 * Keeps each program's lamps in a shared live set: enabling adds a lamp, disabling removes it, and
 * all() reads the result.
 */
#include "platform/render/PointLight.h"

#include "platform/core/Program.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/LiveSet.h"

namespace eng {

// Returns the set's own list, so it changes whenever a lamp is switched on or off.
const std::vector<PointLight*>& PointLight::all(Program& p) { return p.state<LiveSet<PointLight>>().list; }

void PointLight::on_enable() { program().state<LiveSet<PointLight>>().add(this); }

void PointLight::on_disable() { program().state<LiveSet<PointLight>>().remove(this); }

TypeInfo PointLight::describe() {
  return TypeBuilder<PointLight>("PointLight")
      .field("color", &PointLight::color)
      .field("intensity", &PointLight::intensity)
      .field("range", &PointLight::range)
      .build();
}

}  // namespace eng
