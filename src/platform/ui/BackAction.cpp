/*
 * Picks the shown widget that answers the back key and runs its bindings: topmost() chooses from
 * the draw list, go_back() runs the list of the widget it is called on.
 */
#include "platform/ui/BackAction.h"

#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/UiEvents.h"

namespace eng {

TypeInfo BackAction::describe() {
  return TypeBuilder<BackAction>("BackAction")
      .field("whenBack", &BackAction::whenBack)
      .method("GoBack", &BackAction::go_back)
      .build();
}

void BackAction::on_create() {
  (void)UiEvents::of(program());
  Input::join_frame(*this);
}

void BackAction::go_back() {
  if (!is_active_and_enabled()) return;
  // A binding may close this panel or switch scenes: run what was there at the press.
  const std::vector<MethodBinding> bindings = whenBack;
  World& w = world();
  for (const MethodBinding& b : bindings) (void)b.invoke(w);
}

BackAction* BackAction::topmost(World& world) {
  const std::vector<UiElement> all = UiEvents::of(world.program()).elements(world);
  // Walks from the end because the element drawn last lies on top; a disabled BackAction is passed
  // over and the search goes on below it.
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (auto* b = it->object->get_component<BackAction>(); b != nullptr && b->is_active_and_enabled()) return b;
  return nullptr;
}

}  // namespace eng
