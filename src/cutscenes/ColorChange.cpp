/*
 * Hides every print at start, then lets a routine reveal them one by one and begin again at index
 * 0. Prints stay active once shown, so after the first round only their colours change.
 */
#include "cutscenes/ColorChange.h"

#include <string>

#include "platform/core/MissingReference.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/MeshVisual.h"

namespace game {

void ColorChange::on_start() {
  for (const auto& foot : Feet) foot->set_active(false);
  start_routine(lighting());
}

void ColorChange::tint(std::size_t foot, glm::vec4 colour) {
  eng::MeshVisual* look = Feet[foot]->get_component<eng::MeshVisual>();
  if (look == nullptr)
    throw eng::MissingReference("Feet entry " + std::to_string(foot) + " (\"" + Feet[foot]->path() + "\") has no MeshVisual");
  look->color = colour;
}

eng::Routine ColorChange::lighting() {
  co_await eng::wait_seconds(kFirstWait);
  std::size_t a = 0;
  // An empty list ends the routine here.
  while (a < Feet.size()) {
    tint(a, kLit);
    Feet[a]->set_active(true);
    co_await eng::wait_seconds(kStepWait);
    if (a + 1 == Feet.size()) {
      // Nothing waits between this and the next tint, so the first print goes from white to cyan
      // without a white pause.
      for (std::size_t i = 0; i < Feet.size(); ++i) tint(i, kPlain);
      a = 0;
    } else {
      ++a;
    }
  }
}

eng::TypeInfo ColorChange::describe() {
  return eng::TypeBuilder<ColorChange>("ColorChange").field("Feet", &ColorChange::Feet).build();
}

}  // namespace game
