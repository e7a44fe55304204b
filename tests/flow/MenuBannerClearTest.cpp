// The menus' top edge under the sandbox's top banner: on every screen from 4:3 to 21:9 held
// sideways (desktop windows, a tablet's own density, the browser's capped phone buffer), no label,
// button or counter of any panel lies under the 320x50 dp banner the menu brings up, the coin
// counter least of all. Held upright the menus ask to turn the phone, and that panel covers them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/GameProgram.h"
#include "platform/adnet/AdSandbox.h"
#include "platform/core/Program.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/desktop/AdOverlay.h"
#include "platform/store/Store.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/WidgetRect.h"

namespace {

struct Shape {
  int w, h;
  float pixels_per_dp;  // 0: the screen's default (a phone with a 360 dp shorter side)
  const char* what;
};

const Shape kLandscape[] = {
    {1024, 768, 0, "4:3 tablet window"},
    {2048, 1536, 0, "4:3 tablet window, twice the pixels"},
    {2048, 1536, 2.0f, "4:3 tablet at its own density"},
    {1280, 960, 0, "4:3"},
    {1280, 800, 0, "16:10"},
    {1280, 720, 0, "16:9"},
    {800, 480, 0, "5:3 phone"},
    {2400, 1080, 0, "20:9 phone"},
    {2520, 1080, 0, "21:9"},
    {1429, 643, 1429.0f / 915.0f, "browser phone at the render cap"},
};

const char* const kPanels[] = {"Canvas/MainPanel",    "Canvas/ModeSelection", "Canvas/LevelSelection",
                               "Canvas/SettingsPanel", "Canvas/ExitPanel",     "Canvas/ShopPanel",
                               "Canvas/PrivacyPanel",  "Canvas/DailyRewards/Panel"};

bool intersects(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
bool holds(const eng::Rect& outer, const eng::Rect& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width &&
         outer.y + outer.height >= inner.y + inner.height;
}
bool shows_something(const eng::UiElement& e) {
  if (e.text != nullptr && e.text->enabled() && !e.text->text.empty() && e.text->color.w > 0.0f) return true;
  return e.image != nullptr && e.image->enabled() && e.image->color.w > 0.2f;  // not a faint glow
}

eng::ProgramOptions answering_in_step() {
  eng::ProgramOptions o = flow_test::game_options();
  o.deterministic_loading = true;  // the sandbox's answers come in the frame they fall due
  return o;
}

struct Menu {
  flow_test::GameWorld test_world{answering_in_step()};
  eng::Program& p = test_world.program;
  eng::AdSandbox& ads = eng::AdSandbox::of(p);

  explicit Menu(const Shape& s) {
    eng::Screen::set_size(p, s.w, s.h);
    eng::Screen::set_pixels_per_dp(p, s.pixels_per_dp);
    ads.settings().latency = 0.0;
    p.store().set_int("Accept", 1);
    p.store().set_int("Coins", 125000);  // a long count
    EXPECT_TRUE(p.scenes().load_now("MainMenu"));
    frames(3);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) p.frame(1.0 / 60.0);
  }
  void show_only(const std::string& path) {
    for (const char* panel : kPanels) p.world().find_path(panel)->set_active(path == panel);
    frames(1);
  }
  [[nodiscard]] eng::Rect banner() const {
    const std::vector<eng::AdSandbox::BannerState> shown = ads.visible_banners();
    EXPECT_EQ(shown.size(), 1u);
    if (shown.empty()) return {};
    return eng::AdOverlay::banner_rect(shown[0].size, shown[0].position, glm::vec2(eng::Screen::size_of(p)),
                                       eng::Screen::pixels_per_dp_of(p));
  }
  // What shows under the banner, less what an opaque full-screen widget drawn later hides; a
  // backdrop that reaches round the whole banner is what the banner lies on, not under.
  [[nodiscard]] std::vector<std::string> under(const eng::Rect& banner) const {
    const std::vector<eng::UiElement> all = eng::UiEvents::of(p).elements(p.world());
    const eng::Rect screen{0.0f, 0.0f, static_cast<float>(eng::Screen::size_of(p).x), static_cast<float>(eng::Screen::size_of(p).y)};
    std::size_t first = 0;
    for (std::size_t k = 0; k < all.size(); ++k)
      if (all[k].image != nullptr && all[k].image->enabled() && all[k].image->color.w >= 1.0f && holds(all[k].shown, screen))
        first = k;
    std::vector<std::string> out;
    for (std::size_t k = first; k < all.size(); ++k) {
      const eng::UiElement& e = all[k];
      if (!shows_something(e) || !intersects(e.shown, banner) || holds(e.shown, banner)) continue;
      out.push_back(e.object->path());
    }
    return out;
  }
};

TEST(MenuBannerClear, NothingOfTheMenusTopEdgeLiesUnderTheTopBannerFrom4By3To21By9) {
  for (const Shape& s : kLandscape) {
    Menu m(s);
    const std::string screen = std::to_string(s.w) + "x" + std::to_string(s.h) + " (" + s.what + ")";
    const eng::Rect banner = m.banner();
    ASSERT_GT(banner.width, 0.0f) << screen;
    EXPECT_EQ(banner.y + banner.height, static_cast<float>(s.h)) << screen << ": the menu's banner is at the top";
    const eng::Rect coins = eng::ui_rect_of(*m.p.world().find_path("Canvas/CoinDisplay"));
    EXPECT_FALSE(intersects(coins, banner)) << screen << ": coins at " << coins.x << "," << coins.y << " " << coins.width
                                            << "x" << coins.height << ", banner " << banner.x << "," << banner.y << " "
                                            << banner.width << "x" << banner.height;
    for (const char* panel : kPanels) {
      m.show_only(panel);
      EXPECT_EQ(m.under(banner), std::vector<std::string>{}) << screen << ", " << panel;
    }
  }
}

TEST(MenuBannerClear, HeldUprightTheTurnPanelCoversTheMenuAndTheBannerLiesOnIt) {
  for (const Shape& s : {Shape{720, 1280, 0, "phone"}, Shape{643, 1429, 1429.0f / 915.0f, "browser phone"},
                         Shape{768, 1024, 0, "tablet"}}) {
    Menu m(s);
    const std::string screen = std::to_string(s.w) + "x" + std::to_string(s.h) + " (" + s.what + ")";
    EXPECT_TRUE(m.p.world().find_path("Canvas/TurnPhone")->active_in_hierarchy()) << screen;
    EXPECT_EQ(m.under(m.banner()), std::vector<std::string>{}) << screen;
  }
}

}  // namespace
