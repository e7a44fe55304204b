/*
 * Paints the sandbox's visible banners and any full-screen ad, and turns finger presses on the
 * latter into a close or a click. Each draw stores the screen size and scale, and the press
 * methods rebuild their rectangles from those, so hit areas match what was last painted. What is
 * showing, the clock and the effect of a close or click belong to the sandbox; the overlay itself
 * keeps only the presses under way, one per finger. A press is noted when it begins and judged
 * only when it ends.
 */
#include "platform/desktop/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace eng {

namespace {
constexpr glm::vec4 kBannerFill{0.98f, 0.96f, 0.86f, 1.0f};
constexpr glm::vec4 kBannerEdge{0.85f, 0.55f, 0.1f, 1.0f};
constexpr glm::vec4 kInk{0.12f, 0.12f, 0.15f, 1.0f};
constexpr glm::vec4 kFullFill{0.08f, 0.1f, 0.18f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kTag{0.95f, 0.75f, 0.1f, 1.0f};

Rect inset(const Rect& r, float by) { return Rect{r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by}; }
// A font size in dp, in whole pixels.
int font_px(float dp, float pixels_per_dp) { return std::max(1, static_cast<int>(std::lround(dp * pixels_per_dp))); }
}  // namespace

// Rectangles start at their lower left corner and y grows upwards, hence top is screen.y - h. The
// smallest of the three scales wins, which keeps the proportions: 320x50 at 2 pixels per dp is
// 640x100 on a 1280x720 screen, but on one 480 wide the scale drops to 1.5, giving 480x75. Both
// sides of the size must be above zero, as they are divisors.
Rect AdOverlay::banner_rect(AdSize size, AdPosition position, glm::vec2 screen, float pixels_per_dp) noexcept {
  const glm::vec2 dp(static_cast<float>(size.width), static_cast<float>(size.height));
  const float k = std::min({pixels_per_dp, screen.x / dp.x, screen.y / dp.y});
  const float w = dp.x * k;
  const float h = dp.y * k;
  const float left = 0.0f, centre = (screen.x - w) * 0.5f, right = screen.x - w;
  const float bottom = 0.0f, top = screen.y - h;
  switch (position) {
    case AdPosition::Top: return Rect{centre, top, w, h};
    case AdPosition::Bottom: return Rect{centre, bottom, w, h};
    case AdPosition::TopLeft: return Rect{left, top, w, h};
    case AdPosition::TopRight: return Rect{right, top, w, h};
    case AdPosition::BottomLeft: return Rect{left, bottom, w, h};
    case AdPosition::BottomRight: return Rect{right, bottom, w, h};
  }
  // Reached only by a value outside the listed positions, which is placed like Top.
  return Rect{centre, top, w, h};
}

Rect AdOverlay::close_rect(glm::vec2 screen, float pixels_per_dp) noexcept {
  const float s = kCloseDp * pixels_per_dp;
  const float margin = kCloseMarginDp * pixels_per_dp;
  return Rect{screen.x - s - margin, screen.y - s - margin, s, s};
}

// The reach is wider than the margin, so the zone runs past the screen's corner and a tap at the
// very edge still counts. On 1280x720 at 2 pixels per dp it spans x 1120 to 1296 and y 560 to 736.
Rect AdOverlay::close_zone(glm::vec2 screen, float pixels_per_dp) noexcept {
  const float pad = kCloseReachDp * pixels_per_dp;
  const Rect r = close_rect(screen, pixels_per_dp);
  return Rect{r.x - pad, r.y - pad, r.width + 2 * pad, r.height + 2 * pad};
}

void AdOverlay::draw(UiPainter& painter) {
  screen_ = painter.screen_size();
  pixels_per_dp_ = painter.pixels_per_dp();
  for (const AdSandbox::BannerState& b : sandbox_.visible_banners()) {
    const Rect r = banner_rect(b.size, b.position, screen_, pixels_per_dp_);
    // A banner squeezed to fit the screen draws its insides to the same scale.
    const float k = r.width / static_cast<float>(b.size.width);
    painter.fill(r, kBannerEdge);
    // The edge is what remains of the first fill around this smaller one; the one-pixel minimum
    // keeps it visible on a banner scaled far down.
    painter.fill(inset(r, std::max(1.0f, 2.0f * k)), kBannerFill);
    const bool big = b.size.height >= 100;
    const Rect tag{r.x + 4.0f * k, r.y + r.height - 18.0f * k, 64.0f * k, 14.0f * k};
    painter.fill(tag, kTag);
    painter.text(tag, "Test Ad", font_px(10, k), kInk, TextAlignment::MiddleCenter);
    const std::string title = big ? "Sandbox medium rectangle 300x250" : "Sandbox banner 320x50";
    painter.text(Rect{r.x, r.y + r.height * 0.35f, r.width, r.height * 0.4f}, title, font_px(12, k), kInk,
                 TextAlignment::MiddleCenter);
    painter.text(Rect{r.x, r.y + 2.0f * k, r.width, r.height * 0.35f}, b.unit, font_px(8, k), kInk,
                 TextAlignment::MiddleCenter);
  }
  // Painted last so that it covers the banners.
  if (const auto& s = sandbox_.showing()) draw_full_screen(painter, *s);
}

void AdOverlay::draw_full_screen(UiPainter& painter, const AdSandbox::Showing& s) {
  const float k = pixels_per_dp_;
  const Rect all{0.0f, 0.0f, screen_.x, screen_.y};
  painter.fill(all, kFullFill);
  const Rect tag{24.0f * k, screen_.y - 24.0f * k - 22.0f * k, 90.0f * k, 22.0f * k};
  painter.fill(tag, kTag);
  painter.text(tag, "Test Ad", font_px(14, k), kInk, TextAlignment::MiddleCenter);
  const bool rewarded = s.kind == AdSandbox::Kind::Rewarded;
  const char* what = rewarded ? "Sandbox rewarded video" : "Sandbox interstitial";
  painter.text(Rect{0.0f, screen_.y * 0.5f, screen_.x, 40.0f * k}, what, font_px(28, k), kWhite,
               TextAlignment::MiddleCenter);
  painter.text(Rect{0.0f, screen_.y * 0.5f - 24.0f * k, screen_.x, 20.0f * k}, s.unit, font_px(10, k), kWhite,
               TextAlignment::MiddleCenter);
  const double left = s.closable_at - sandbox_.now();
  std::string line;
  if (left > 0.0) {
    // Rounds up, so 4.2 seconds left reads 5; taking off the epsilon first keeps a tiny rounding
    // excess over a whole second from showing one more.
    const int secs = static_cast<int>(std::ceil(left - Time::kEpsilon));
    line = rewarded ? "Reward in " + std::to_string(secs) + " s" : "You can close this ad in " + std::to_string(secs) + " s";
  } else {
    line = rewarded ? "Reward earned: close the ad to collect it" : "Close the ad to go back to the game";
    const Rect x = close_rect(screen_, k);
    painter.fill(x, kWhite);
    painter.text(x, "X", font_px(22, k), kInk, TextAlignment::MiddleCenter);
  }
  painter.text(Rect{0.0f, screen_.y * 0.3f, screen_.x, 24.0f * k}, line, font_px(14, k), kWhite,
               TextAlignment::MiddleCenter);
}

// A banner only swallows its press: with no full-screen ad showing, on_press records nothing and
// so has nothing to act on at release.
bool AdOverlay::takes_press(glm::vec2 point) const {
  if (sandbox_.showing()) return true;
  for (const AdSandbox::BannerState& b : sandbox_.visible_banners())
    if (banner_rect(b.size, b.position, screen_, pixels_per_dp_).contains(point)) return true;
  return false;
}

void AdOverlay::on_press(int finger, glm::vec2 point, TouchPhase phase) {
  const auto& showing = sandbox_.showing();
  if (phase == TouchPhase::Began) {
    // The ad's shown_at serves as its identity at release, and the corner test is kept because the
    // finger may slide away before lifting.
    if (showing) presses_[finger] = Press{showing->shown_at, sandbox_.now(), close_zone(screen_, pixels_per_dp_).contains(point)};
    return;
  }
  if (phase == TouchPhase::Moved) return;
  const auto it = presses_.find(finger);
  if (it == presses_.end()) return;
  const Press press = it->second;
  // Removed before any check, so a press acts at most once whatever the outcome; the copy above is
  // needed because erasing invalidates the iterator.
  presses_.erase(it);
  // Cancelled, or the ad it began on is gone (closed, or another one came up meanwhile).
  if (phase != TouchPhase::Ended || !showing || showing->shown_at != press.shown_at) return;
  // Only the release point matters for closing, and the settle time does not apply. Until the
  // button shows, a release here falls through to the next test and is dropped.
  if (sandbox_.close_button_shown() && close_zone(screen_, pixels_per_dp_).contains(point)) {
    sandbox_.close_showing();
    return;
  }
  if (press.near_close || close_zone(screen_, pixels_per_dp_).contains(point)) return;
  // Measured from where the press began, not its release: for an ad shown at 10.0, a press begun
  // at 10.3 is dropped however long it is held, and one begun at 10.5 counts.
  if (press.began_at < press.shown_at + kSettleSeconds) return;
  sandbox_.click_showing();
}

}  // namespace eng
