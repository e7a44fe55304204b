#include "platform/ui/UiBehaviours.h"

#include "platform/core/MethodBinding.h"
#include "platform/core/Registry.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/WidgetRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Texture.h"

namespace eng {

void register_ui_behaviours(Registry& registry) {
  registry.add(TypeBuilder<Canvas>("Canvas").field("sortOrder", &Canvas::sortOrder).build());
  registry.add(TypeBuilder<WidgetRect>("WidgetRect")
                   .field("anchorMin", &WidgetRect::anchorMin)
                   .field("anchorMax", &WidgetRect::anchorMax)
                   .field("pivot", &WidgetRect::pivot)
                   .field("anchorOffset", &WidgetRect::anchorOffset)
                   .field("sizeOffset", &WidgetRect::sizeOffset)
                   .build());
  registry.add(TypeBuilder<Text>("Text")
                   .field("text", &Text::text)
                   .field("fontSize", &Text::fontSize)
                   .field("color", &Text::color)
                   .field("alignment", &Text::alignment)
                   .build());
  registry.add(TypeBuilder<Image>("Image")
                   .field("color", &Image::color)
                   .field("sprite", &Image::sprite)
                   .field("fillAmount", &Image::fillAmount_)
                   .field("fillMethod", &Image::fillMethod)
                   .field("fillOrigin", &Image::fillOrigin)
                   .field("blocksTouches", &Image::blocksTouches)
                   .build());
  registry.add(TypeBuilder<Button>("Button")
                   .field("interactable", &Button::interactable)
                   .field("normalColor", &Button::normalColor)
                   .field("disabledColor", &Button::disabledColor)
                   .field("whenClicked", &Button::whenClicked)
                   .build());
  registry.add(TypeBuilder<Slider>("Slider")
                   .field("rangeLow", &Slider::rangeLow)
                   .field("rangeHigh", &Slider::rangeHigh)
                   .field("value", &Slider::value_)
                   .field("wholeSteps", &Slider::wholeSteps)
                   .field("interactable", &Slider::interactable)
                   .field("whenChanged", &Slider::whenChanged)
                   .build());
}

}  // namespace eng
