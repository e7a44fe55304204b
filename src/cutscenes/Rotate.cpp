/*
 * Stores the target's position once at start, then circles that point about the vertical axis.
 */
#include "cutscenes/Rotate.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace game {

void Rotate::on_start() {
  point = target->transform().position();
  transform().look_at(point);
}

void Rotate::on_update() {
  // With speedMod 0.9, a 0.02 s frame turns 0.02 x 70 x 0.9 = 1.26 degrees.
  transform().rotate_around(point, {0.0f, 1.0f, 0.0f}, world().time().delta * kDegreesPerSecond * speedMod);
}

eng::TypeInfo Rotate::describe() {
  return eng::TypeBuilder<Rotate>("Rotate")
      .field("target", &Rotate::target)
      .field("speedMod", &Rotate::speedMod)
      .field("point", &Rotate::point)
      .build();
}

}  // namespace game
