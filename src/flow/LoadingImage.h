#pragma once
// Loading dots: shown one more every 0.5 s of game time; half a second after the last one all are
// hidden and the first shows again in the same frame.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Table.h"

namespace eng {
class SceneObject;
}

namespace game {

class LoadingImage : public eng::Behaviour {
 public:
  static eng::TypeInfo describe();

  static constexpr double kStepSeconds = 0.5;

  eng::Table<eng::Ref<eng::SceneObject>> Dots;

  void on_start() override;

  void on_check(eng::DataReport& report) const override;

 private:
  void hide_all();
  eng::Routine dots_routine();
};

}  // namespace game
