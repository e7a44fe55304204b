// The scenario commands `click` and `slide`: what a player could not do fails with a reason;
// what they could goes through the widgets as a touch would.
#include <gtest/gtest.h>

#include "app/UiScenarioDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTestSupport.h"

namespace {

using ui_test::pings;

// Runs the click and slide commands against a small menu and checks the reason text, the widget's
// state and the recorded calls. The driver gets its program and its frames only through this
// context, which counts the frames it runs. That count shows whether a command went through the
// input or was refused before anything happened. A command that succeeds returns an empty string,
// and a refused one returns the reason.
struct Context final : app::ScenarioContext {
  eng::Program& p;
  int frames = 0;
  explicit Context(eng::Program& prog) : p(prog) {}
  eng::Program& program() override { return p; }
  void run_frames(int count) override {
    for (int i = 0; i < count; ++i, ++frames) p.frame(1.0 / 60);
  }
  bool headless() const override { return true; }
};

// Play spans 100..300 by 100..200 with its centre at (200, 150), and Volume spans 100..300 by
// 400..420 with its centre at (200, 410); the covering widgets in the tests are placed over these
// centres. The context takes a reference to the base's program, which is built before any member
// here.
struct Menu : ui_test::UiWorld {
  eng::SceneObject& canvas_ = canvas("Canvas");
  eng::SceneObject& play = widget(canvas_, "Play", {100, 100, 200, 100});
  eng::Button& button = add<eng::Button>(play);
  eng::SceneObject& volume = widget(canvas_, "Volume", {100, 400, 200, 20});
  eng::Slider& slider = add<eng::Slider>(volume);
  testing_support::RecordingBehaviour& menu = recorder("Menu");
  Context ctx{program};
  app::UiScenarioDriver driver;

  Menu() {
    eng::MethodBinding b;
    EXPECT_EQ(b.bind(menu, "PingString", std::string("play")), "");
    button.whenClicked = {b};
    eng::MethodBinding v;
    EXPECT_EQ(v.bind_value(menu, "PingFloat"), "");
    slider.whenChanged = {v};
  }
};

// Exactly two frames, and one call for the whole click: scenarios that count frames depend on this
// cost.
TEST(UiScenarioDriver, ClickPressesAndReleasesThroughTheInputInTwoFrames) {
  Menu m;
  EXPECT_TRUE(m.driver.handles(app::DriverAction::Click));
  EXPECT_FALSE(m.driver.handles(app::DriverAction::Aim));
  EXPECT_EQ(m.driver.click(m.ctx, m.play), "");
  EXPECT_EQ(m.ctx.frames, 2);
  EXPECT_EQ(pings(), (std::vector<std::string>{"Menu:Ping(play)"}));
}

// Each case spoils one condition for a press. The Lock spans 150..250 by 120..180, so it leaves
// Play's edges free but covers its centre, which is enough for a refusal.
TEST(UiScenarioDriver, ClickFailsWhereAPlayerCouldNotPress) {
  struct Case {
    const char* what;
    std::function<void(Menu&)> arrange;
    const char* reason;
  };
  const Case cases[] = {
      {"hidden", [](Menu& m) { m.play.set_active(false); }, "Canvas/Play is not active"},
      {"greyed", [](Menu& m) { m.button.interactable = false; }, "Canvas/Play is not interactable"},
      {"switched off", [](Menu& m) { m.button.set_enabled(false); }, "its Button is switched off"},
      {"locked", [](Menu& m) { m.add<eng::Image>(m.widget(m.canvas_, "Lock", {150, 120, 100, 60})); },
       "Canvas/Play is covered at its centre by Canvas/Lock"},
      {"off screen", [](Menu& m) { m.play.get_component<eng::WidgetRect>()->anchorOffset = {2000, 100}; },
       "Canvas/Play is off the screen"},
      {"no canvas", [](Menu& m) { m.canvas_.get_component<eng::Canvas>()->set_enabled(false); },
       "not on an enabled Canvas"},
  };
  // A new menu for each case keeps one obstacle from hiding the next.
  for (const Case& c : cases) {
    Menu m;
    c.arrange(m);
    EXPECT_NE(m.driver.click(m.ctx, m.play).find(c.reason), std::string::npos) << c.what;
    // The refusal must come before any frame is run, so a failed click leaves the game's time and
    // state as they were.
    EXPECT_EQ(m.ctx.frames, 0) << c.what;
    EXPECT_TRUE(pings().empty()) << c.what;
  }
  Menu m;
  // The recorder's object has neither a Button nor a canvas above it; the missing Button is the
  // reason reported.
  EXPECT_EQ(m.driver.click(m.ctx, m.menu.game_object()), "Recorder-Menu has no Button");
}

TEST(UiScenarioDriver, SlideSetsTheValueAsADragWouldAndFiresTheBinding) {
  Menu m;
  EXPECT_EQ(m.driver.slide(m.ctx, m.volume, 0.3f), "");
  EXPECT_FLOAT_EQ(m.slider.value(), 0.3f);
  // A fraction beyond the track ends at its top, as a finger dragged too far would, and isn't an
  // error.
  EXPECT_EQ(m.driver.slide(m.ctx, m.volume, 5.0f), "");
  EXPECT_FLOAT_EQ(m.slider.value(), 1.0f);
  EXPECT_EQ(pings(), (std::vector<std::string>{"Menu:Ping(0.3)", "Menu:Ping(1)"}));

  m.slider.interactable = false;
  EXPECT_EQ(m.driver.slide(m.ctx, m.volume, 0.5f), "Canvas/Volume is not interactable");
  // Made usable again, so that the popup is the only thing left to refuse the next slide.
  m.slider.interactable = true;
  // The popup fills the screen and comes last in the canvas, so it lies over both widgets.
  m.add<eng::Image>(m.widget(m.canvas_, "Popup", {0, 0, 1280, 720}));
  EXPECT_NE(m.driver.slide(m.ctx, m.volume, 0.5f).find("covered at its centre by Canvas/Popup"), std::string::npos);
  // Play is under the popup too, yet the answer is the missing Slider: the component is checked
  // before the cover.
  EXPECT_NE(m.driver.slide(m.ctx, m.play, 0.5f).find("has no Slider"), std::string::npos);
  // None of the refused slides may have moved the value from the 1 set above.
  EXPECT_FLOAT_EQ(m.slider.value(), 1.0f);
}

}  // namespace
