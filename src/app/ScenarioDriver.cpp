/*
 * Supplies the fallback answers for the player-like scenario actions: each base method leaves its
 * arguments untouched, runs no frames and returns a non-empty string, which counts as failure. An
 * override must return an empty string to report success.
 */
#include "app/ScenarioDriver.h"

namespace app {

// The wording can differ from the enumerator: Resize gives "screen" and AppEvent gives "app". The
// results are string literals, so callers may keep the pointer and must not free it.
const char* driver_action_name(DriverAction action) noexcept {
  switch (action) {
    case DriverAction::Click: return "click";
    case DriverAction::Tap: return "tap";
    case DriverAction::Resize: return "screen";
    case DriverAction::Slide: return "slide";
    case DriverAction::Aim: return "aim";
    case DriverAction::Teleport: return "teleport";
    case DriverAction::Screenshot: return "screenshot";
    case DriverAction::WalkTo: return "walk-to";
    case DriverAction::LookAt: return "look-at";
    case DriverAction::AppEvent: return "app";
  }
  // Reached only by a value without a case above; with no default label, compilers can warn about
  // an unhandled enumerator.
  return "?";
}

// The std::string conversion is needed because two C strings cannot be joined with +.
std::string ScenarioDriver::not_available(DriverAction action) {
  return std::string(driver_action_name(action)) + " is not available in this build";
}

// A driver overrides the actions it handles; the rest answer as if it were absent.
std::string ScenarioDriver::click(ScenarioContext&, eng::SceneObject&) { return not_available(DriverAction::Click); }
std::string ScenarioDriver::tap(ScenarioContext&, eng::SceneObject&) { return not_available(DriverAction::Tap); }
std::string ScenarioDriver::resize(ScenarioContext&, int, int) { return not_available(DriverAction::Resize); }
std::string ScenarioDriver::slide(ScenarioContext&, eng::SceneObject&, float) {
  return not_available(DriverAction::Slide);
}
std::string ScenarioDriver::app_event(ScenarioContext&, eng::AppEvent) { return not_available(DriverAction::AppEvent); }
// A null target, meaning aim at nothing, gets this same failure.
std::string ScenarioDriver::aim(ScenarioContext&, eng::SceneObject*) { return not_available(DriverAction::Aim); }
std::string ScenarioDriver::teleport(ScenarioContext&, eng::SceneObject&) {
  return not_available(DriverAction::Teleport);
}
std::string ScenarioDriver::screenshot(ScenarioContext&, const std::string&) {
  return not_available(DriverAction::Screenshot);
}
std::string ScenarioDriver::walk_to(ScenarioContext&, eng::SceneObject&) { return not_available(DriverAction::WalkTo); }
std::string ScenarioDriver::look_at(ScenarioContext&, eng::SceneObject&) { return not_available(DriverAction::LookAt); }

}  // namespace app
