#pragma once
// The desktop front-end's platform parts (FrontEnd.h), everything but --headless:
//  - a game run gets the desktop device (cursor, screen saver, addresses opened with the system's
//    handler), a window with sound and input, and the DesktopLoop until the game quits, the window
//    closes, --seconds are up or Ctrl-C;
//  - a scenario run or the automatic player gets a window attached to the runner's program as a
//    driver, so the player-visible state is drawn every frame and `screenshot FILE` saves it.
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FrontEnd.h"

namespace eng {
class DesktopFrontEnd;
struct FrontEndSettings;
}

namespace app {

struct DesktopOptions {
  bool fullscreen = false;
  bool vsync = true;  // scenario runs never wait for the screen
  std::string record_frames;  // --record-frames DIR
};

class DesktopApp final : public FrontEnd {
 public:
  DesktopApp(const AppOptions& options, DesktopOptions desktop);
  ~DesktopApp() override;

  [[nodiscard]] const char* name() const noexcept override { return "Desktop"; }
  void configure(eng::ProgramOptions& options) override;
  [[nodiscard]] std::string attach(eng::Program& program) override;
  RunEnd run(eng::Program& program, std::optional<double> seconds, const volatile std::sig_atomic_t* stop) override;
  void detach() override;
  [[nodiscard]] DriverFactory scenario_driver() override;

  // Takes the desktop's own options out of the arguments (before the shared command line sees
  // them): --fullscreen, --no-vsync, --record-frames DIR. Empty `error` unless one is malformed.
  [[nodiscard]] static DesktopOptions take_options(std::vector<std::string>& args, std::string& error);

  // In a window the splash's and the loading panel's bars are seen filling, not jumping to full in
  // the two frames a scene takes to build on a desktop.
  static constexpr double kPacedLoadSeconds = 0.8;

 private:
  [[nodiscard]] eng::FrontEndSettings window_settings(bool vsync) const;
  int screen_width_;
  int screen_height_;
  DesktopOptions desktop_;
  std::unique_ptr<eng::DesktopFrontEnd> window_;
};

}  // namespace app
