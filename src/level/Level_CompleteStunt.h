#pragma once
// A finish zone for a vehicle run: reaching it (tag "Player") parks the selected vehicle, records
// the unlock by the saved level, and (unless "chk" is set) shows the effect and sound, then after
// 4 s of game time pauses the game, silences it, adds 200 to "Secore" and shows `complete`.
//
// `start()` is lower case, so the engine's first-start call does not reach it; only a binding or a
// call by name does, and until then `SlectedCarIndex` stays as the scene set it.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace eng {
class AudioSource;
class Collider;
class DataReport;
class SceneObject;
struct TypeInfo;
}  // namespace eng

namespace game {

class Level_CompleteStunt : public eng::Behaviour {
 public:
  static constexpr double kWaitSeconds = 4.0;
  static constexpr int kScoreReward = 200;

  eng::Ref<eng::SceneObject> complete;
  eng::Ref<eng::SceneObject> particals;
  eng::Ref<eng::AudioSource> completesound;
  std::vector<eng::Ref<eng::SceneObject>> Vichale;
  int SlectedCarIndex = 0;
  int a = 0;

  void start();
  void on_trigger_enter(eng::Collider& other) override;
  void on_check(eng::DataReport& report) const override;

  static eng::TypeInfo describe();

 private:
  eng::Routine wait_routine();
};

}  // namespace game
