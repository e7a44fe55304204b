#include "app/web/WebApp.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/AutoPlayer.h"
#include "app/DesktopScenarioDriver.h"
#include "app/HeadlessApp.h"
#include "game/GameBehaviours.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/desktop/DesktopFrontEnd.h"
#include "platform/desktop/DesktopLoop.h"
#include "platform/device/Clock.h"
#include "platform/device/Device.h"
#include "platform/store/SqliteStore.h"
#include "platform/web/PageThread.h"
#include "platform/web/WebDevice.h"
#include "platform/web/WebPage.h"

namespace app {

// The front-end's pieces, by their engine names.
using namespace eng;  // NOLINT(google-build-using-namespace): this file wires the engine together

namespace {

namespace fs = std::filesystem;

constexpr double kFrameSeconds = 1.0 / 60.0;

std::string url_decode(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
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

bool plain_name(const std::string& s) {
  if (s.empty() || s.size() > 100) return false;
  for (const char c : s)
    if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '_' && c != '-') return false;
  return true;
}

FrontEndSettings front_end_settings(const AppOptions& o) {
  FrontEndSettings s;
  s.window.width = o.screen_width;
  s.window.height = o.screen_height;
  s.window.vsync = false;  // the game thread paces itself; the page presents what it drew
  s.font_file = std::string(WebApp::kRoot) + "/fonts/DejaVuSans.ttf";
  s.icon_font_file = std::string(WebApp::kRoot) + "/fonts/fontawesome-webfont.ttf";
  s.display_thread = [](const std::function<void()>& work) { PageThread::run(work); };
  return s;
}

// Says once when the first frame is drawn and when the main menu first shows, for the page's timing.
class FirstFrames final : public System {
 public:
  explicit FirstFrames(Program& program) : program_(program) {}
  void on_render(World&) override {
    if (!drawn_) {
      drawn_ = true;
      WebPage::first_frame();
    }
    if (!menu_ && program_.scenes().active_name() == "MainMenu") {
      menu_ = true;
      program_.log().info("Web: first main menu frame");
    }
  }

 private:
  Program& program_;
  bool drawn_ = false;
  bool menu_ = false;
};

}  // namespace

std::vector<std::string> WebApp::arguments_for(const std::string& query, std::string& error) {
  std::vector<std::string> args;
  std::size_t start = 0;
  while (start <= query.size()) {
    const std::size_t amp = std::min(query.find('&', start), query.size());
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
      for (const char* dir : {"/tests/scenarios/", "/tests/desktop/", "/bench/"}) {
        const std::string path = std::string(kRoot) + dir + value + ".scn";
        std::error_code ec;
        if (fs::is_regular_file(path, ec)) {
          found = path;
          break;
        }
      }
      if (found.empty()) {
        error = "?scenario=" + value + ": no such packed scenario";
        return {};
      }
      args.push_back("--scenario=" + found);
    } else if (key == "autoplay") {
      args.push_back(value.empty() ? "--autoplay" : "--autoplay=" + value);
    } else if (key == "autoplay-plan" || key == "platform" || key == "safe-area") {
      args.push_back("--" + key + "=" + value);
    } else if (key == "autoplay-verbose" || key == "autoplay-ignore-hints" || key == "banner-test") {
      args.push_back("--" + key);
    } else {
      error = "the page takes autoplay, autoplay-plan, autoplay-verbose, autoplay-ignore-hints, scenario, banner-test, "
              "platform and safe-area, not \"" + key + "\"";
      return {};
    }
  }
  return args;
}

void WebApp::fail(const std::string& line) {
  std::fprintf(stderr, "prankhouse: %s\n", line.c_str());
  WebPage::show_results({"prankhouse: " + line});
}

int WebApp::run() {
  std::string error;
  std::vector<std::string> args = arguments_for(WebPage::query(), error);
  if (!error.empty()) {
    fail(error);
    return 2;
  }
  args.insert(args.begin(), {"--root", kRoot, "--data-dir", kDataDir});
  CommandLineEnvironment env;
  env.current_dir = "/";
  const CommandLine cl = CommandLine::parse(args, env);
  if (!cl.ok()) {
    fail(cl.error);
    return 2;
  }
  if (storage_ != WebStorageState::Persistent) WebPage::note(WebStorage::describe(storage_));
  if (!cl.options.scenario.empty()) return run_scenario(cl.options);
  return cl.options.autoplay ? run_autoplay(cl.options) : run_game(cl.options);
}

namespace {

ProgramOptions game_program_options(const AppOptions& o, WebStorageState storage) {
  ProgramOptions p;
  p.root_dir = o.root;
  p.data_dir = o.data_dir;
  p.platform = o.platform;
  p.screen_width = o.screen_width;
  p.screen_height = o.screen_height;
  p.safe_insets = o.safe_insets;
  p.headless = false;
  p.log_console = true;
  p.registrars.emplace_back(game::register_game_behaviours);
  p.make_device = [platform = o.platform](Log& log) {
    DeviceSettings ds;
    ds.platform = platform;
    return std::make_unique<WebDevice>(log, ds);
  };
  p.make_store = [dir = o.data_dir, storage](Log& log) {
    // Checkpoints only at flush: a copy to IndexedDB then finds the file and its WAL at rest.
    SqliteStoreOptions so;
    so.background_checkpoint_frames = 0;
    auto store = std::make_unique<SqliteStore>(dir, log, so);
    log.info(std::string("Saved store: ") + WebStorage::describe(storage));
    return store;
  };
  return p;
}

}  // namespace

int WebApp::run_game(const AppOptions& o) {
  std::error_code ec;
  fs::create_directories(o.data_dir, ec);
  Program program(game_program_options(o, storage_));
  program.log().set_capture(false);
  AudioSystem::of(program).set_recording(false);
  std::string why;
  std::unique_ptr<DesktopFrontEnd> front = DesktopFrontEnd::attach(program, front_end_settings(o), why);
  if (!front) {
    fail("cannot draw in this browser: " + why);
    return 1;
  }
  FirstFrames first(program);
  program.world().add_system(&first);
  if (program.scenes().build_list().empty()) {
    fail("no scenes to start (scenes/build.json is missing, malformed or empty)");
    return 1;
  }
  if (o.banner_test ? !program.scenes().load_now(std::string(kBannerTestScene)) : !program.scenes().load_now(0)) {
    fail("the first scene \"" + program.scenes().build_list().front() + "\" did not load (the console says why)");
    return 1;
  }
  LoopSettings loop;
  const LoopResult r = DesktopLoop::run(program, *front, loop);
  program.log().info("Web run ended after " + std::to_string(r.frames) + " frames: " + r.why);
  program.world().remove_system(&first);
  front.reset();
  return 0;
}

int WebApp::run_autoplay(const AppOptions& o) {
  std::error_code ec;
  fs::create_directories(o.data_dir, ec);
  Program program(game_program_options(o, storage_));
  program.log().set_capture(false);
  program.device().clock().set_manual(true);
  AudioSystem::of(program).set_recording(false);
  std::string why;
  std::unique_ptr<DesktopFrontEnd> front = DesktopFrontEnd::attach(program, front_end_settings(o), why);
  if (!front) {
    fail("cannot draw in this browser: " + why);
    return 1;
  }
  FirstFrames first(program);
  program.world().add_system(&first);
  if (program.scenes().build_list().empty() || !program.scenes().load_now(0)) {
    fail("the first scene did not load (the console says why)");
    return 1;
  }
  // Paced to real time so that a person can watch, as the desktop window does.
  const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(kFrameSeconds));
  auto next = std::chrono::steady_clock::now();
  AutoPlayer player(program, [&] {
    next += step;
    if (next < std::chrono::steady_clock::now() - 4 * step) next = std::chrono::steady_clock::now();
    std::this_thread::sleep_until(next);
    program.device().clock().tick(kFrameSeconds);
    program.frame(kFrameSeconds);
  });
  player.set_ignore_hints(o.autoplay_ignore_hints);
  if (o.autoplay_verbose) player.set_verbose([](const std::string& line) { std::printf("%s\n", line.c_str()); });
  const std::vector<AutoplayResult> results = player.play(o.autoplay_levels, o.autoplay_plan);
  std::vector<std::string> lines;
  bool all = results.size() == o.autoplay_levels.size();
  for (const AutoplayResult& r : results) {
    lines.push_back(AutoPlayer::line(r));
    all = all && r.as_asked();
  }
  for (std::size_t i = results.size(); i < o.autoplay_levels.size(); ++i)
    lines.push_back("level " + std::to_string(o.autoplay_levels[i]) + ": not played");
  for (const std::string& l : lines) std::printf("%s\n", l.c_str());
  std::fflush(stdout);
  program.flush_store();
  WebStorage::sync_now();
  WebPage::show_results(lines);
  // The game goes on from where the player stopped, at the real clock.
  program.device().clock().set_manual(false);
  LoopSettings loop;
  (void)DesktopLoop::run(program, *front, loop);
  program.world().remove_system(&first);
  front.reset();
  return all ? 0 : 1;
}

int WebApp::run_scenario(const AppOptions& o) {
  AppOptions so = o;
  so.headless = true;
  so.data_dir = "/tmp/scenario-data";  // a scenario never touches the player's saved progress
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  if (out == nullptr) {
    fail("cannot collect the scenario's output");
    return 1;
  }
  int code = 0;
  {
    HeadlessApp runner(so, out, stderr);
    const FrontEndSettings fs = front_end_settings(o);
    runner.add_driver_factory([fs](Program& program) {
      std::string why;
      auto front = DesktopFrontEnd::attach(program, fs, why);
      if (!front) std::fprintf(stderr, "prankhouse: no canvas: %s\n", why.c_str());
      return std::make_unique<DesktopScenarioDriver>(std::move(front), why);
    });
    code = runner.run();
  }
  std::fclose(out);
  const std::string all = text != nullptr ? std::string(text, size) : std::string();
  std::free(text);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < all.size()) {
    const std::size_t nl = std::min(all.find('\n', start), all.size());
    lines.push_back(all.substr(start, nl - start));
    start = nl + 1;
  }
  for (const std::string& l : lines) std::printf("%s\n", l.c_str());
  std::fflush(stdout);
  lines.push_back(code == 0 ? "scenario passed" : "scenario failed (exit code " + std::to_string(code) + ")");
  WebPage::show_results(lines);
  return code;
}

}  // namespace app
