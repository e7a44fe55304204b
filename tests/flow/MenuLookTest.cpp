// Every label of every menu panel reads against what is drawn behind it: a contrast of at least
// 4.5 : 1 (the usual rule for body text), computed from the scene's own colours as the widgets
// stand once the panel is shown (button tints, the calendar's day colours, translucent backdrops
// blended over what lies below).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flow/GameProgram.h"
#include "platform/core/Program.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"
#include "rewards/Vel_DailyRewards.h"

namespace {

using flow_test::game_options;

float channel(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float luminance(glm::vec3 c) { return 0.2126f * channel(c.x) + 0.7152f * channel(c.y) + 0.0722f * channel(c.z); }
float contrast(glm::vec3 a, glm::vec3 b) {
  const float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
glm::vec3 over(glm::vec4 top, glm::vec3 below) { return glm::vec3(top) * top.w + below * (1.0f - top.w); }

// "path: 3.1" for each label of the shown widgets below 4.5 : 1.
std::vector<std::string> poor_contrast(eng::Program& p) {
  std::vector<std::string> out;
  const std::vector<eng::UiElement> all = eng::UiEvents::of(p).elements(p.world());
  for (std::size_t k = 0; k < all.size(); ++k) {
    const auto* text = all[k].object->get_component<eng::Text>();
    if (text == nullptr || !text->enabled() || text->text.empty() || text->color.w <= 0.0f) continue;
    const glm::vec2 at = all[k].shown.center();
    glm::vec3 behind(0.0f);  // the window's clear colour
    for (std::size_t j = 0; j < k; ++j) {
      const auto* image = all[j].object->get_component<eng::Image>();
      if (image == nullptr || !image->enabled() || !all[j].shown.contains(at)) continue;
      glm::vec4 c = image->color;
      if (const auto* b = all[j].object->get_component<eng::Button>(); b != nullptr && b->enabled()) c *= b->current_color();
      behind = over(c, behind);
    }
    const float ratio = contrast(over(text->color, behind), behind);
    if (ratio < 4.5f) out.push_back(all[k].object->path() + " \"" + text->text + "\": " + std::to_string(ratio));
  }
  return out;
}

struct Menu {
  flow_test::GameWorld test_world;
  eng::Program& p = test_world.program;
  Menu() {
    p.store().set_int("Accept", 1);
    p.store().set_int("Unlock", 2);
    EXPECT_TRUE(p.scenes().load_now("MainMenu"));
    frames(2);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) p.frame(1.0 / 60.0);
  }
  eng::SceneObject& at(const std::string& path) {
    eng::SceneObject* o = p.world().find_path(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // Only this panel of the menu shown (the calendar and the loading panel sit on top of the rest).
  void show_only(const std::string& path) {
    for (const char* panel : {"Canvas/MainPanel", "Canvas/ModeSelection", "Canvas/LevelSelection", "Canvas/SettingsPanel",
                              "Canvas/ExitPanel", "Canvas/ShopPanel", "Canvas/DailyRewards/Panel", "Canvas/PrivacyPanel",
                              "Loading/Panel"})
      at(panel).set_active(path == panel);
    frames(1);
  }
};

TEST(MenuLook, EveryLabelOfEveryPanelHasContrastOfAtLeast4_5) {
  Menu m;
  for (const char* panel : {"Canvas/MainPanel", "Canvas/ModeSelection", "Canvas/LevelSelection", "Canvas/SettingsPanel",
                            "Canvas/ExitPanel", "Canvas/ShopPanel", "Canvas/PrivacyPanel", "Loading/Panel"}) {
    m.show_only(panel);
    m.at("Loading/Panel/Bar").set_active(true);
    EXPECT_EQ(poor_contrast(m.p), std::vector<std::string>{}) << panel;
  }
  // The calendar with a day to claim (one day in its normal colours, the rest in their disabled
  // ones), then after the claim with the countdown.
  m.show_only("Canvas/DailyRewards/Panel");
  EXPECT_TRUE(m.at("Canvas/DailyRewards/Panel/Frame/Claim").active_in_hierarchy());
  EXPECT_EQ(poor_contrast(m.p), std::vector<std::string>{}) << "calendar, ready";
  m.at("Canvas/DailyRewards").get_component<game::Vel_DailyRewards>()->ClaimReward();
  m.frames(2);
  EXPECT_TRUE(m.at("Canvas/DailyRewards/Panel/Frame/Days/Day1/Tick").active_in_hierarchy());
  EXPECT_EQ(poor_contrast(m.p), std::vector<std::string>{}) << "calendar, waiting";
}

TEST(MenuLook, TheSplashReads) {
  flow_test::GameWorld test_world;
  eng::Program& p = test_world.program;
  ASSERT_TRUE(p.scenes().load_now("Splash"));
  p.world().find_path("Canvas/Bar")->set_active(true);
  p.frame(1.0 / 60.0);
  EXPECT_EQ(poor_contrast(p), std::vector<std::string>{});
}

TEST(MenuLook, TheContrastRuleItself) {
  EXPECT_NEAR(contrast({1, 1, 1}, {0, 0, 0}), 21.0f, 1e-3f);
  EXPECT_NEAR(contrast({1, 1, 1}, {0.96f, 0.58f, 0.16f}), 2.3f, 0.05f);  // white on the old orange
  EXPECT_NEAR(contrast({0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}), 1.0f, 1e-6f);
}

}  // namespace
