#pragma once
// On the ad loading panel: each time the panel comes up it hides itself again 5 s of real time
// later (the panel also comes up during pause).
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

namespace eng {
struct TypeInfo;
}

namespace game {

class adLoadingCanvas : public eng::Behaviour {
 public:
  static constexpr double kSeconds = 5.0;
  [[nodiscard]] static eng::TypeInfo describe();

  void on_enable() override;

 private:
  eng::Routine disableObject();
};

}  // namespace game
