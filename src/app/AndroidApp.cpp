/*
 * Runs the game on Android by wrapping the desktop window and replacing only the platform parts.
 * configure sets the file source and platform, attach ties window and Java bridge to the program,
 * run just forwards, and detach undoes attach in reverse order.
 */
#include "app/AndroidApp.h"

#include "platform/android/AndroidHints.h"
#include "platform/android/AndroidJava.h"
#include "platform/android/AndroidStorage.h"
#include "platform/android/SdlFiles.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/javabridge/JavaBridge.h"

namespace app {

namespace {
DesktopOptions phone_window() {
  DesktopOptions d;
  d.fullscreen = true;  // the whole screen, in the landscape the manifest asks for
  return d;
}
}  // namespace

AndroidApp::AndroidApp(const AppOptions& options) : window_(options, phone_window()) {}

// Defined here because the unique_ptr needs the complete JavaBridge type, which the header only
// declares.
AndroidApp::~AndroidApp() = default;

std::optional<AppOptions> AndroidApp::launch_options(std::string& why, std::string data_dir) {
  AppOptions o;
  o.platform = eng::Platform::Android;
  o.root = "assets";  // named in messages only: the data is read from the package
  o.data_dir = data_dir.empty() ? eng::AndroidStorage::internal_dir(why) : std::move(data_dir);
  if (o.data_dir.empty()) return std::nullopt;
  return o;
}

void AndroidApp::configure(eng::ProgramOptions& options) {
  eng::AndroidHints::apply();
  window_.configure(options);
  // Set after the window's configure, so the Android values win over anything it wrote.
  options.platform = eng::Platform::Android;
  options.make_files = [](eng::Log&) -> std::unique_ptr<eng::FileSource> { return std::make_unique<eng::SdlFiles>(); };
}

std::string AndroidApp::attach(eng::Program& program) {
  // On failure program_ stays null, so a later detach leaves the bridge alone.
  if (std::string why = window_.attach(program); !why.empty()) return why;
  program_ = &program;
  std::string why;
  bridge_ = eng::AndroidJava::make_bridge(program.log(), why);
  // The program gets a bare pointer; bridge_ keeps ownership.
  if (bridge_) eng::install_java_bridge(program, bridge_.get());
  else program.log().error("Android: no Java bridge: " + why + "; the watcher plug-in is not started");
  return {};
}

RunEnd AndroidApp::run(eng::Program& program, std::optional<double> seconds, const volatile std::sig_atomic_t* stop) {
  return window_.run(program, seconds, stop);
}

void AndroidApp::detach() {
  // Uninstalled before the reset, or the program would hold a dangling pointer; a repeated detach
  // skips this.
  if (program_ != nullptr) eng::install_java_bridge(*program_, nullptr);
  bridge_.reset();
  program_ = nullptr;
  window_.detach();
}

}  // namespace app
