#pragma once
// A small behaviour that scenarios of the engine itself use in their fixture scenes (tests/fixtures/
// runner-*), so that timing, calls and logging can be checked without any game code. Registered only
// for scenario runs (register_scenario_behaviours), never in the game proper.
//
// Fields (scene data):
//   label         string  ""   prefix of its log lines ("<label>: ...")
//   startMessage  string  ""   logged once at first start when not empty
//   count         int     0    raised by Count()
//   value         float   0    set by SetValue(float)
//   target        object  null dereferenced by TouchTarget()
// Methods: Say(string), Count(), CountLater(float seconds) (a delayed call of Count on game time),
//   SetValue(float), SetTimeScale(float), TouchTarget() (a missing reference when target is empty),
//   SayClock() ("<label>: clock YYYY-MM-DD HH:MM:SS", to the second), SayPlatform(), Quit().
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace eng {
class SceneObject;
class Registry;
}  // namespace eng

namespace app {

class ScenarioProbe final : public eng::Behaviour {
 public:
  std::string label;
  std::string startMessage;
  int count = 0;
  float value = 0.0f;
  eng::Ref<eng::SceneObject> target;

  void on_start() override;

  void Say(std::string text);
  void Count();
  void CountLater(float seconds);
  void SetValue(float v) { value = v; }
  void SetTimeScale(float scale);
  void TouchTarget();
  void SayClock();
  void SayPlatform();
  void Quit();

 private:
  void say(const std::string& text);
};

void register_scenario_behaviours(eng::Registry& registry);

}  // namespace app
