#include "platform/ui/Canvas.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/ui/UiEvents.h"

namespace eng {

void Canvas::on_create() {
  (void)UiEvents::of(program());
  Input::join_frame(*this);
}

bool Canvas::is_root() const {
  for (const SceneObject* p = game_object().parent(); p != nullptr; p = p->parent())
    if (p->get_component<Canvas>() != nullptr) return false;
  return true;
}

TypeInfo Canvas::describe() {
  return TypeBuilder<Canvas>("Canvas").field("sortOrder", &Canvas::sortOrder).build();
}

}  // namespace eng
