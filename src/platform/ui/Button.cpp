#include "platform/ui/Button.h"

#include "platform/core/MethodBinding.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/ui/UiEvents.h"

namespace eng {

bool Button::click() {
  if (!clickable()) return false;
  ++clicks_;
  // A binding may change the list (or destroy the button's scene): run what was there at the click.
  const std::vector<MethodBinding> bindings = whenClicked;
  World& w = world();
  for (const MethodBinding& b : bindings) (void)b.invoke(w);
  return true;
}

void Button::on_pointer_down(const Touch&) { pressed_ = true; }

void Button::on_pointer_up(const Touch& touch, bool cancelled) {
  if (!pressed_) return;
  pressed_ = false;
  if (cancelled) return;
  // Released over this same button, with nothing having come over it meanwhile.
  if (UiEvents::of(program()).pick(world(), touch.position).handler == this) (void)click();
}

TypeInfo Button::describe() {
  return TypeBuilder<Button>("Button")
      .field("interactable", &Button::interactable)
      .field("normalColor", &Button::normalColor)
      .field("pressedColor", &Button::pressedColor)
      .field("disabledColor", &Button::disabledColor)
      .field("pressedScale", &Button::pressedScale)
      .field("disabledScale", &Button::disabledScale)
      .field("whenClicked", &Button::whenClicked)
      .build();
}

}  // namespace eng
