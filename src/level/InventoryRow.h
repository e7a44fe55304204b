#pragma once
// The found items' icons side by side: the icons that are on stand in one centred row in their
// order, with `Spacing` canvas units between them, however few of the ten a level lights.
#include <vector>

#include "platform/core/Behaviour.h"

namespace eng {
struct TypeInfo;
class WidgetRect;
}  // namespace eng

namespace game {

class InventoryRow : public eng::Behaviour {
 public:
  [[nodiscard]] static eng::TypeInfo describe();

  float Spacing = 10.0f;

  void on_update() override;

 private:
  std::vector<eng::WidgetRect*> shown_;  // kept to reuse its capacity frame to frame
};

}  // namespace game
