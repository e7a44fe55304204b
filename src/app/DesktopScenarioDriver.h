#pragma once
// The scenario runner's `screenshot FILE` in a window: it owns the front-end for the run (the
// runner drops its drivers before the program, so the window closes first).
#include <memory>
#include <string>

#include "app/ScenarioDriver.h"

namespace eng {
class DesktopFrontEnd;
}

namespace app {

using eng::DesktopFrontEnd;

class DesktopScenarioDriver final : public app::ScenarioDriver {
 public:
  // A null front-end (no display) makes every screenshot fail with `why`.
  DesktopScenarioDriver(std::unique_ptr<DesktopFrontEnd> front, std::string why);
  ~DesktopScenarioDriver() override;

  [[nodiscard]] bool handles(app::DriverAction action) const override;
  std::string screenshot(app::ScenarioContext& ctx, const std::string& file) override;
  std::string resize(app::ScenarioContext& ctx, int width, int height) override;
  std::string app_event(app::ScenarioContext& ctx, eng::AppEvent event) override;
  [[nodiscard]] DesktopFrontEnd* front() const noexcept { return front_.get(); }

 private:
  std::unique_ptr<DesktopFrontEnd> front_;
  std::string why_;
};

}  // namespace app
