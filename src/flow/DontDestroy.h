#pragma once
// Keep-alive marker: its object (with its whole root) survives every later scene switch.
#include "platform/core/Behaviour.h"

namespace game {

class DontDestroy : public eng::Behaviour {
 public:
  static eng::TypeInfo describe();

  void on_start() override;
};

}  // namespace game
