#pragma once
// The scenario commands that act as a player would (click, slide, aim, teleport, walk-to, look-at)
// or need a window (screenshot) are carried out by drivers that the areas owning them plug into
// the runner: widgets click and slide, the character aims and teleports, the navigation walks and
// looks, the desktop takes screenshots.
//
//   class WidgetDriver final : public app::ScenarioDriver {
//     bool handles(app::DriverAction a) const override {
//       return a == app::DriverAction::Click || a == app::DriverAction::Slide;
//     }
//     std::string click(app::ScenarioContext& ctx, eng::SceneObject& button) override { ... }
//   };
//   runner.add_driver(std::make_unique<WidgetDriver>());
//
// The runner asks the first driver added that handles an action. Each call returns an empty string
// on success, else why it failed ("Canvas/Play is not interactable"), which the runner prints as a
// FAIL line naming the scenario line. Without a driver, click, slide, aim and teleport fail with
// "<command> is not available in this build"; a headless screenshot prints a note and goes on.
#include <string>

#include "platform/device/AppLifecycle.h"

namespace eng {
class SceneObject;
class Program;
}  // namespace eng

namespace app {

enum class DriverAction { Click, Tap, Slide, Aim, Teleport, Screenshot, Resize, WalkTo, LookAt, AppEvent };

[[nodiscard]] const char* driver_action_name(DriverAction action) noexcept;

// What a driver may use while it acts.
class ScenarioContext {
 public:
  virtual ~ScenarioContext() = default;
  [[nodiscard]] virtual eng::Program& program() = 0;
  // Runs frames of 1/60 s, the clock following them (a press that takes effect on the next frame).
  virtual void run_frames(int count) = 0;
  [[nodiscard]] virtual bool headless() const = 0;
};

class ScenarioDriver {
 public:
  virtual ~ScenarioDriver() = default;

  [[nodiscard]] virtual bool handles(DriverAction action) const = 0;

  // Presses a button; fails if it is not active or not interactable.
  virtual std::string click(ScenarioContext& ctx, eng::SceneObject& button);
  // A finger down and up at the object's centre, whatever lies there (a refused tap is no failure).
  virtual std::string tap(ScenarioContext& ctx, eng::SceneObject& widget);
  // Moves a slider to `value`, firing its change bindings.
  virtual std::string slide(ScenarioContext& ctx, eng::SceneObject& slider, float value);
  // Turns the player's view so its centre ray goes to `target`; null: so that it hits nothing.
  virtual std::string aim(ScenarioContext& ctx, eng::SceneObject* target);
  // Puts the object tagged "Player" at `destination`'s position.
  virtual std::string teleport(ScenarioContext& ctx, eng::SceneObject& destination);
  // Makes the window this size (the runner has set the engine's screen size already).
  virtual std::string resize(ScenarioContext& ctx, int width, int height);
  // Saves a PNG of the window to `file`.
  virtual std::string screenshot(ScenarioContext& ctx, const std::string& file);
  // Walks the player to `target` through the on-screen controls, opening doors on the way.
  virtual std::string walk_to(ScenarioContext& ctx, eng::SceneObject& target);
  // Turns the player's view with the look pad until its centre is on `target`.
  virtual std::string look_at(ScenarioContext& ctx, eng::SceneObject& target);

  // The system tells the app of `event` the way the platform does (a window: the window system's own event).
  virtual std::string app_event(ScenarioContext& ctx, eng::AppEvent event);

  // The answer of an action the build has no driver for.
  [[nodiscard]] static std::string not_available(DriverAction action);
};

}  // namespace app
