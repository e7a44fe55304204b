#include "platform/ui/UiBehaviours.h"

#include "platform/core/MethodBinding.h"
#include "platform/core/Registry.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Texture.h"

namespace eng {

void register_ui_behaviours(Registry& registry) {
  registry.add(TypeBuilder<Canvas>("Canvas").field("sortOrder", &Canvas::sortOrder).build());
  registry.add(TypeBuilder<RectTransform>("RectTransform")
                   .field("anchorMin", &RectTransform::anchorMin)
                   .field("anchorMax", &RectTransform::anchorMax)
                   .field("pivot", &RectTransform::pivot)
                   .field("anchoredPosition", &RectTransform::anchoredPosition)
                   .field("sizeDelta", &RectTransform::sizeDelta)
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
                   .field("raycastTarget", &Image::raycastTarget)
                   .build());
  registry.add(TypeBuilder<Button>("Button")
                   .field("interactable", &Button::interactable)
                   .field("normalColor", &Button::normalColor)
                   .field("disabledColor", &Button::disabledColor)
                   .field("onClick", &Button::onClick)
                   .build());
  registry.add(TypeBuilder<Slider>("Slider")
                   .field("minValue", &Slider::minValue)
                   .field("maxValue", &Slider::maxValue)
                   .field("value", &Slider::value_)
                   .field("wholeNumbers", &Slider::wholeNumbers)
                   .field("interactable", &Slider::interactable)
                   .field("onValueChanged", &Slider::onValueChanged)
                   .build());
}

}  // namespace eng
