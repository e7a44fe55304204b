#pragma once
// Draws the sandbox ad network's ads over the game and takes the presses on them: the banners where
// they sit, a full-screen interstitial (close button after a few seconds) or rewarded ad (its
// countdown, then the reward and the close button), each plainly marked as a test ad. A press on a
// banner or anywhere on a full-screen ad never reaches the game.
//
// A full-screen ad counts a click only for a tap a player meant for it: one that began on this ad,
// at least kSettleSeconds after it came up (a finger already on its way when the ad opened is not
// a click), and away from the close corner (a tap meant for the close button, shown or not yet, is
// never a click). A tap on the close button once it shows closes the ad.
#include <map>

#include <glm/glm.hpp>

#include "platform/adnet/AdSandbox.h"
#include "platform/desktop/ScreenOverlay.h"

namespace eng {

class AdOverlay final : public ScreenOverlay {
 public:
  explicit AdOverlay(AdSandbox& sandbox) : sandbox_(sandbox) {}

  void draw(UiPainter& painter) override;
  [[nodiscard]] bool takes_press(glm::vec2 point) const override;
  void on_press(int finger, glm::vec2 point, TouchPhase phase) override;

  // Ads are measured in density-independent points (dp), as a phone's ad network measures them: a
  // 320x50 banner is 320x50 dp, whatever the screen's pixels (Screen::pixels_per_dp_of). A banner
  // too big for the screen is drawn smaller to fit, as no network shows one hanging off it.
  [[nodiscard]] static Rect banner_rect(AdSize size, AdPosition position, glm::vec2 screen, float pixels_per_dp) noexcept;
  // The full-screen ad's close button, kCloseDp square kCloseMarginDp in from the top right corner.
  [[nodiscard]] static Rect close_rect(glm::vec2 screen, float pixels_per_dp) noexcept;
  // Where a finger aimed at the close button lands: its rectangle with kCloseReachDp around it
  // (88 dp across, well over the 48 dp a fingertip needs).
  [[nodiscard]] static Rect close_zone(glm::vec2 screen, float pixels_per_dp) noexcept;

  static constexpr float kCloseDp = 40.0f;
  static constexpr float kCloseMarginDp = 16.0f;
  static constexpr float kCloseReachDp = 24.0f;
  static constexpr double kSettleSeconds = 0.5;

 private:
  void draw_full_screen(UiPainter& painter, const AdSandbox::Showing& s);

  struct Press {
    double shown_at = 0.0;  // the ad it began on
    double began_at = 0.0;
    bool near_close = false;
  };

  AdSandbox& sandbox_;
  // As the last frame drew them: presses come between frames.
  glm::vec2 screen_{1280.0f, 720.0f};
  float pixels_per_dp_ = 2.0f;
  std::map<int, Press> presses_;  // by finger
};

}  // namespace eng
