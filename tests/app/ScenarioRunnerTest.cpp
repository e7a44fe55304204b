// Running scenarios in-process against the runner fixture (tests/fixtures/runner-basic): what each
// failure prints, drivers plugged in, and whole runs of the executable's headless app.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>

#include "app/DataFolder.h"
#include "app/HeadlessApp.h"
#include "app/ScenarioParser.h"
#include "app/ScenarioProbe.h"
#include "app/ScenarioRunner.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Program.h"
#include "support/ScratchDir.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// Runs short scenario texts and checks exit codes, printed output and the exact wording of
// failures. The runner tests go through run_text, which parses a text, builds a world on the
// fixture folder and runs it there, with a fake driver where player actions are needed. The app
// tests go through run_app, which takes scenario files and data folders on disk and so also covers
// saved data and bad input. Exit code 0 is a pass, 1 a failed run and 2 input that was refused.
const std::string kRoot = PH_FIXTURES_DIR "/runner-basic";

// Everything written to a FILE*, read back.
class Capture {
 public:
  Capture() : f_(std::tmpfile()) {}
  ~Capture() {
    if (f_ != nullptr) std::fclose(f_);
  }
  // The destructor closes the stream, so a copy would close the same one twice.
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  std::FILE* file() { return f_; }
  std::string text() {
    // A stream that was just written must be flushed or repositioned before it is read; going back
    // to the start gives the whole text and not just what follows the last write.
    std::fflush(f_);
    std::rewind(f_);
    std::string s;
    char buf[4096];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f_)) > 0) s.append(buf, n);
    return s;
  }

 private:
  std::FILE* f_;
};

// Plain copies of the results, so they can be checked after the world and the runner are gone. The
// failure text is empty-handed of the "scenario" summary line, which is found in the output alone.
struct Outcome {
  int code = -1;
  std::string output;
  std::string failure;
};

// Runs one text in a world of its own, so no state passes from one case to the next through the
// program. A parse error is reported with EXPECT because ASSERT cannot be used in a function that
// returns a value. The world and the capture are declared before the runner and therefore outlive
// it.
Outcome run_text(const std::string& text, std::unique_ptr<app::ScenarioDriver> driver = nullptr) {
  app::ScenarioParse parsed = app::ScenarioParser::parse(text, "t.scn");
  EXPECT_TRUE(parsed.ok()) << (parsed.errors.empty() ? "" : parsed.errors[0].message());
  // No scene is started here; the text has to do that itself with "boot" or "load".
  testing_support::TestWorld world(kRoot, {app::register_scenario_behaviours}, testing_support::TestWorld::Start::None);
  eng::Program& program = world.program;
  Capture out;
  app::ScenarioRunner runner(program, std::move(parsed.scenario), out.file());
  // Ownership goes to the runner, so a test that wants to see what its driver did must keep the
  // record outside the driver.
  if (driver) runner.add_driver(std::move(driver));
  Outcome r;
  r.code = runner.run();
  r.output = out.text();
  r.failure = runner.failure();
  return r;
}

TEST(ScenarioRunner, APassingRunCountsItsExpectations) {
  // Five commands but three counted: "boot" and "wait" are steps, and only the three "expect"
  // lines add to the total.
  const Outcome r = run_text("boot\nexpect scene Start\nwait 0.5\nexpect active Door true\nexpect log started\n");
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.output, "scenario t.scn: 3 passed, 0 failed\n");
}

TEST(ScenarioRunner, AFailurePrintsWhatWasExpectedAndWhatWasFoundThenStops) {
  struct Case {
    const char* line;
    const char* fail;  // the FAIL line after "FAIL t.scn:3: "
  };
  // In each text the part before " / " is what was wanted and the part after it is what was found.
  // Hidden/Inner shows why the object's own flag is printed too: that flag is true, yet the object
  // is inactive because its parent is off.
  const Case cases[] = {
      {"expect scene Menu", "scene Menu / scene Start"},
      {"expect log nobody said this", "a log line containing \"nobody said this\" / none so far"},
      {"expect no-log started", "no log line containing \"started\" / 1 so far, the first: \"probe: started\""},
      {"expect log-count 2 started", "2 log lines containing \"started\" / 1"},
      {"expect active Hidden true", "Hidden active true / active false (its own flag is false)"},
      {"expect active Hidden/Inner true", "Hidden/Inner active true / active false (its own flag is true)"},
      {"expect active Nowhere true", "Nowhere active true / no object at path \"Nowhere\" in scene \"Start\""},
      {"expect enabled Door ScenarioProbe true", "Door ScenarioProbe enabled true / enabled false"},
      {"expect enabled Door Light true",
       "Door Light enabled true / \"Door\" has no Light (it has ScenarioProbe)"},
      {"expect field Probe ScenarioProbe value 1.6", "Probe ScenarioProbe.value = 1.6 / 1.5"},
      {"expect field Probe ScenarioProbe colour red",
       "Probe ScenarioProbe.colour = red / ScenarioProbe has no field \"colour\" (it has label, startMessage, count, "
       "value, target)"},
      {"expect text \"Canvas/Day Label\" Day 2", "Canvas/Day Label text \"Day 2\" / \"Day #1\" (Text)"},
      {"expect text Probe hi", "Probe text \"hi\" / \"Probe\" has no behaviour with a text field"},
      {"expect timescale 0.5", "timescale 0.5 / timescale 1"},
      {"expect pref int Coins 3", "pref int Coins = 3 / no such key"},
      {"expect pref-absent Seen", "no pref Seen / the key is there"},
      {"expect pref string Seen no", "pref string Seen = no / \"yes\""},
      {"call Probe ScenarioProbe Fly", "call Probe ScenarioProbe Fly / ScenarioProbe has no method \"Fly\" (it has Say, "
                                       "Count, CountLater, SetValue, SetTimeScale, TouchTarget, SayClock, SayPlatform, "
                                       "Quit)"},
      {"call Probe ScenarioProbe SetValue", "call Probe ScenarioProbe SetValue / ScenarioProbe.SetValue takes float argument"},
      {"call Probe ScenarioProbe SetValue much", "call Probe ScenarioProbe SetValue much / \"much\" is not float for "
                                                 "ScenarioProbe.SetValue"},
      {"call Probe ScenarioProbe Count 2", "call Probe ScenarioProbe Count 2 / ScenarioProbe.Count takes no argument"},
      {"call Ghost ScenarioProbe Count", "call Ghost ScenarioProbe Count / no object at path \"Ghost\" in scene \"Start\""},
      {"load Nowhere", "load Nowhere / the scene did not load (the log says why)"},
      {"click Door", "click Door / click is not available in this build"},
      {"slide Door 1", "slide Door 1 / slide is not available in this build"},
      {"aim none", "aim none / aim is not available in this build"},
      {"teleport Door", "teleport Door / teleport is not available in this build"},
  };
  for (const Case& c : cases) {
    const Outcome r = run_text(std::string("pref string Seen yes\nboot\n") + c.line + "\nexpect scene Nowhere\n");
    EXPECT_EQ(r.code, 1) << c.line;
    EXPECT_EQ(r.failure, std::string("FAIL t.scn:3: ") + c.fail) << c.line;
    // Stops at the first failure: the last line is never reached.
    EXPECT_NE(r.output.find("scenario t.scn: 0 passed, 1 failed\n"), std::string::npos) << r.output;
  }
}

TEST(ScenarioRunner, PoseStateAndSoundExpectationsSayWhatTheyFound) {
  struct Case {
    const char* line;
    const char* fail;  // the FAIL line after "FAIL t.scn:2: "
  };
  // The numbers sit just outside their limits or well beyond them. Player stands at (0, 0.9, 0),
  // so a target of z 0.5 is 0.5 away and misses a tolerance of 0.25; a yaw of 271 against 270 is 1
  // off and misses 0.5. Without a fourth number, position uses 0.01.
  const Case cases[] = {
      {"expect position Player 0 0.9 1", "Player at (0, 0.9, 1) within 0.01 / pos=(0, 0.9, 0)  rot=(0, 0, 0), 1 away"},
      {"expect position Player 0 0.9 0.5 0.25", "Player at (0, 0.9, 0.5) within 0.25 / pos=(0, 0.9, 0)  rot=(0, 0, 0), 0.5 away"},
      {"expect position Nowhere 0 0 0", "Nowhere at (0, 0, 0) within 0.01 / no object at path \"Nowhere\" in scene \"Yard\""},
      {"expect yaw Gate 90", "Gate yaw 90 within 0.5 / yaw 270 (pos=(-2, 0, 5)  rot=(0, 270, 0))"},
      {"expect yaw Gate 271 0.5", "Gate yaw 271 within 0.5 / yaw 270 (pos=(-2, 0, 5)  rot=(0, 270, 0))"},
      {"expect state Gate Wide", "Gate in state \"Wide\" / state \"Shut\" (0 s in)"},
      {"expect state Gate Ajar", "Gate in state \"Ajar\" / it has no state \"Ajar\" (it is in \"Shut\")"},
      {"expect state Mat Shut", "Mat in state \"Shut\" / \"Mat\" has no Animator (it has none)"},
      {"expect parameter Gate Open true", "Gate parameter \"Open\" true / false"},
      {"expect parameter Gate Locked true", "Gate parameter \"Locked\" true / no parameter \"Locked\" (it has Open)"},
      {"expect playing Gate true", "Gate playing true / silent (last started: nothing yet, 0 starts since the scene loaded)"},
      {"expect plays Gate 2", "Gate started 2 times / 0 times (last: nothing yet)"},
      {"expect plays Player 1", "Player started 1 times / \"Player\" has no AudioSource (it has FirstPersonController)"},
      {"expect near Mat 1", "the player within 1 of Mat / 5 away on the floor plan, 0 in height (player pos=(0, 0.9, 0)  rot=(0, 0, 0))"},
      {"walk-to Mat", "walk-to Mat / walk-to is not available in this build"},
      {"wait-until state Gate Wide 0.5s", "Gate in state \"Wide\" within 0.5 s / after 0.5 s: state \"Shut\" (0.5 s in)"},
  };
  for (const Case& c : cases) {
    const Outcome r = run_text(std::string("load Yard\n") + c.line + "\nexpect scene Nowhere\n");
    EXPECT_EQ(r.code, 1) << c.line;
    EXPECT_EQ(r.failure, std::string("FAIL t.scn:2: ") + c.fail) << c.line;
  }
}

TEST(ScenarioRunner, WaitUntilRunsFramesOnlyUntilItsConditionHolds) {
  // The gate swings for half a second once opened; the wait ends on the frame it turns wide (a frame
  // into that state), and a condition that already holds runs no frame at all.
  const Outcome r = run_text(
      "load Yard\ncall Gate Animator SetTrue Open\nwait-until state Gate Wide 5s\n"
      "expect field Gate Animator stateTime 0.017\nwait-until state Gate Wide\n"
      "expect field Gate Animator stateTime 0.017\n");
  EXPECT_EQ(r.code, 0) << r.failure;
  // Both waits count as expectations beside the two field checks, which makes four. The second
  // field check finds the same stateTime as the first, so the wait between them ran no frame.
  EXPECT_EQ(r.output, "scenario t.scn: 4 passed, 0 failed\n");
}

TEST(ScenarioRunner, BootWithoutScenesFailsClearly) {
  // Set up by hand because run_text is tied to the fixture folder, and this case needs a root
  // without scenes.
  app::ScenarioParse parsed = app::ScenarioParser::parse("boot\n", "t.scn");
  testing_support::TestWorld world("/nonexistent", {}, testing_support::TestWorld::Start::None);
  eng::Program& program = world.program;
  Capture out;
  app::ScenarioRunner runner(program, std::move(parsed.scenario), out.file());
  EXPECT_EQ(runner.run(), 1);
  EXPECT_NE(runner.failure().find("boot starts the first scene of the build / the build lists no scenes"),
            std::string::npos)
      << runner.failure();
}

// Records what it was asked to do; fails a click on anything but Door.
class FakeDriver final : public app::ScenarioDriver {
 public:
  // The string belongs to the test and must outlive the driver, which the runner owns and destroys
  // before run_text returns.
  explicit FakeDriver(std::string* log) : log_(log) {}
  // Slide is turned down on purpose, so that a test can reach the runner's answer for an action
  // that no driver takes.
  bool handles(app::DriverAction a) const override { return a != app::DriverAction::Slide; }
  // An empty answer means success; any other text becomes the "found" half of the FAIL line.
  // Running frames from in here shows that a driver can move the game on in the middle of a
  // command.
  std::string click(app::ScenarioContext& ctx, eng::SceneObject& o) override {
    ctx.run_frames(2);
    *log_ += "click " + o.name() + ";";
    return o.name() == "Door" ? "" : o.name() + " is not a button";
  }
  // A null object stands for "aim none".
  std::string aim(app::ScenarioContext&, eng::SceneObject* o) override {
    *log_ += "aim " + (o != nullptr ? o->name() : std::string("none")) + ";";
    return {};
  }
  std::string screenshot(app::ScenarioContext& ctx, const std::string& file) override {
    *log_ += "shot " + file + (ctx.headless() ? " headless;" : ";");
    return {};
  }

 private:
  std::string* log_;
};

TEST(ScenarioRunner, DriversCarryOutPlayerActions) {
  std::string log;
  const Outcome r = run_text("boot\nclick Door\naim none\naim \"Canvas/Day Label\"\nscreenshot a.png\nclick Probe\n",
                         std::make_unique<FakeDriver>(&log));
  // The driver gets the resolved object, so the path "Canvas/Day Label" is logged by its bare
  // name. The click on Probe is logged too, since the driver records it before refusing it.
  EXPECT_EQ(log, "click Door;aim none;aim Day Label;shot a.png headless;click Probe;");
  EXPECT_EQ(r.failure, "FAIL t.scn:6: click Probe / Probe is not a button");

  // Slide is not the fake's: it falls through to "not available".
  const Outcome s = run_text("boot\nslide Door 0.5\n", std::make_unique<FakeDriver>(&log));
  EXPECT_EQ(s.failure, "FAIL t.scn:2: slide Door 0.5 / slide is not available in this build");
}

TEST(ScenarioRunner, AHeadlessScreenshotWithoutADriverIsANote) {
  const Outcome r = run_text("boot\nscreenshot menu.png\nexpect scene Start\n");
  EXPECT_EQ(r.code, 0);
  // The note does not count as a failure: the run goes on to the expectation after it and still
  // ends with 0.
  EXPECT_NE(r.output.find("note t.scn:2: screenshot menu.png skipped"), std::string::npos) << r.output;
}

TEST(ScenarioRunner, DumpPrintsTheTreeWithItsState) {
  // With a path, dump prints that object and what is under it; without one, it prints the scene
  // and then the keep-alive objects. The checks look for pieces of the output, so the fixture can
  // grow without breaking them.
  const Outcome r = run_text("boot\ndump Hidden\ndump\n");
  EXPECT_EQ(r.code, 0);
  // The two active values are the object's own flag and its effective state: Inner is true/false
  // because Hidden above it is off.
  EXPECT_NE(r.output.find("dump t.scn:2:\nHidden  tag=Untagged  active=false/false  pos=(0, 0, 0)  rot=(0, 0, 0)\n"
                          "  Inner  tag=Untagged  active=true/false  pos=(0, 0, 0)  rot=(0, 0, 0)\n"
                          "    - ScenarioProbe  enabled=true\n        label = \"\"\n"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("scene \"Start\"\n  Probe  tag=GameController  active=true/true  pos="), std::string::npos);
  EXPECT_NE(r.output.find("  Door  tag=Untagged  active=true/true  pos=(1, 0, 2)  rot=(0, 0, 0)\n"), std::string::npos);
  EXPECT_NE(r.output.find("keep-alive\n  Music"), std::string::npos);
  EXPECT_NE(r.output.find("value = 1.5\n"), std::string::npos);
}

// --- Whole runs through the executable's app ---

fs::path temp_dir(const std::string& name) { return testing_support::scratch_dir("app-" + name); }

// The options come by value, so a caller can change one field of its own copy and run again. The
// captures are declared before the app, which writes to their streams, and so are closed after it
// is gone. The texts passed in are replaced on each call, not appended to.
int run_app(app::AppOptions o, std::string* out_text = nullptr, std::string* err_text = nullptr) {
  Capture out;
  Capture err;
  app::HeadlessApp a(std::move(o), out.file(), err.file());
  a.set_paced(false);
  const int code = a.run();
  if (out_text != nullptr) *out_text = out.text();
  if (err_text != nullptr) *err_text = err.text();
  return code;
}

app::AppOptions scenario_options(const fs::path& dir, const std::string& text) {
  const fs::path file = dir / "s.scn";
  std::ofstream(file) << "root " << kRoot << "\n" << text;
  app::AppOptions o;
  o.headless = true;
  o.scenario = file.string();
  o.data_dir = (dir / "data").string();
  o.root = "/nonexistent";  // the scenario's root wins
  return o;
}

TEST(HeadlessApp, TheSavedStoreLastsUntilAFreshDataFolderIsAsked) {
  const fs::path dir = temp_dir("fresh");
  ASSERT_EQ(run_app(scenario_options(dir, "pref int Coins 5\n")), 0);
  ASSERT_EQ(run_app(scenario_options(dir, "expect pref int Coins 5\n")), 0);
  ::setenv("PH_FRESH_DATA_DIR", "1", 1);
  // The result is kept and checked only after the variable is unset. The environment belongs to
  // the whole process, and an ASSERT that returned early would leave later tests with it still
  // set.
  const int fresh = run_app(scenario_options(dir, "expect pref-absent Coins\n"));
  ::unsetenv("PH_FRESH_DATA_DIR");
  EXPECT_EQ(fresh, 0);
  EXPECT_TRUE(fs::exists(dir / "data" / app::HeadlessApp::kDataMarker));
}

TEST(HeadlessApp, AFreshDataFolderIsNeverSomeoneElses) {
  const fs::path dir = temp_dir("foreign");
  fs::create_directories(dir / "data");
  // The folder holds a file but no marker, so asking for a fresh folder must end in a refusal with
  // the file still there.
  std::ofstream(dir / "data" / "thesis.txt") << "years of work";
  ::setenv("PH_FRESH_DATA_DIR", "1", 1);
  std::string err;
  const int code = run_app(scenario_options(dir, "boot\n"), nullptr, &err);
  ::unsetenv("PH_FRESH_DATA_DIR");
  EXPECT_EQ(code, 2);
  EXPECT_NE(err.find("may not be ours"), std::string::npos) << err;
  EXPECT_TRUE(fs::exists(dir / "data" / "thesis.txt"));
}

// Links in and above the data folder: the folders above are followed (saved progress is kept), a
// link planted where the folder's own marker goes is never followed out of it.
TEST(HeadlessApp, LinksAboveTheDataFolderAreFollowedAndAPlantedMarkerLinkIsNot) {
  struct Case {
    const char* name;
    std::function<fs::path(const fs::path& dir)> make;  // returns the data folder to give
  };
  const Case cases[] = {
      {"the data folder is reached through a link",
       [](const fs::path& dir) {
         // The saves folder really lies under "disk", and "home" is a link to "disk"; the path
         // handed back passes through that link.
         fs::create_directories(dir / "disk" / "saves");
         fs::create_directory_symlink(dir / "disk", dir / "home");
         return dir / "home" / "saves";
       }},
      {"a dangling link stands where the marker goes",
       [](const fs::path& dir) {
         fs::create_directories(dir / "data");
         // The link's target folder has to exist. Otherwise a write through the link would fail by
         // itself, and the check for a planted file would pass without proving anything.
         fs::create_directories(dir / "outside");
         fs::create_symlink(dir / "outside" / "planted", dir / "data" / app::DataFolder::kMarker);
         return dir / "data";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = temp_dir("links");
    const fs::path data = c.make(dir);
    app::AppOptions set = scenario_options(dir, "pref int Coins 5\n");
    set.data_dir = data.string();
    std::string err;
    ASSERT_EQ(run_app(set, nullptr, &err), 0) << err;
    // Built only after the first run, because it overwrites the scenario file. This second run
    // shows that the value was really saved in the given folder.
    app::AppOptions check = scenario_options(dir, "expect pref int Coins 5\n");
    check.data_dir = data.string();
    EXPECT_EQ(run_app(check, nullptr, &err), 0) << err;
    EXPECT_FALSE(fs::exists(dir / "outside" / "planted")) << "a file was made outside the data folder";
  }
}

TEST(HeadlessApp, BadScenariosExitTwoBeforeAnythingRuns) {
  const fs::path dir = temp_dir("bad");
  std::string err;
  app::AppOptions o = scenario_options(dir, "pref int Coins 5\nboot\nexpect active Door maybe\n");
  EXPECT_EQ(run_app(o, nullptr, &err), 2);
  EXPECT_EQ(err, o.scenario + ":4: expected true or false, not \"maybe\"\n");
  EXPECT_FALSE(fs::exists(dir / "data"));  // nothing ran, not even the store

  o.scenario = (dir / "missing.scn").string();
  EXPECT_EQ(run_app(o, nullptr, &err), 2);
  EXPECT_NE(err.find("missing.scn: cannot open the scenario file"), std::string::npos);

  std::ofstream(dir / "rooted.scn") << "root no-such-folder\nboot\n";
  o.scenario = (dir / "rooted.scn").string();
  EXPECT_EQ(run_app(o, nullptr, &err), 2);
  EXPECT_NE(err.find("rooted.scn:1: root \"no-such-folder\" is not a folder"), std::string::npos) << err;
}

TEST(HeadlessApp, AGameRunPlaysTheFirstSceneUntilTimeIsUpOrQuit) {
  const fs::path dir = temp_dir("game");
  app::AppOptions o;
  o.headless = true;
  o.root = PH_FIXTURES_DIR "/runner-game";  // no scenario behaviours in a game run
  o.data_dir = (dir / "data").string();
  o.seconds = 0.5;
  o.log_file = (dir / "run.log").string();
  std::string out;
  EXPECT_EQ(run_app(o, &out), 0);
  std::ifstream in(o.log_file);
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Half a second comes out as 30 frames, which is 60 frames for each second of game time.
  EXPECT_NE(log.find("Headless run ended after 30 frames: time is up"), std::string::npos) << log;

  o.headless = false;  // no window yet: says so and runs headless
  o.seconds = 0;
  EXPECT_EQ(run_app(o, &out), 0);
  EXPECT_NE(out.find("running headless"), std::string::npos);

  // A root without scenes is a run that could not start, so it ends with 1, unlike the unreadable
  // scenarios above that end with 2.
  o.root = dir.string();  // no scenes here
  std::string err;
  EXPECT_EQ(run_app(o, nullptr, &err), 1);
  EXPECT_NE(err.find("no scenes to start"), std::string::npos) << err;
}

}  // namespace
