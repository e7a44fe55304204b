/*
 * Works out whether a canvas is outermost and how many pixels one of its units covers.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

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
  // Starts at the parent, so its own Canvas does not count; a disabled one above still does.
  for (const SceneObject* p = game_object().parent(); p != nullptr; p = p->parent())
    if (p->get_component<Canvas>() != nullptr) return false;
  return true;
}

float Canvas::scale_factor(glm::vec2 screen) const {
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  // At least one pixel each way keeps the logarithms below finite on an empty screen.
  const glm::vec2 ratio = glm::max(screen, glm::vec2(1.0f)) / referenceResolution;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(ratio.x, ratio.y);
    case ScreenMatchMode::Shrink: return std::max(ratio.x, ratio.y);
    case ScreenMatchMode::Match: break;
  }
  const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending logarithms makes opposite ratios cancel: 2 and 0.5 at t = 0.5 give exp2(0) = 1, where
  // a plain average would give 1.25.
  return std::exp2(std::log2(ratio.x) * (1.0f - t) + std::log2(ratio.y) * t);
}

TypeInfo Canvas::describe() {
  return TypeBuilder<Canvas>("Canvas")
      .field("sortOrder", &Canvas::sortOrder)
      .field("referenceResolution", &Canvas::referenceResolution)
      .field("screenMatchMode", &Canvas::screenMatchMode)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .build();
}

}  // namespace eng
