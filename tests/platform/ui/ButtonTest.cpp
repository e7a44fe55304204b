// Buttons through the real touch path: a click is press and release on the same button; colours
// and the interactable flag.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTestSupport.h"

namespace {

using eng::Button;

// Keeps just the recorded calls to the Ping methods, in order, so other recorded events do not
// disturb the comparisons.
std::vector<std::string> pings() {
  std::vector<std::string> out;
  for (const auto& l : testing_support::recordings())
    if (l.find(":Ping") != std::string::npos) out.push_back(l);
  return out;
}

struct PlayScreen : ui_test::UiWorld {
  eng::SceneObject& canvas_ = canvas("Canvas");
  // The button covers x 100 to 300 and y 100 to 200, so {150, 150} is on it while {400, 400} and
  // {50, 50} are not.
  eng::SceneObject& play = widget(canvas_, "Play", {100, 100, 200, 100});
  Button& button = add<Button>(play);
  testing_support::RecordingBehaviour& menu = recorder("Menu");
  eng::Input& input = eng::Input::of(program);

  PlayScreen() {
    eng::MethodBinding a;
    eng::MethodBinding b;
    EXPECT_EQ(a.bind(menu, "Ping"), "");
    EXPECT_EQ(b.bind(menu, "PingInt", 3), "");
    // One click runs both bindings and so leaves two recordings, "Menu:Ping()" and "Menu:Ping(3)".
    // This is why the tests below expect a size of 2 for a single click.
    button.whenClicked = {a, b};
  }
  // A frame follows each half of the tap, so the press has been handled before the release is fed.
  void tap(glm::vec2 at, glm::vec2 release_at) {
    input.begin_touch(1, at);
    frame();
    input.end_touch(1, release_at);
    frame();
  }
};

TEST(Button, PressAndReleaseOnItRunsTheBindingsInOrder) {
  PlayScreen s;
  s.input.begin_touch(1, {150, 150});
  s.frame();
  EXPECT_TRUE(s.button.pressed());
  EXPECT_TRUE(pings().empty()) << "nothing before the release";
  s.input.move_touch(1, {600, 600});  // wandering off and back is still a click
  s.frame();
  s.input.end_touch(1, {160, 140});
  s.frame();
  EXPECT_FALSE(s.button.pressed());
  EXPECT_EQ(pings(), (std::vector<std::string>{"Menu:Ping()", "Menu:Ping(3)"}));
}

// Press and release are both fed before any frame runs. The first frame must not click yet and the
// second must, so a tap shorter than a frame is spread over two frames instead of being lost.
TEST(Button, ATapFedWithinOneFrameStillClicks) {
  PlayScreen s;
  s.input.begin_touch(7, {150, 150});
  s.input.end_touch(7);
  s.frame();
  EXPECT_TRUE(pings().empty());
  s.frame();
  EXPECT_EQ(pings().size(), 2u);
}

TEST(Button, NoClickWhenReleasedElsewhereCancelledOrBlockedMeanwhile) {
  PlayScreen s;
  s.tap({150, 150}, {400, 400});
  EXPECT_TRUE(pings().empty()) << "released off the button";

  s.input.begin_touch(2, {150, 150});
  s.frame();
  s.input.cancel_touch(2);
  s.frame();
  EXPECT_TRUE(pings().empty()) << "cancelled";

  s.input.begin_touch(3, {150, 150});
  s.frame();
  // The image fills the whole 1280 by 720 screen and appears between press and release, so the
  // finger comes up over the popup and not the button.
  s.add<eng::Image>(s.widget(s.canvas_, "Popup", {0, 0, 1280, 720}));
  s.input.end_touch(3);
  s.frame();
  EXPECT_TRUE(pings().empty()) << "a panel came over it before the release";

  s.tap({50, 50}, {150, 150});
  EXPECT_TRUE(pings().empty()) << "a press that began elsewhere";
}

TEST(Button, NotInteractableOrSwitchedOffDoesNothing) {
  PlayScreen s;
  s.button.interactable = false;
  EXPECT_EQ(s.button.current_color(), s.button.disabledColor);
  s.tap({150, 150}, {150, 150});
  // A direct click() follows the same flag as a touch and returns false when nothing was run.
  EXPECT_FALSE(s.button.click());
  s.button.interactable = true;
  EXPECT_EQ(s.button.current_color(), s.button.normalColor);

  s.input.begin_touch(1, {150, 150});
  s.frame();
  // Hiding the button mid-press must also drop its pressed state, or it would still look held down
  // when shown again.
  s.play.set_active(false);  // the game hides the panel while the finger is down
  s.input.end_touch(1);
  s.frame();
  EXPECT_FALSE(s.button.pressed());
  EXPECT_TRUE(pings().empty());

  s.play.set_active(true);
  s.tap({150, 150}, {150, 150});
  // Exactly 2 recordings means one click: the press interrupted by hiding did not fire late.
  EXPECT_EQ(pings().size(), 2u) << "and it works again once shown";
}

TEST(Button, ABindingWhoseTargetIsGoneLogsAndTheOthersStillRun) {
  PlayScreen s;
  testing_support::RecordingBehaviour& other = s.recorder("Other");
  eng::MethodBinding gone;
  ASSERT_EQ(gone.bind(other, "Ping"), "");
  // The dead binding goes first, so the two recordings below prove that the list carries on past
  // it.
  s.button.whenClicked.insert(s.button.whenClicked.begin(), gone);
  s.world().destroy(other.game_object());
  s.frame();
  // click() still returns true, as the button itself accepted the click even though one target was
  // gone.
  EXPECT_TRUE(s.button.click());
  EXPECT_EQ(pings().size(), 2u);
  EXPECT_EQ(s.program.log().count_containing("its target is gone"), 1u);
}

}  // namespace
