// The sandbox ads' overlay without a window: where each banner sits, and which presses it keeps
// from the game (a banner only inside itself, a full-screen ad everywhere) and what they do.
#include <gtest/gtest.h>

#include "platform/adnet/AdSandbox.h"
#include "platform/core/Program.h"
#include "platform/desktop/AdOverlay.h"
#include "support/TestWorld.h"

namespace {

using P = eng::AdPosition;

TEST(AdOverlay, BannersSitAtTheirPositionTwiceAsLargeOnA720Screen) {
  const glm::vec2 screen{1280.0f, 720.0f};
  struct Case {
    P position;
    eng::Rect rect;
  };
  for (const Case& c : {Case{P::Top, {320, 620, 640, 100}}, Case{P::Bottom, {320, 0, 640, 100}},
                        Case{P::TopLeft, {0, 620, 640, 100}}, Case{P::TopRight, {640, 620, 640, 100}},
                        Case{P::BottomLeft, {0, 0, 640, 100}}, Case{P::BottomRight, {640, 0, 640, 100}}})
    EXPECT_EQ(eng::AdOverlay::banner_rect(eng::AdSize::banner(), c.position, screen), c.rect) << eng::ad_position_name(c.position);
  EXPECT_EQ(eng::AdOverlay::banner_rect(eng::AdSize::medium_rectangle(), P::TopLeft, screen), (eng::Rect{0, 220, 600, 500}));
  // Held upright the density is the same: the banner fits the width.
  EXPECT_EQ(eng::AdOverlay::banner_rect(eng::AdSize::banner(), P::Top, {720.0f, 1280.0f}), (eng::Rect{40, 1180, 640, 100}));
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
  const glm::vec2 close = eng::AdOverlay::close_rect({1280, 720}).center();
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

}  // namespace
