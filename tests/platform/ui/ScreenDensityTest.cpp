// The screen's pixels per dp: what a front-end that knows the display says, else a phone's by the
// screen's size (its shorter side 360 dp), which follows every resize without steps.
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Program.h"
#include "platform/ui/Screen.h"
#include "support/TestWorld.h"

namespace {

TEST(ScreenDensity, FollowsTheSizeUntilAFrontEndSaysAndGoesBackOnNonsense) {
  testing_support::TestWorld t(testing_support::test_options());
  eng::Program& p = t.program;
  struct Case {
    int w, h;
    float expected;
  };
  for (const Case& c : {Case{1280, 720, 2.0f}, Case{720, 1280, 2.0f}, Case{800, 480, 4.0f / 3.0f},
                        Case{2400, 1080, 3.0f}, Case{1024, 768, 768.0f / 360.0f}, Case{1, 1, 1.0f / 360.0f}}) {
    eng::Screen::set_size(p, c.w, c.h);
    EXPECT_FLOAT_EQ(eng::Screen::pixels_per_dp_of(p), c.expected) << c.w << "x" << c.h;
  }
  // The browser's capped buffer: 1429x643 pixels for a 915x412 page.
  eng::Screen::set_size(p, 1429, 643);
  eng::Screen::set_pixels_per_dp(p, 1429.0f / 915.0f);
  EXPECT_FLOAT_EQ(eng::Screen::pixels_per_dp_of(p), 1429.0f / 915.0f);
  eng::Screen::set_size(p, 643, 1429);  // turned: the display's density stays
  EXPECT_FLOAT_EQ(eng::Screen::pixels_per_dp_of(p), 1429.0f / 915.0f);
  for (const float nonsense : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    eng::Screen::set_pixels_per_dp(p, 3.0f);
    eng::Screen::set_pixels_per_dp(p, nonsense);
    EXPECT_FLOAT_EQ(eng::Screen::pixels_per_dp_of(p), 643.0f / 360.0f) << nonsense;
  }
}

}  // namespace
