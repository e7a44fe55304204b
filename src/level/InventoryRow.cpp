/*
 * Each update measures the lit icons that have a WidgetRect, then lays them out from left to right
 * around the centre. The measuring pass fills shown_ and the placing pass walks it, so both use
 * the same icons in child order.
 */
#include "level/InventoryRow.h"

#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/WidgetRect.h"

namespace game {

eng::TypeInfo InventoryRow::describe() {
  return eng::TypeBuilder<InventoryRow>("InventoryRow").field("Spacing", &InventoryRow::Spacing).build();
}

void InventoryRow::on_update() {
  std::vector<eng::WidgetRect*>& shown = shown_;
  shown.clear();
  float width = 0.0f;
  for (eng::SceneObject* icon : game_object().children()) {
    if (!icon->active_self()) continue;
    if (auto* rect = icon->get_component<eng::WidgetRect>()) {
      width += rect->sizeOffset.x + (shown.empty() ? 0.0f : Spacing);
      shown.push_back(rect);
    }
  }
  // Two icons 100 wide with Spacing 10 give a width of 210: x starts at -105 and the centres land
  // at -55 and 55.
  float x = -0.5f * width;
  for (eng::WidgetRect* rect : shown) {
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->pivot = {0.5f, 0.5f};
    rect->anchorOffset = {x + 0.5f * rect->sizeOffset.x, 0.0f};
    x += rect->sizeOffset.x + Spacing;
  }
}

}  // namespace game
