// The back key: the BackAction drawn on top answers, once per press; with none shown nothing
// happens; a press is seen by the next frame only.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/ui/BackAction.h"
#include "platform/ui/UiTestSupport.h"

namespace {

struct Panels : ui_test::UiWorld {
  eng::SceneObject& front = canvas("Front", 1);
  eng::SceneObject& back = canvas("Back", 0);
  eng::SceneObject& main_panel = widget(back, "Main", {0, 0, 1280, 720});
  eng::SceneObject& dialog = widget(back, "Dialog", {200, 200, 400, 300});
  eng::SceneObject& popup = widget(front, "Popup", {0, 0, 100, 100});
  testing_support::RecordingBehaviour& rec = recorder("r");

  void on_back(eng::SceneObject& o, const char* arg) {
    auto& b = add<eng::BackAction>(o);
    b.whenBack.emplace_back();
    ASSERT_EQ(b.whenBack.back().bind(rec, "PingString", eng::Arg{std::string(arg)}), "");
  }
  void press() {
    eng::Input::of(program).press_back();
    frame();
  }
};

TEST(BackAction, TheTopmostShownPanelAnswersEachPress) {
  Panels p;
  p.on_back(p.main_panel, "main");
  p.on_back(p.dialog, "dialog");
  p.on_back(p.popup, "popup");
  p.frame();
  eng::Input::of(p.program).press_back();
  EXPECT_TRUE(ui_test::pings().empty()) << "nothing before the next frame";
  p.frame();
  p.popup.set_active(false);  // the higher canvas first, then hierarchy order
  p.press();
  p.dialog.get_component<eng::BackAction>()->set_enabled(false);
  p.press();
  p.main_panel.set_active(false);
  p.press();  // none shown: nothing
  EXPECT_EQ(ui_test::pings(), (std::vector<std::string>{"r:Ping(popup)", "r:Ping(dialog)", "r:Ping(main)"}));
}

TEST(BackAction, AnEmptyListSwallowsTheKey) {
  Panels p;
  p.on_back(p.main_panel, "main");
  p.add<eng::BackAction>(p.dialog);  // a notice that must be answered
  p.frame();
  p.press();
  EXPECT_TRUE(ui_test::pings().empty());
}

}  // namespace
