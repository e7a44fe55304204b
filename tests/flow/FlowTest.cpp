// What the scenarios cannot see: the loading dots' cadence frame by frame, the splash's bar and
// percentage on the very frame before the menu replaces it, the text form of the percentage, a
// switch asked for at time scale 0, and the order of quitting and the click.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "flow/LoadingImage.h"
#include "flow/LoadingManager.h"
#include "flow/Main_Menu.h"
#include "flow/Splash.h"
#include "flow/GameProgram.h"
#include "platform/audio/Audio.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Program.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/device/AddressOpener.h"
#include "platform/device/HeadlessDevice.h"
#include "platform/store/Store.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

using flow_test::game_options;

TEST(SplashPercent, IsTheFractionTimesAHundredAsAPlainNumber) {
  struct Case {
    float progress;
    const char* text;
  };
  for (const Case& c : {Case{0.0f, "0%"}, Case{0.45f, "50%"}, Case{0.9f, "100%"}, Case{1.0f, "100%"},
                        Case{-0.2f, "0%"}, Case{0.3f, "33.333336%"}}) {
    EXPECT_EQ(game::Splash::percent_text(game::Splash::fraction(c.progress)), c.text) << c.progress;
  }
  // Never in exponent form, however small.
  EXPECT_EQ(game::Splash::percent_text(1e-7f).find('e'), std::string::npos);
}

TEST(LoadingDots, FillOneByOneEveryHalfSecondThenStartOver) {
  flow_test::GameWorld test_world;
  eng::Program& p = test_world.program;
  eng::World& w = p.world();
  eng::SceneObject& holder = w.create_object("Dots");
  std::vector<eng::SceneObject*> objects;
  for (int i = 0; i < 4; ++i) objects.push_back(&w.create_object("Dot" + std::to_string(i + 1), &holder));
  // Outside a frame a new component starts at once: its list must be full by then.
  holder.set_active(false);
  auto& dots = w.add_component<game::LoadingImage>(holder);
  for (auto* o : objects) dots.Dots.push_back(eng::Ref<eng::SceneObject>(o));
  holder.set_active(true);
  auto visible = [&] {
    int n = 0;
    for (auto* o : objects) n += o->active_self() ? 1 : 0;
    return n;
  };
  // (frame, count) at every change; the count never drops to 0 in between.
  std::vector<std::pair<int, int>> changes;
  int last = -1;
  for (int frame = 0; frame < 30 * 7 + 1; ++frame) {
    p.frame(1.0 / 60);
    const int n = visible();
    ASSERT_GT(n, 0) << "frame " << frame;
    if (n != last) changes.emplace_back(frame, n);
    last = n;
  }
  std::vector<int> counts;
  for (auto [frame, n] : changes) counts.push_back(n);
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4}));
  for (std::size_t i = 1; i < changes.size(); ++i) EXPECT_EQ(changes[i].first - changes[i - 1].first, 30);
}

TEST(LoadingDots, AnEmptyListShowsNothingAndEnds) {
  flow_test::GameWorld test_world;
  eng::Program& p = test_world.program;
  eng::SceneObject& holder = p.world().create_object("Dots");
  p.world().add_component<game::LoadingImage>(holder);
  p.frame(1.0 / 60);
  EXPECT_EQ(p.world().routine_count(), 0u);
  EXPECT_EQ(p.log().error_count(), 0u);
}

// Looks at the splash's bar once per frame while it shows, and a last time when the splash goes.
struct BarLook {
  std::vector<float> values;
  std::string text;
};
class BarWatcher : public eng::Behaviour {
 public:
  void on_start() override {
    slider_ = game_object().parent()->get_component<eng::Slider>();
    text_ = get_component<eng::Text>();
  }
  void on_update() override {
    if (game_object().active_in_hierarchy()) look();
  }
  // The last look: on the percentage (a leaf, so it goes before the bar) as the menu replaces it.
  void on_destroy() override { look(); }

 private:
  void look() {
    if (!slider_ || !text_) return;
    auto& seen = program().state<BarLook>();
    seen.values.push_back(slider_->value());
    seen.text = text_->text;
  }
  eng::Ref<eng::Slider> slider_;
  eng::Ref<eng::Text> text_;
};

TEST(SplashBar, RisesWithTheLoadAndIsFullWhenTheMenuComes) {
  eng::ProgramOptions o = game_options();
  o.registrars.push_back([](eng::Registry& r) { r.add(eng::TypeBuilder<BarWatcher>("BarWatcher").build()); });
  flow_test::GameWorld test_world(o);
  eng::Program& p = test_world.program;
  ASSERT_TRUE(p.scenes().load_now("Splash"));
  eng::SceneObject* bar = p.world().find_path("Canvas/Bar");
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->active_self());
  p.world().add_component<BarWatcher>(*bar->find("Percent"));
  for (int i = 0; i < 5000 && p.scenes().active_name() == "Splash"; ++i) {
    p.frame(1.0 / 60);
    if (p.scenes().active_name() == "Splash") std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(p.scenes().active_name(), "MainMenu");
  const BarLook& seen = p.state<BarLook>();
  ASSERT_FALSE(seen.values.empty());
  EXPECT_TRUE(std::is_sorted(seen.values.begin(), seen.values.end()));
  EXPECT_FLOAT_EQ(seen.values.back(), 1.0f);
  EXPECT_EQ(seen.text, "100%");
  EXPECT_EQ(p.log().error_count(), 0u);
}

// Runs frames, giving the loader's worker thread time, until `done` holds (or a long while passed).
template <class Pred>
bool frames_until(eng::Program& p, Pred done, int max_frames = 2000) {
  for (int i = 0; i < max_frames && !done(); ++i) {
    p.frame(1.0 / 60);
    if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

// The main menu of a returning player (privacy accepted), loaded at once.
struct MenuRun {
  explicit MenuRun(eng::ProgramOptions o = game_options()) : test_world(std::move(o)) {
    p.store().set_int("Accept", 1);
    EXPECT_TRUE(p.scenes().load_now("MainMenu"));
    p.frame(1.0 / 60);
  }
  game::LoadingManager& loader() { return *game::LoadingManager::instance(); }
  game::Main_Menu& menu() { return *p.world().find_path("Menu")->get_component<game::Main_Menu>(); }
  flow_test::GameWorld test_world;
  eng::Program& p = test_world.program;
};

TEST(LoadingPanel, SwitchesAfterFiveSecondsOfGameTimeEvenWhenAskedDuringPause) {
  MenuRun run;
  run.p.world().time().scale = 0.0f;  // as the pause menu leaves it
  run.menu().SelelctLevel(4);
  EXPECT_EQ(run.p.store().get_int("Levels"), 4);
  EXPECT_FLOAT_EQ(run.p.world().time().scale, 1.0f);
  const double asked = run.p.world().time().game_time;
  for (int i = 0; i < 294; ++i) run.p.frame(1.0 / 60);  // 4.9 s
  EXPECT_EQ(run.p.scenes().active_name(), "MainMenu");
  EXPECT_FALSE(run.loader().loading);
  ASSERT_TRUE(frames_until(run.p, [&] { return run.p.scenes().active_name() == "GamePlay"; }));
  EXPECT_GE(run.p.world().time().game_time - asked, game::LoadingManager::kPanelSeconds);
}

TEST(LoadingPanel, ASecondRequestDuringTheWaitChangesTheSceneButNotTheTime) {
  MenuRun run;
  run.loader().LoadScene("GamePlay");
  for (int i = 0; i < 120; ++i) run.p.frame(1.0 / 60);
  run.loader().LoadScene("Splash");
  for (int i = 0; i < 179; ++i) run.p.frame(1.0 / 60);
  EXPECT_FALSE(run.loader().loading);
  run.p.frame(1.0 / 60);  // 5 s after the first request
  EXPECT_TRUE(run.loader().loading);
  ASSERT_TRUE(frames_until(run.p, [&] { return run.p.scenes().active_name() != "MainMenu"; }));
  EXPECT_EQ(run.p.scenes().active_name(), "Splash");
}

TEST(LoadingPanel, SaysSoWhenItSitsOnAKeptAliveObject) {
  MenuRun run;
  eng::SceneObject& kept = run.p.world().create_object("KeptLoader");
  run.p.world().keep_alive(kept);
  run.p.world().add_component<game::LoadingManager>(kept);
  run.p.frame(1.0 / 60);
  EXPECT_EQ(run.p.log().count_containing("is kept alive across scenes: it can switch scenes only once"), 1u);
}

// Quitting comes first, the click sound after it.
class QuitWatcher : public eng::HeadlessDevice {
 public:
  using eng::HeadlessDevice::HeadlessDevice;
  void quit() override {
    clicks_before_quit = eng::Audio::times_started("click", "Menu");
    eng::HeadlessDevice::quit();
  }
  std::size_t clicks_before_quit = 99;
};

TEST(MainMenuExit, RequestsTheQuitBeforeTheClickSound) {
  eng::ProgramOptions o = game_options();
  QuitWatcher* device = nullptr;
  o.make_device = [&device](eng::Log& log) {
    auto d = std::make_unique<QuitWatcher>(log);
    device = d.get();
    return std::unique_ptr<eng::Device>(std::move(d));
  };
  MenuRun run(std::move(o));
  ASSERT_NE(device, nullptr);
  run.menu().ExitYes();
  EXPECT_TRUE(device->quit_requested());
  EXPECT_EQ(device->clicks_before_quit, 0u);
  EXPECT_EQ(eng::Audio::times_started("click", "Menu"), 1u);
}

// A splash and a loading manager whose widgets were never set still switch (one error line each),
// and a scene without an ad manager still switches: the player is never stuck on a loading screen.
TEST(MissingWidgets, NeverKeepThePlayerOnALoadingScreen) {
  eng::ProgramOptions o = game_options();
  o.root_dir = std::string(PH_FIXTURES_DIR) + "/flow-bare";
  flow_test::GameWorld test_world(o);
  eng::Program& p = test_world.program;
  ASSERT_TRUE(p.scenes().load_now("Splash"));
  ASSERT_TRUE(frames_until(p, [&] { return p.scenes().active_name() == "MainMenu"; }, 4000));
  EXPECT_EQ(p.log().count_containing("sliderBar is not set; loading without a bar"), 1u);
  p.frame(1.0 / 60);
  game::LoadingManager::instance()->LoadScene("GamePlay");
  EXPECT_EQ(p.log().count_containing("no live ad manager in this scene; _DestroyBannerAd skipped"), 1u);
  EXPECT_EQ(p.log().count_containing("LoadingPanel is not set"), 1u);
  ASSERT_TRUE(frames_until(p, [&] { return p.scenes().active_name() == "GamePlay"; }, 4000));
  EXPECT_EQ(p.log().count_containing("sliderBar is not set; switching to \"GamePlay\" without it"), 1u);
}

// The menu's click sound: once per handler, twice for the mode selection's back button, never for
// the handlers that open another component's panel or do nothing.
TEST(MainMenuClicks, StartTheClickOnTheMenuObject) {
  const std::vector<std::pair<const char*, std::size_t>> cases = {
      {"PrivacyAccept", 1}, {"Play", 1},     {"Mode_Selection_Back", 2}, {"CareerMode", 1}, {"LevelBack", 1},
      {"Character_Back", 1}, {"Setting", 1}, {"SettingSave", 1},         {"RateUs", 1},     {"More", 1},
      {"Privay", 1},         {"Exit", 1},    {"ExitNo", 1},              {"Shop", 0},       {"NextLevels", 0},
      {"PreviousLevels", 0}, {"Instruction", 0}, {"SoundVolume", 0},     {"LevelLoded", 0}};
  for (const auto& [handler, clicks] : cases) {
    MenuRun run;
    const eng::MethodInfo* m = run.menu().type().find_method(handler);
    ASSERT_NE(m, nullptr) << handler;
    m->call(run.menu(), eng::Arg{});
    EXPECT_EQ(eng::Audio::times_started("click", "Menu"), clicks) << handler;
  }
}

// READ POLICY, RATE US and MORE GAMES say on screen when the page cannot be opened (no handler, a
// refused or empty address) and say nothing when it opens.
class Opener final : public eng::AddressOpener {
 public:
  explicit Opener(bool works) : works_(works) {}
  bool open(const std::string&) override { return works_; }

 private:
  bool works_;
};

TEST(MainMenuAddresses, SayOnScreenWhenAPageCannotBeOpened) {
  struct Case {
    const char* handler;
    bool opener_works;
    const char* link;  // PrivacyLink, or null to keep the scene's
    const char* shown;  // null: nothing shown
  };
  for (const Case& c : {Case{"Privay", false, nullptr, "Couldn't open the privacy policy. Try again later."},
                        Case{"RateUs", false, nullptr, "Couldn't open the store page. Try again later."},
                        Case{"More", false, nullptr, "Couldn't open the games page. Try again later."},
                        Case{"Privay", true, "", "Couldn't open the privacy policy. Try again later."},
                        Case{"Privay", true, "file:///etc/passwd", "Couldn't open the privacy policy. Try again later."},
                        Case{"Privay", true, nullptr, nullptr}, Case{"RateUs", true, nullptr, nullptr}}) {
    MenuRun run;
    auto* device = dynamic_cast<eng::HeadlessDevice*>(&run.p.device());
    ASSERT_NE(device, nullptr);
    device->set_opener(std::make_unique<Opener>(c.opener_works));
    if (c.link != nullptr) run.menu().PrivacyLink = c.link;
    run.menu().type().find_method(c.handler)->call(run.menu(), eng::Arg{});
    eng::SceneObject* box = run.p.world().find_path("Canvas/Notice");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->active_in_hierarchy(), c.shown != nullptr) << c.handler << " " << (c.link ? c.link : "");
    if (c.shown != nullptr) {
      EXPECT_EQ(run.p.world().find_path("Canvas/Notice/Text")->get_component<eng::Text>()->text, c.shown) << c.handler;
    }
  }
}

// A feedback line is about the panel it was shown over: it stays while that panel does, and goes
// as soon as the player moves to another, long before its 3 s are up.
TEST(MainMenuAddresses, TheFeedbackLineGoesWithItsPanel) {
  MenuRun run;
  auto* device = dynamic_cast<eng::HeadlessDevice*>(&run.p.device());
  ASSERT_NE(device, nullptr);
  device->set_opener(std::make_unique<Opener>(false));
  eng::SceneObject* box = run.p.world().find_path("Canvas/Notice");
  ASSERT_NE(box, nullptr);
  run.menu().RateUs();
  for (int i = 0; i < 30; ++i) run.p.frame(1.0 / 60);
  EXPECT_TRUE(box->active_in_hierarchy()) << "the line left while its panel still showed";
  run.menu().Play();  // the main panel gives way to the mode selection
  run.p.frame(1.0 / 60);
  EXPECT_FALSE(box->active_in_hierarchy()) << "the main panel's line lingered over the next panel";
  // Shown over the next panel, it is that panel's.
  run.menu().More();
  run.p.frame(1.0 / 60);
  EXPECT_TRUE(box->active_in_hierarchy());
}

// The game's own scene data: every scene of the build loads without a single error.
TEST(GameScenes, EveryBuildSceneLoadsCleanly) {
  flow_test::GameWorld test_world;
  eng::Program& p = test_world.program;
  ASSERT_FALSE(p.scenes().build_list().empty());
  EXPECT_EQ(p.scenes().build_list().front(), "Splash");
  for (const std::string& name : p.scenes().build_list()) {
    EXPECT_TRUE(p.scenes().load_now(name)) << name;
  }
  for (const auto& e : p.log().captured())
    EXPECT_NE(e.level, eng::LogLevel::Error) << e.text;
}

}  // namespace
