/*
 * Keeps its own running angle, read from the object at start and written back whole each frame.
 */
#include "cutscenes/Rotate1.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace game {

void Rotate1::on_start() { angle = transform().euler_angles(); }

void Rotate1::on_update() {
  // A 0.02 s frame adds 2 degrees.
  angle.y += world().time().delta * kDegreesPerSecond;
  transform().set_euler_angles(angle);
}

eng::TypeInfo Rotate1::describe() { return eng::TypeBuilder<Rotate1>("Rotate1").field("angle", &Rotate1::angle).build(); }

}  // namespace game
