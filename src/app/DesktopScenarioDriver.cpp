#include "app/DesktopScenarioDriver.h"

#include "platform/desktop/DesktopFrontEnd.h"

namespace app {

// The front-end's pieces, by their engine names.
using namespace eng;  // NOLINT(google-build-using-namespace): this file wires the engine together

DesktopScenarioDriver::DesktopScenarioDriver(std::unique_ptr<DesktopFrontEnd> front, std::string why)
    : front_(std::move(front)), why_(std::move(why)) {}

DesktopScenarioDriver::~DesktopScenarioDriver() = default;

bool DesktopScenarioDriver::handles(app::DriverAction action) const { return action == app::DriverAction::Screenshot; }

std::string DesktopScenarioDriver::screenshot(app::ScenarioContext&, const std::string& file) {
  if (!front_) return "screenshot " + file + ": there is no window (" + why_ + ")";
  return front_->save_screenshot(file);
}

}  // namespace app
