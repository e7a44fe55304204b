#pragma once
// The phone's front-end (FrontEnd.h): the desktop front-end's window, sound and input (on Android
// the activity gives the window an OpenGL ES 3 context and the touches), with Android's own
// platform parts:
//  - the data is read from the package's assets (SdlFiles);
//  - the saved store lives in the app's internal storage (AndroidStorage);
//  - the Java bridge runs on the VM of the game thread's Java environment, with the classes JNI_OnLoad looked
//    up, so the watcher plug-in starts on a matching build (AndroidJava);
//  - the lifecycle events and the back key come through the desktop front-end's events (the back
//    key kept from Android, which would end the activity: AndroidHints).
// android/AndroidMain.cpp (built into the package's libmain.so) runs it.
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/DesktopApp.h"
#include "app/FrontEnd.h"

namespace eng {
class JavaBridge;
}

namespace app {

class AndroidApp final : public FrontEnd {
 public:
  explicit AndroidApp(const AppOptions& options);
  ~AndroidApp() override;

  [[nodiscard]] const char* name() const noexcept override { return "Android"; }
  void configure(eng::ProgramOptions& options) override;
  [[nodiscard]] std::string attach(eng::Program& program) override;
  RunEnd run(eng::Program& program, std::optional<double> seconds, const volatile std::sig_atomic_t* stop) override;
  void detach() override;

  // What a launch from the home screen runs with (there is no command line): the Android
  // platform, the store in `data_dir`. Empty `data_dir`: the app's internal storage, or nullopt
  // and why when there is none.
  [[nodiscard]] static std::optional<AppOptions> launch_options(std::string& why, std::string data_dir = {});

 private:
  DesktopApp window_;
  eng::Program* program_ = nullptr;
  std::unique_ptr<eng::JavaBridge> bridge_;
};

}  // namespace app
