#pragma once
// The lock overlays of the level selection: when the panel is first shown, locks 0 to the highest
// level ever unlocked are hidden. A shown lock covers its button and blocks it.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Table.h"

namespace eng {
class SceneObject;
}

namespace game {

class unlock : public eng::Behaviour {
 public:
  static eng::TypeInfo describe();

  eng::Table<eng::Ref<eng::SceneObject>> Locks;  // entry i covers the button of level index i
  int loci = 0;

  void on_start() override;
  void on_check(eng::DataReport& report) const override;
};

}  // namespace game
