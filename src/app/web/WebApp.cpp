/*
 * Plays the game in a browser page: the page's query becomes command-line arguments, those become
 * options, and the boot runs with a front-end giving it the browser's device, store and window.
 * run_page drives this, and for a scenario or the automatic player it also collects the output and
 * shows it on the page. configure only stores factories; attach makes the window and the per-frame
 * systems, and must succeed before run, which uses that window. detach undoes attach and also runs
 * from the destructor.
 */
#include "app/web/WebApp.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/GameBoot.h"
#include "app/web/WebScenarioDriver.h"
#include "flow/SavedKeys.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/desktop/DesktopFrontEnd.h"
#include "platform/desktop/DesktopLoop.h"
#include "platform/store/SqliteStore.h"
#include "platform/web/PageLifecycle.h"
#include "platform/web/PageStatus.h"
#include "platform/web/PageThread.h"
#include "platform/web/WebDevice.h"
#include "platform/web/WebPage.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// Works byte by byte, so a character escaped as several bytes comes out whole: "%C3%A9" gives the
// two UTF-8 bytes of one letter. A percent sign without two hex digits after it is kept as it
// stands: "50%" stays "50%".
std::string url_decode(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      // Form encoding writes a space as a plus; a real plus has to arrive as %2B.
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) != 0 &&
               std::isxdigit(static_cast<unsigned char>(s[i + 2])) != 0) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// The name is joined into a file path, so dots and slashes are refused: "../x" could otherwise
// name a file outside the scenario folders.
bool plain_name(const std::string& s) {
  if (s.empty() || s.size() > 100) return false;
  for (const char c : s)
    if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '_' && c != '-') return false;
  return true;
}

eng::FrontEndSettings window_settings(const AppOptions& o) {
  eng::FrontEndSettings s;
  s.window.width = o.screen_width;
  s.window.height = o.screen_height;
  s.window.vsync = false;  // the game's thread paces itself; the page shows what it drew
  s.font_file = std::string(WebApp::kRoot) + "/fonts/DejaVuSans.ttf";
  s.icon_font_file = std::string(WebApp::kRoot) + "/fonts/fontawesome-webfont.ttf";
  // Window work is handed over through these two hooks because the game runs on its own thread,
  // while the canvas belongs to the page's.
  s.display_thread = [](const std::function<void()>& work) { eng::PageThread::run(work); };
  s.frame_thread = [](const std::function<void()>& work) { eng::PageThread::run_in_frame(work); };
  return s;
}

// Tells the page when the first frame is drawn, and the log when the main menu first shows (the
// page's load timing reads both).
class FirstFrames final : public eng::System {
 public:
  explicit FirstFrames(eng::Program& program) : program_(program) {}
  void on_render(eng::World&) override {
    if (!drawn_) {
      drawn_ = true;
      eng::WebPage::first_frame();
    }
    // The flag is tested first, so once the menu has been seen the scene name is no longer
    // compared each frame.
    if (!menu_ && program_.scenes().active_name() == "MainMenu") {
      menu_ = true;
      program_.log().info("Web: first main menu frame");
    }
  }

 private:
  eng::Program& program_;
  bool drawn_ = false;
  bool menu_ = false;
};

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    // With no newline left, find gives npos and min turns it into the text's end, so an unfinished
    // last line is kept. "a\n\nb" gives "a", "" and "b"; a closing newline adds no empty line.
    const std::size_t nl = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  return lines;
}

}  // namespace

WebApp::WebApp(const AppOptions& options, eng::WebStorageState storage) : options_(options), storage_(storage) {}

WebApp::~WebApp() { detach(); }

void WebApp::configure(eng::ProgramOptions& options) {
  options.headless = false;
  eng::DeviceSettings ds;
  ds.platform = options.platform;
  ds.application_identifier = options.application_identifier;
  ds.store_scheme = options.store_scheme;
  ds.locale = options.locale;
  // The settings are captured by value, so the factory does not depend on `options` still being
  // there when it is called.
  options.make_device = [ds](eng::Log& log) { return std::make_unique<eng::WebDevice>(log, ds); };
  // Copies the folder and the storage state instead of capturing `this`; a data_dir changed after
  // this point would not reach the store.
  options.make_store = [dir = options.data_dir, storage = storage_](eng::Log& log) {
    // Checkpoints only at a flush, so the page's copy to IndexedDB finds the file and its WAL at rest.
    eng::SqliteStoreOptions so;
    so.background_checkpoint_frames = 0;
    log.info(std::string("Saved store: ") + eng::WebStorage::describe(storage));
    return std::make_unique<eng::SqliteStore>(dir, log, so);
  };
}

std::string WebApp::attach(eng::Program& program) {
  eng::AudioSystem::of(program).set_recording(false);
  std::string why;
  window_ = eng::DesktopFrontEnd::attach(program, window_settings(options_), why);
  // Returns before program_ is set, so a later detach has no systems to remove. The empty string
  // at the end means success.
  if (!window_) return "cannot draw in this browser: " + why;
  program_ = &program;
  // What a reload found in the browser's storage (the browser test reads it).
  const int open_to =
      std::max(program.store().get_int(game::keys::kUnlock), program.store().get_int(game::keys::kUnlockStatus)) + 1;
  // The larger of the two saved numbers counts, plus one, held to 1 to 10: 3 and 5 give "1 to 6",
  // while 12 gives "1 to 10".
  program.log().info("Web: saved progress: levels 1 to " + std::to_string(std::clamp(open_to, 1, 10)) + " open");
  first_frames_ = std::make_unique<FirstFrames>(program);
  program.world().add_system(first_frames_.get());
  lifecycle_ = std::make_unique<eng::PageLifecycle>(program);
  program.world().add_system(lifecycle_.get());
  status_ = std::make_unique<eng::PageStatus>(program);
  program.world().add_system(status_.get());
  return {};
}

RunEnd WebApp::run(eng::Program& program, std::optional<double> seconds, const volatile std::sig_atomic_t* stop) {
  eng::LoopSettings loop;
  loop.seconds = seconds;
  loop.stop = stop;
  const eng::LoopResult r = eng::DesktopLoop::run(program, *window_, loop);
  return {r.frames, r.why};
}

// Each system leaves the world before it is destroyed, as the world was given bare pointers. The
// program must still be alive here. Clearing program_ makes a second call, such as the
// destructor's, do nothing.
void WebApp::detach() {
  if (program_ != nullptr && first_frames_) program_->world().remove_system(first_frames_.get());
  if (program_ != nullptr && lifecycle_) program_->world().remove_system(lifecycle_.get());
  if (program_ != nullptr && status_) program_->world().remove_system(status_.get());
  first_frames_.reset();
  lifecycle_.reset();
  status_.reset();
  window_.reset();
  program_ = nullptr;
}

FrontEnd::DriverFactory WebApp::scenario_driver() {
  const eng::FrontEndSettings fs = window_settings(options_);
  // A window that fails to attach still yields a driver, holding no window and the reason in
  // `why`, so the caller never gets null from here.
  return [fs](eng::Program& program) -> std::unique_ptr<ScenarioDriver> {
    std::string why;
    auto front = eng::DesktopFrontEnd::attach(program, fs, why);
    if (!front) std::fprintf(stderr, "prankhouse: no canvas: %s\n", why.c_str());
    return std::make_unique<WebScenarioDriver>(program, std::move(front), why);
  };
}

// Expects the query without its leading question mark, which would otherwise become part of the
// first key. On an error the list comes back empty and `error` is set, so callers check `error`
// first.
std::vector<std::string> WebApp::arguments_for(const std::string& query, std::string& error) {
  std::vector<std::string> args{"--root", kRoot, "--data-dir", kDataDir};
  std::size_t start = 0;
  while (start < query.size()) {
    const std::size_t amp = std::min(query.find('&', start), query.size());
    // Pairs are split before decoding, so an escaped %26 or %3D inside a value is not taken for a
    // separator.
    const std::string pair = query.substr(start, amp - start);
    start = amp + 1;
    if (pair.empty()) continue;
    const std::size_t eq = pair.find('=');
    const std::string key = url_decode(pair.substr(0, eq));
    const std::string value = eq == std::string::npos ? "" : url_decode(pair.substr(eq + 1));
    if (key == "scenario") {
      if (!plain_name(value)) {
        error = "?scenario= takes the name of a packed scenario (letters, digits, _ and -), not \"" + value + "\"";
        return {};
      }
      std::string found;
      for (const char* dir : {"/tests/scenarios/", "/tests/platform/desktop/", "/tests/platform/web/scenarios/", "/bench/"}) {
        const std::string path = std::string(kRoot) + dir + value + ".scn";
        std::error_code ec;
        // The error_code form does not throw for a missing folder; the first folder holding the
        // name wins.
        if (fs::is_regular_file(path, ec)) {
          found = path;
          break;
        }
      }
      if (found.empty()) {
        error = "?scenario=" + value + ": no such packed scenario";
        return {};
      }
      // A scenario never touches the player's saved progress.
      args[3] = kScenarioDataDir;
      args.push_back("--scenario=" + found);
    } else if (key == "autoplay") {
      args.push_back(value.empty() ? "--autoplay" : "--autoplay=" + value);
    } else if (key == "autoplay-plan" || key == "platform" || key == "safe-area") {
      args.push_back("--" + key + "=" + value);
    } else if (key == "autoplay-verbose" || key == "autoplay-ignore-hints" || key == "banner-test") {
      // The key's presence alone turns these on; a value given with it is dropped.
      args.push_back("--" + key);
    } else {
      error = "the page takes autoplay, autoplay-plan, autoplay-verbose, autoplay-ignore-hints, scenario, "
              "banner-test, platform and safe-area, not \"" + key + "\"";
      return {};
    }
  }
  return args;
}

int WebApp::run_page(eng::WebStorageState storage) {
  const auto fail = [](const std::string& line) {
    std::fprintf(stderr, "prankhouse: %s\n", line.c_str());
    eng::WebPage::show_results({"prankhouse: " + line});
    return 2;
  };
  std::string error;
  const std::vector<std::string> args = arguments_for(eng::WebPage::query(), error);
  if (!error.empty()) return fail(error);
  CommandLineEnvironment env;
  env.current_dir = "/";
  const CommandLine cl = CommandLine::parse(args, env);
  if (!cl.ok()) return fail(cl.error);
  if (storage != eng::WebStorageState::Persistent) eng::WebPage::note(eng::WebStorage::describe(storage));

  AppOptions options = cl.options;
  // The front-end copies the options here, so the screenshot settings made below reach GameBoot
  // but not this object.
  WebApp front(options, storage);
  if (options.scenario.empty() && !options.autoplay) return GameBoot::run(options, front, nullptr);
  // The automatic player's last frame is the loading panel after its last Home or Next: the page
  // ends on the last level's end panel instead, saved as the player sees it.
  const std::string panels = "/tmp/end-panels";
  if (options.autoplay) {
    options.autoplay_shots = panels;
    options.autoplay_shot_moments = {"panel_complete", "panel_failed"};
  }

  // A scenario or the automatic player: its lines are the run's result, for the console and the page.
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  if (out == nullptr) return fail("cannot collect the run's output");
  const int code = GameBoot::run(options, front, nullptr, out, stderr);
  // The memory stream's buffer and size are final only once it is closed, so this comes before
  // reading them; the buffer is then ours to free.
  std::fclose(out);
  const std::string all = text != nullptr ? std::string(text, size) : std::string();
  std::free(text);
  std::vector<std::string> lines = split_lines(all);
  if (options.autoplay) {
    // The shots are the page's own, not the run's result.
    std::erase_if(lines, [](const std::string& l) { return l.rfind("screenshots: ", 0) == 0; });
    std::vector<std::string> shots;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(panels, ec)) shots.push_back(e.path().string());
    // Directory order is unspecified; sorting makes the last shot depend on the paths alone.
    std::sort(shots.begin(), shots.end());
    if (!shots.empty()) eng::WebPage::show_still(shots.back());
  }
  for (const std::string& l : lines) std::printf("%s\n", l.c_str());
  std::fflush(stdout);
  eng::WebStorage::sync_now();
  // Added after printing, so a silent run shows "done" or, say, "failed (exit code 1)" on the page
  // only.
  if (lines.empty()) lines.push_back(code == 0 ? "done" : "failed (exit code " + std::to_string(code) + ")");
  eng::WebPage::show_results(lines);
  return code;
}

}  // namespace app
