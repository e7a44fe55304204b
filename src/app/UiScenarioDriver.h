#pragma once
// The scenario runner's `click` and `slide`, acting on widgets as a player would.
//
//  click PATH   Fails if the object is not active in the hierarchy, has no enabled Button, the
//               button is not interactable, its centre is off the screen, or something covers its
//               centre (a lock image, another widget drawn on top: see ui/UiEvents.h). Otherwise a
//               finger goes down and up at the centre through the real input path, and two frames
//               run (the press frame, then the release frame that clicks); it fails if no click came
//               of it. So a click takes 2 frames (1/30 s) of scenario time.
//  tap PATH    A finger down and up at the centre of the object's rectangle through the real input
//               path, whatever covers it, then the same two frames: what a player's tap does there
//               (a lock refuses it). Fails only if the object is not active or has no WidgetRect.
//  slide PATH VALUE
//               The same checks for an enabled, interactable Slider; then the value is set at once
//               as a drag to it would (clamped to the range, rounded for whole numbers), firing
//               whenChanged if it changes. No frame runs (a drag to an exact float cannot be fed
//               through pixel positions without rounding it).
#include <string>

#include "app/ScenarioDriver.h"

namespace app {

class UiScenarioDriver final : public ScenarioDriver {
 public:
  // Finger id used for the driver's presses; front-ends number real fingers from 0 up.
  static constexpr int kTouchId = -100;

  [[nodiscard]] bool handles(DriverAction action) const override;
  std::string click(ScenarioContext& ctx, eng::SceneObject& button) override;
  std::string tap(ScenarioContext& ctx, eng::SceneObject& widget) override;
  std::string slide(ScenarioContext& ctx, eng::SceneObject& slider, float value) override;
};

}  // namespace app
