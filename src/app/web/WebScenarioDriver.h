#pragma once
// The page's canvas as a scenario run's driver (screenshots, `screen`, `app` events, as the
// desktop window's), with the page's status for the browser tests. The run's screen follows the
// page as the game's does, until the scenario sets a size with `screen`: from then on that size
// holds, drawn pixel for pixel and scaled to the page, whatever the page does (a page turned says so
// once in the log). When the run is over, its last frame is left on the page.
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "app/DesktopScenarioDriver.h"
#include "platform/core/World.h"
#include "platform/web/PageStatus.h"

namespace app {

class WebScenarioDriver final : public ScenarioDriver, public eng::System {
 public:
  WebScenarioDriver(eng::Program& program, std::unique_ptr<eng::DesktopFrontEnd> front, std::string why);
  ~WebScenarioDriver() override;
  WebScenarioDriver(const WebScenarioDriver&) = delete;
  WebScenarioDriver& operator=(const WebScenarioDriver&) = delete;

  [[nodiscard]] bool handles(DriverAction action) const override { return inner_.handles(action); }
  std::string screenshot(ScenarioContext& ctx, const std::string& file) override {
    return inner_.screenshot(ctx, file);
  }
  std::string resize(ScenarioContext& ctx, int width, int height) override;
  std::string app_event(ScenarioContext& ctx, eng::AppEvent event) override { return inner_.app_event(ctx, event); }

  // After the window's events are read: a held size is put back over the page's.
  void on_input(eng::World& world) override;

 private:
  eng::Program& program_;
  eng::PageStatus status_;
  DesktopScenarioDriver inner_;
  std::optional<glm::ivec2> held_;
  glm::ivec2 page_told_{0};
};

}  // namespace app
