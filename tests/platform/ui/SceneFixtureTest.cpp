// Widgets from scene data: a level menu whose buttons are bound to methods, a lock over one of
// them, a slider bound with the caller's value, and textures by name.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTestSupport.h"

namespace {

using ui_test::pings;

// Loads scenes from the ui fixture folder and checks that the widgets in them work as those built
// in code do. Touches go in through Input, frames carry them to the widgets, and the bound methods
// leave recordings that pings() reads back. The options here point the program at the fixtures, so
// a world has to be built with them before a scene can load. The recordings add up within a test,
// so later expectations repeat the earlier calls.
eng::ProgramOptions fixture_options() {
  eng::ProgramOptions o = ui_test::options();
  o.root_dir = (std::filesystem::path(PH_FIXTURES_DIR) / "ui").string();
  return o;
}

// The press and the release are both handed over before the first frame, so a quick tap that
// starts and ends between two frames must still count as one click.
void tap(eng::Program& p, glm::vec2 at) {
  eng::Input::of(p).begin_touch(1, at);
  eng::Input::of(p).end_touch(1);
  p.frame(1.0 / 60);
  p.frame(1.0 / 60);
}

TEST(UiScene, LevelButtonsCallTheirBindingsAndALockBlocksItsButton) {
  ui_test::UiWorld ui(fixture_options());
  eng::Program& p = ui.program;
  ASSERT_TRUE(p.scenes().load_now("Menu")) << p.log().captured().back().text;
  eng::SceneObject* level1 = p.world().find_path("Canvas/Level1");
  ASSERT_NE(level1, nullptr);
  const eng::Image* image = level1->get_component<eng::Image>();
  EXPECT_EQ(image->sprite.name(), "panel");
  EXPECT_EQ(image->sprite.size(), glm::ivec2(8, 4));
  const eng::FieldInfo* on_click = p.registry().find("Button")->find_field("whenClicked");
  // Checks that the binding was read from the scene with its method, argument and target, before a
  // tap relies on it.
  EXPECT_EQ(on_click->to_text(*level1->get_component<eng::Button>()), "[Recording.PingInt(0) on Menu]");

  tap(p, {150, 150});
  tap(p, {450, 150});  // under the lock
  // One entry after two taps: the second was swallowed by the lock. After the lock is hidden the
  // same point yields Ping(1).
  EXPECT_EQ(pings(), (std::vector<std::string>{"Menu:Ping(0)"}));
  p.world().find_path("Canvas/Lock2")->set_active(false);
  tap(p, {450, 150});
  EXPECT_EQ(pings(), (std::vector<std::string>{"Menu:Ping(0)", "Menu:Ping(1)"}));
}

// The touch goes down and is never moved or released, so the press alone must set the value and
// fire the binding within one frame.
TEST(UiScene, ASliderDragHandsItsValueToTheBinding) {
  ui_test::UiWorld ui(fixture_options());
  eng::Program& p = ui.program;
  ASSERT_TRUE(p.scenes().load_now("Menu"));
  auto* slider = p.world().find_path("Canvas/Music")->get_component<eng::Slider>();
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  EXPECT_TRUE(pings().empty()) << "loading a value fires nothing";
  eng::Input::of(p).begin_touch(2, {250, 410});
  p.frame(1.0 / 60);
  EXPECT_EQ(pings(), (std::vector<std::string>{"Menu:Ping(0.75)"}));
}

TEST(UiScene, WidgetsThatComeToLifeAtTheEndOfAFrameGetTouchesToo) {
  ui_test::UiWorld ui(fixture_options());
  eng::Program& p = ui.program;
  auto op = p.scenes().load_async("Menu");  // activates inside the frame's end: input joins a frame later
  ASSERT_NE(op, nullptr);
  // Frames must keep running because the scene is activated at the end of one. The sleep gives the
  // load real time to progress, and the limit of 5000 rounds turns a load that never ends into a
  // failure at the assertion below instead of a hang.
  for (int i = 0; i < 5000 && !op->is_done(); ++i) {
    p.frame(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(op->is_done());
  // The widgets came to life at the end of the last frame, so one more is needed before input has
  // joined and a tap can reach them.
  p.frame(1.0 / 60);
  EXPECT_TRUE(eng::Input::of(p).joined());
  tap(p, {150, 150});
  EXPECT_EQ(pings(), (std::vector<std::string>{"Menu:Ping(0)"}));
}

// The load must fail as a whole, and the log must hold the message exactly once, with component,
// field and bad name in it.
TEST(UiScene, AnUnknownTextureNameIsALoadErrorNamingTheField) {
  ui_test::UiWorld ui(fixture_options());
  eng::Program& p = ui.program;
  EXPECT_FALSE(p.scenes().load_now("BadSprite"));
  EXPECT_EQ(p.log().count_containing("component Image, field \"sprite\": unknown texture \"no_such_picture\""), 1u);
}

}  // namespace
