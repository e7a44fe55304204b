#pragma once
// Draws the sandbox ad network's ads over the game and takes the presses on them: the banners where
// they sit, a full-screen interstitial (close button after a few seconds) or rewarded ad (its
// countdown, then the reward and the close button), each plainly marked as a test ad. A press on a
// banner or anywhere on a full-screen ad never reaches the game.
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

  // Ad sizes are in density-independent points: a 720-pixel-high screen draws them twice as large.
  [[nodiscard]] static float scale(glm::vec2 screen) noexcept;
  [[nodiscard]] static Rect banner_rect(AdSize size, AdPosition position, glm::vec2 screen) noexcept;
  [[nodiscard]] static Rect close_rect(glm::vec2 screen) noexcept;

 private:
  void draw_full_screen(UiPainter& painter, const AdSandbox::Showing& s);

  AdSandbox& sandbox_;
  glm::vec2 screen_{1280.0f, 720.0f};
};

}  // namespace eng
