#pragma once
// The browser's platform parts (FrontEnd.h), on the game's own thread (main.cpp starts it once the
// saved store's folder is filled from the browser's storage):
//  - a game run gets the browser's device (addresses open in a new tab, a screen wake lock), the
//    desktop's SDL2 + GL ES 3 window drawing on the page's canvas through WebGL 2 (its work handed
//    to the page thread), and the DesktopLoop until the page goes; a hidden page is the app in the
//    background (PageLifecycle);
//  - a scenario run or the automatic player gets that window as its driver; when the run ends its
//    last frame stays on the page, under the result lines.
// The page's address picks the run as the command line does on desktop (arguments_for).
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FrontEnd.h"
#include "platform/web/WebStorage.h"

namespace eng {
class DesktopFrontEnd;
class PageLifecycle;
class PageStatus;
class System;
}  // namespace eng

namespace app {

class WebApp final : public FrontEnd {
 public:
  WebApp(const AppOptions& options, eng::WebStorageState storage);
  ~WebApp() override;

  [[nodiscard]] const char* name() const noexcept override { return "Web"; }
  void configure(eng::ProgramOptions& options) override;
  [[nodiscard]] std::string attach(eng::Program& program) override;
  RunEnd run(eng::Program& program, std::optional<double> seconds, const volatile std::sig_atomic_t* stop) override;
  void detach() override;
  [[nodiscard]] DriverFactory scenario_driver() override;

  // The command line for a page query ("autoplay=1&scenario=x"), after --root and --data-dir; a
  // key the page does not take, or a scenario that is not a plain name of a packed one, is an error.
  [[nodiscard]] static std::vector<std::string> arguments_for(const std::string& query, std::string& error);
  // The whole run of the page: options from its address, then GameBoot; result lines to the page.
  static int run_page(eng::WebStorageState storage);

  static constexpr const char* kRoot = "/game";
  static constexpr const char* kDataDir = "/data";
  static constexpr const char* kScenarioDataDir = "/tmp/scenario-data";

 private:
  AppOptions options_;
  eng::WebStorageState storage_;
  std::unique_ptr<eng::DesktopFrontEnd> window_;
  std::unique_ptr<eng::System> first_frames_;
  std::unique_ptr<eng::PageLifecycle> lifecycle_;
  std::unique_ptr<eng::PageStatus> status_;
  eng::Program* program_ = nullptr;
};

}  // namespace app
