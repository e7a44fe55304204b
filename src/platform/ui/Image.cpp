/*
 * Keeps the fill amount within 0..1 and cuts a rectangle down to its filled part.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeBuilder.h"

namespace eng {

void Image::set_fill_amount(float amount) {
  // NaN needs its own test, since std::clamp would pass it through.
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

// describe() binds fillAmount_ directly, so a designer's value skips the setter's clamp until
// here.
void Image::on_create() { set_fill_amount(fillAmount_); }

Rect Image::filled_rect(const Rect& full) const {
  Rect r = full;
  if (fillMethod == FillMethod::Vertical) {
    r.height = full.height * fillAmount_;
    // Keeps the far edge fixed: y 10, height 100 and amount 0.25 give height 25 at y 85.
    if (fillOrigin == 1) r.y = full.y + full.height - r.height;
  } else {
    r.width = full.width * fillAmount_;
    if (fillOrigin == 1) r.x = full.x + full.width - r.width;
  }
  return r;
}

TypeInfo Image::describe() {
  return TypeBuilder<Image>("Image")
      .field("color", &Image::color)
      .field("sprite", &Image::sprite)
      .field("fillAmount", &Image::fillAmount_)
      .field("fillMethod", &Image::fillMethod)
      .field("fillOrigin", &Image::fillOrigin)
      .field("blocksTouches", &Image::blocksTouches)
      .field("cornerRadius", &Image::cornerRadius)
      .field("shadowOffset", &Image::shadowOffset)
      .build();
}

}  // namespace eng
