// The on-screen check: every live control of a panel whole inside the safe area and not covered,
// a full cover (a lock) being on purpose.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ReachCheck.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTestSupport.h"

namespace {

struct Panel : ui_test::UiWorld {
  eng::SceneObject& root = canvas("Canvas");
  eng::SceneObject& panel = widget(root, "Panel", {0, 0, 1280, 720});
  eng::Button& play = add<eng::Button>(widget(panel, "Play", {500, 300, 200, 80}));
  std::vector<std::string> faults() { return eng::reach_faults(world(), panel); }
};

TEST(ReachCheck, APanelWhoseControlsAreAllReachablePasses) {
  Panel p;
  p.add<eng::Slider>(p.widget(p.panel, "Volume", {500, 100, 300, 30}));
  p.add<eng::Image>(p.widget(p.play.game_object(), "Icon", {10, 10, 40, 40}));  // an icon presses its button
  EXPECT_TRUE(p.faults().empty()) << p.faults().front();
}

TEST(ReachCheck, ReportsControlsOffTheScreenOrInTheInsets) {
  Panel p;
  p.add<eng::Button>(p.widget(p.panel, "Back", {1200, 20, 120, 60}));  // 40 px past the right edge
  const auto f = p.faults();
  ASSERT_EQ(f.size(), 1u);
  EXPECT_NE(f[0].find("Canvas/Panel/Back lies outside the safe area"), std::string::npos) << f[0];

  Panel q;
  eng::Screen::set_safe_insets(q.program, {0, 0, 0, 320});  // a bar covering the bottom 320 px
  EXPECT_EQ(q.faults().size(), 1u) << "Play's bottom edge is at 300";
}

TEST(ReachCheck, PartlyCoveredIsAFaultWhollyCoveredByOneWidgetIsNot) {
  Panel p;
  eng::SceneObject& banner = p.widget(p.root, "Banner", {450, 250, 200, 100});  // over Play's lower left
  p.add<eng::Image>(banner);
  auto f = p.faults();
  ASSERT_EQ(f.size(), 1u);
  EXPECT_NE(f[0].find("Canvas/Panel/Play is covered at"), std::string::npos) << f[0];
  EXPECT_NE(f[0].find("by Canvas/Banner"), std::string::npos) << f[0];

  banner.set_active(false);
  p.add<eng::Image>(p.widget(p.root, "Lock", {500, 300, 200, 80}));  // exactly over it, like a lock
  EXPECT_TRUE(p.faults().empty());

  // Controls that cannot be used now are not asked about.
  Panel q;
  q.play.interactable = false;
  q.add<eng::Button>(q.widget(q.panel, "Hidden", {2000, 0, 10, 10})).game_object().set_active(false);
  EXPECT_TRUE(q.faults().empty());
}

}  // namespace
