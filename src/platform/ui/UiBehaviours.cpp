/*
 * Adds the type descriptions of the UI behaviours to the registry, one line per type; a new widget
 * type needs its own line here before the registry knows it from this call.
 */
#include "platform/ui/UiBehaviours.h"

#include "platform/core/Registry.h"
#include "platform/ui/BackAction.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenFade.h"
#include "platform/ui/WidgetRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace eng {

void register_ui_behaviours(Registry& registry) {
  registry.add(BackAction::describe());
  registry.add(Canvas::describe());
  registry.add(WidgetRect::describe());
  registry.add(Text::describe());
  registry.add(Image::describe());
  registry.add(ScreenFade::describe());
  registry.add(Button::describe());
  registry.add(Slider::describe());
}

}  // namespace eng
