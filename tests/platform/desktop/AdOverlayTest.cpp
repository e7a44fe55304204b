// The sandbox ads' overlay without a window: where each banner sits, and which presses it keeps
// from the game (a banner only inside itself, a full-screen ad everywhere) and what they do.
#include <gtest/gtest.h>

#include "platform/adnet/AdSandbox.h"
#include "platform/core/Program.h"
#include "platform/desktop/AdOverlay.h"
#include "platform/ui/Screen.h"
#include "support/TestWorld.h"

namespace {

using P = eng::AdPosition;

TEST(AdOverlay, BannersSitAtTheirPositionsAt320x50Dp) {
  const glm::vec2 screen{1280.0f, 720.0f};
  const float dp = 2.0f;
  struct Case {
    P position;
    eng::Rect rect;
  };
  for (const Case& c : {Case{P::Top, {320, 620, 640, 100}}, Case{P::Bottom, {320, 0, 640, 100}},
                        Case{P::TopLeft, {0, 620, 640, 100}}, Case{P::TopRight, {640, 620, 640, 100}},
                        Case{P::BottomLeft, {0, 0, 640, 100}}, Case{P::BottomRight, {640, 0, 640, 100}}})
    EXPECT_EQ(eng::AdOverlay::banner_rect(eng::AdSize::banner(), c.position, screen, dp), c.rect) << eng::ad_position_name(c.position);
  EXPECT_EQ(eng::AdOverlay::banner_rect(eng::AdSize::medium_rectangle(), P::TopLeft, screen, dp), (eng::Rect{0, 220, 600, 500}));
}

TEST(AdOverlay, BannerAndCloseButtonKeepTheirDpOnEveryScreen) {
  // pixels per dp 0: the screen's own default (a phone with a 360 dp shorter side).
  struct Case {
    glm::vec2 screen;
    float pixels_per_dp;
    glm::vec2 banner;  // pixels
    const char* what;
  };
  const float browser_phone = 1429.0f / 915.0f;  // a 915x412 page at ratio 2.6, drawn at the render cap
  for (const Case& c : {Case{{1280, 720}, 0, {640, 100}, "1280x720"},
                        Case{{720, 1280}, 0, {640, 100}, "held upright, as dense"},
                        Case{{800, 480}, 0, {426.667f, 66.667f}, "800x480, no floor to 320x50"},
                        Case{{1024, 768}, 0, {682.667f, 106.667f}, "4:3"},
                        Case{{2400, 1080}, 0, {960, 150}, "20:9 at 1080"},
                        Case{{1429, 643}, browser_phone, {499.76f, 78.09f}, "browser phone at the cap"},
                        Case{{2340, 1080}, 2.75f, {880, 137.5f}, "a phone's own density"},
                        Case{{300, 500}, 1.0f, {300, 46.875f}, "narrower than the banner: squeezed to fit"}}) {
    const float k = c.pixels_per_dp > 0 ? c.pixels_per_dp : eng::Screen::phone_pixels_per_dp(c.screen);
    const eng::Rect r = eng::AdOverlay::banner_rect(eng::AdSize::banner(), P::Top, c.screen, k);
    EXPECT_NEAR(r.width, c.banner.x, 0.01f) << c.what;
    EXPECT_NEAR(r.height, c.banner.y, 0.01f) << c.what;
    EXPECT_NEAR(r.x, (c.screen.x - r.width) / 2, 0.01f) << c.what;
    EXPECT_FLOAT_EQ(r.y + r.height, c.screen.y) << c.what;
    // The close button keeps 40 dp in the corner and a finger's reach of at least 48 dp around it.
    const eng::Rect x = eng::AdOverlay::close_rect(c.screen, k);
    EXPECT_NEAR(x.width, 40.0f * k, 0.01f) << c.what;
    EXPECT_NEAR(x.x + x.width, c.screen.x - 16.0f * k, 0.01f) << c.what;
    EXPECT_GE(eng::AdOverlay::close_zone(c.screen, k).width, 48.0f * k) << c.what;
  }
  // In page pixels the browser's banner is the 320x50 it is on that phone.
  const eng::Rect web = eng::AdOverlay::banner_rect(eng::AdSize::banner(), P::Top, {1429, 643}, browser_phone);
  EXPECT_NEAR(web.width / browser_phone, 320.0f, 0.01f);
  EXPECT_NEAR(web.height / browser_phone, 50.0f, 0.01f);
  // No jumps as the screen grows past 720 or 1080 pixels.
  for (const float side : {720.0f, 1080.0f}) {
    auto height = [](float s) {
      const glm::vec2 screen{s * 2.0f, s};
      return eng::AdOverlay::banner_rect(eng::AdSize::banner(), P::Top, screen, eng::Screen::phone_pixels_per_dp(screen)).height;
    };
    EXPECT_LT(height(side + 1) - height(side - 1), 0.5f) << side;
    EXPECT_GT(height(side + 1), height(side - 1)) << side;
  }
}

TEST(AdOverlay, KeepsPressesOnAdsFromTheGameAndCountsOnlyTapsMeantForTheAd) {
  eng::ProgramOptions o = testing_support::test_options();
  o.deterministic_loading = true;
  testing_support::TestWorld t(o);
  eng::Program& p = t.program;
  eng::AdSandbox& s = eng::AdSandbox::of(p);
  s.settings().latency = 0.0;
  eng::AdOverlay overlay(s);
  auto banner = s.make_banner("b", eng::AdSize::banner(), P::Bottom);
  banner->on_loaded = [&] { banner->show(); };
  banner->load({});
  auto ad = s.make_interstitial("i");
  ad->load({});
  p.frame(1.0 / 60.0);
  EXPECT_TRUE(overlay.takes_press({640, 50}));
  EXPECT_FALSE(overlay.takes_press({640, 400}));
  ad->show();
  EXPECT_TRUE(overlay.takes_press({640, 400}));
  const glm::vec2 close = eng::AdOverlay::close_rect({1280, 720}, 2.0f).center();
  const glm::vec2 middle{640, 400};
  auto tap = [&](glm::vec2 at, int frames_held) {
    overlay.on_press(0, at, eng::TouchPhase::Began);
    for (int i = 0; i < frames_held; ++i) p.frame(1.0 / 60.0);
    overlay.on_press(0, at, eng::TouchPhase::Ended);
  };
  auto clicks = [&] { return p.log().count_containing("AdSandbox: interstitial i clicked"); };
  // A finger that comes down as the ad opens, held past the settling time: not a click.
  tap(middle, 40);
  EXPECT_EQ(clicks(), 0u);
  // A tap on the close corner before its button shows, or just beside it, is meant for the button.
  tap(close, 2);
  tap(close + glm::vec2(-30.0f, -30.0f), 2);
  EXPECT_TRUE(s.showing());
  EXPECT_EQ(clicks(), 0u);
  // A deliberate tap on the ad is a click; a cancelled one is not.
  tap(middle, 2);
  EXPECT_EQ(clicks(), 1u);
  overlay.on_press(0, middle, eng::TouchPhase::Began);
  overlay.on_press(0, middle, eng::TouchPhase::Cancelled);
  EXPECT_EQ(clicks(), 1u);
  for (int i = 0; i < 181; ++i) p.frame(1.0 / 60.0);
  // A finger's width off the button still closes it.
  tap(close + glm::vec2(-30.0f, 0.0f), 1);
  EXPECT_FALSE(s.showing());
  EXPECT_EQ(clicks(), 1u);
}

// What the front-end's draw list tells an overlay of the screen.
struct ScreenOnly final : eng::UiPainter {
  glm::vec2 size;
  float density;
  ScreenOnly(glm::vec2 s, float d) : size(s), density(d) {}
  [[nodiscard]] glm::vec2 screen_size() const override { return size; }
  [[nodiscard]] float pixels_per_dp() const override { return density; }
  void fill(const eng::Rect&, glm::vec4) override {}
  void picture(const eng::Rect&, const eng::Texture&, glm::vec4) override {}
  void text(const eng::Rect&, std::string_view, int, glm::vec4, eng::TextAlignment) override {}
};

TEST(AdOverlay, TheCloseButtonTakesAFingerAtTheBrowsersCappedDensity) {
  eng::ProgramOptions o = testing_support::test_options();
  o.deterministic_loading = true;
  testing_support::TestWorld t(o);
  eng::Program& p = t.program;
  eng::AdSandbox& s = eng::AdSandbox::of(p);
  s.settings().latency = 0.0;
  eng::AdOverlay overlay(s);
  auto ad = s.make_interstitial("i");
  ad->load({});
  p.frame(1.0 / 60.0);
  ad->show();
  for (int i = 0; i < 200; ++i) p.frame(1.0 / 60.0);
  ASSERT_TRUE(s.close_button_shown());
  const glm::vec2 screen{1429, 643};
  const float k = 1429.0f / 915.0f;
  ScreenOnly painter(screen, k);
  overlay.draw(painter);
  // 38 dp left of the button's centre (60 buffer pixels): still the button's, at any cap.
  const glm::vec2 at = eng::AdOverlay::close_rect(screen, k).center() - glm::vec2(60.0f, 0.0f);
  overlay.on_press(0, at, eng::TouchPhase::Began);
  p.frame(1.0 / 60.0);
  overlay.on_press(0, at, eng::TouchPhase::Ended);
  EXPECT_FALSE(s.showing());
  EXPECT_EQ(p.log().count_containing("AdSandbox: interstitial i clicked"), 0u);
}

}  // namespace
