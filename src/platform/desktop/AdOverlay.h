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

  // Ad sizes are in density-independent points: a screen whose shorter side is 720 pixels (1280x720
  // or 720x1280) draws them twice as large, so a banner always fits the screen's width.
  [[nodiscard]] static float scale(glm::vec2 screen) noexcept;
  [[nodiscard]] static Rect banner_rect(AdSize size, AdPosition position, glm::vec2 screen) noexcept;
  [[nodiscard]] static Rect close_rect(glm::vec2 screen) noexcept;
  // Where a finger aimed at the close button lands: its rectangle with a finger's width around it.
  [[nodiscard]] static Rect close_zone(glm::vec2 screen) noexcept;

  static constexpr double kSettleSeconds = 0.5;

 private:
  void draw_full_screen(UiPainter& painter, const AdSandbox::Showing& s);

  struct Press {
    double shown_at = 0.0;  // the ad it began on
    double began_at = 0.0;
    bool near_close = false;
  };

  AdSandbox& sandbox_;
  glm::vec2 screen_{1280.0f, 720.0f};
  std::map<int, Press> presses_;  // by finger
};

}  // namespace eng
