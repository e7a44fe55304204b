#pragma once
// The first scene: clears the per-launch keys, keeps the screen on, waits 2 s of game time, then
// loads the next scene in the background with a bar and a percentage.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng

namespace game {

class Splash : public eng::Behaviour {
 public:
  static eng::TypeInfo describe();

  static constexpr double kWaitSeconds = 2.0;

  bool loadScene = false;
  std::string LoadingSceneName;
  eng::Ref<eng::Text> loadingText;
  eng::Ref<eng::Slider> sliderBar;
  bool loading = false;

  void on_start() override;
  void on_update() override;

  // The bar's fraction for a load's progress: progress / 0.9 (the load holds at 0.9 until only the
  // activation is left), clamped to 0..1.
  [[nodiscard]] static float fraction(float progress) noexcept;
  // f x 100 as a plain number and "%": 0.5 -> "50%", 1 -> "100%", 1/3 -> "33.333332%".
  [[nodiscard]] static std::string percent_text(float f);

  void on_check(eng::DataReport& report) const override;

 private:
  eng::Routine wait_routine();
  eng::Routine load_routine(std::string scene);
};

}  // namespace game
