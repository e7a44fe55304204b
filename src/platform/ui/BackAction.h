#pragma once
// What the platform's back action (Android's back key, Escape on desktop) does while this widget
// is shown: of every active object with an enabled BackAction under an enabled Canvas, the one
// drawn on top (ui/UiEvents.h's draw order) runs its `whenBack` bindings, and no other. A panel
// with an empty list swallows the key (a notice that must be answered).
//
// Put one on each panel: the topmost shown panel answers, so closing a dialog over a panel needs
// no bookkeeping. With none shown, the key does nothing.
//
// Designer keys: whenBack (list of bindings, see core/MethodBinding.h).
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/MethodBinding.h"

namespace eng {

class World;

class BackAction : public Behaviour {
 public:
  static TypeInfo describe();

  std::vector<MethodBinding> whenBack;

  void on_create() override;
  // Runs the bindings in order; nothing if it is switched off or on an inactive object.
  void go_back();

  // The BackAction that answers the key now (topmost shown), or null.
  [[nodiscard]] static BackAction* topmost(World& world);
};

}  // namespace eng
