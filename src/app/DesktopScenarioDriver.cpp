#include "app/DesktopScenarioDriver.h"

#include "platform/desktop/DesktopFrontEnd.h"

namespace app {

// The front-end's pieces, by their engine names.
using namespace eng;  // NOLINT(google-build-using-namespace): this file wires the engine together

DesktopScenarioDriver::DesktopScenarioDriver(std::unique_ptr<DesktopFrontEnd> front, std::string why)
    : front_(std::move(front)), why_(std::move(why)) {}

DesktopScenarioDriver::~DesktopScenarioDriver() = default;

bool DesktopScenarioDriver::handles(app::DriverAction action) const {
  return action == app::DriverAction::Screenshot || action == app::DriverAction::Resize ||
         (action == app::DriverAction::AppEvent && front_ != nullptr);
}

std::string DesktopScenarioDriver::app_event(app::ScenarioContext& ctx, eng::AppEvent event) {
  // Through the window's event queue, as the system's own event reaches the front-end.
  if (std::string why = front_->send_app_event(event); !why.empty()) return why;
  ctx.run_frames(1);
  return {};
}

std::string DesktopScenarioDriver::resize(app::ScenarioContext& ctx, int width, int height) {
  if (!front_) return {};  // no window: the engine's screen size is all there is
  front_->resize_window(width, height);
  ctx.run_frames(1);  // the window reports its new size with the next frame's events
  const glm::ivec2 d = front_->window().drawable_size();
  if (d != glm::ivec2(width, height))
    return "the window became " + std::to_string(d.x) + "x" + std::to_string(d.y) + ", not " + std::to_string(width) +
           "x" + std::to_string(height) + " (is the display big enough? see run_window_scenario.cmake)";
  return {};
}

std::string DesktopScenarioDriver::screenshot(app::ScenarioContext&, const std::string& file) {
  if (!front_) return "screenshot " + file + ": there is no window (" + why_ + ")";
  return front_->save_screenshot(file);
}

}  // namespace app
