/*
 * Turns anchors, pivot and offsets into a screen rectangle. screen_rect gets the parent's
 * rectangle from ui_rect_of, which climbs the hierarchy until a WidgetRect, an outermost canvas or
 * the root answers, and layout places the widget inside it. The two call each other up the chain,
 * and no result is kept, so every query repeats the walk.
 */
#include "platform/ui/WidgetRect.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiEvents.h"

namespace eng {

Rect ui_screen_rect(const SceneObject& object) {
  const glm::ivec2 s = Screen::size_of(object.world().program());
  return Rect{0.0f, 0.0f, static_cast<float>(s.x), static_cast<float>(s.y)};
}

namespace {
bool outermost_canvas(const SceneObject& o) {
  const Canvas* c = o.get_component<Canvas>();
  return c != nullptr && c->is_root();
}
}  // namespace

float ui_scale_of(const SceneObject& object) {
  const Canvas* outer = nullptr;
  // Overwrites on the way up, so the canvas nearest the root wins over nested ones.
  for (const SceneObject* o = &object; o != nullptr; o = o->parent())
    if (const Canvas* c = o->get_component<Canvas>()) outer = c;
  if (outer == nullptr) return 1.0f;
  return outer->scale_factor(glm::vec2(Screen::size_of(object.world().program())));
}

Rect ui_rect_of(const SceneObject& object) {
  if (outermost_canvas(object)) return ui_screen_rect(object);
  if (const auto* rt = object.get_component<WidgetRect>()) return rt->screen_rect();
  return object.parent() != nullptr ? ui_rect_of(*object.parent()) : ui_screen_rect(object);
}

void WidgetRect::on_create() {
  (void)UiEvents::of(program());
  Input::join_frame(*this);
}

Rect WidgetRect::layout(const Rect& parent_rect, float scale) const {
  Rect parent = parent_rect;
  if (safeArea) {
    const Rect safe = Screen::safe_area_of(program());
    const glm::vec2 lo = glm::max(parent.min(), safe.min());
    // Keeps hi at or above lo: without overlap the area shrinks to zero size, not a negative one.
    const glm::vec2 hi = glm::max(lo, glm::min(parent.max(), safe.max()));
    parent = Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  const glm::vec2 lo = parent.min() + anchorMin * parent.size();
  const glm::vec2 hi = parent.min() + anchorMax * parent.size();
  const glm::vec2 size = (hi - lo) + sizeOffset * scale;
  // With a parent 1000 wide from 0, anchors and pivot 0.5, anchorOffset 10, sizeOffset 100 and
  // scale 2: lo = hi = 500, size 200, at 520, origin 420.
  const glm::vec2 at = lo + (hi - lo) * pivot + anchorOffset * scale;
  const glm::vec2 origin = at - size * pivot;
  return Rect{origin.x, origin.y, size.x, size.y};
}

Rect WidgetRect::screen_rect() const {
  const SceneObject& o = game_object();
  // An outermost canvas fills the screen whatever its own anchors say.
  if (outermost_canvas(o)) return ui_screen_rect(o);
  return layout(o.parent() != nullptr ? ui_rect_of(*o.parent()) : ui_screen_rect(o), ui_scale_of(o));
}

TypeInfo WidgetRect::describe() {
  return TypeBuilder<WidgetRect>("WidgetRect")
      .field("anchorMin", &WidgetRect::anchorMin)
      .field("anchorMax", &WidgetRect::anchorMax)
      .field("pivot", &WidgetRect::pivot)
      .field("anchorOffset", &WidgetRect::anchorOffset)
      .field("sizeOffset", &WidgetRect::sizeOffset)
      .field("safeArea", &WidgetRect::safeArea)
      .build();
}


}  // namespace eng
