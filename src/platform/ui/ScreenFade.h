#pragma once
// A full-screen fade that comes and goes over time instead of cutting: switched on, its object's
// Image rises to full opacity over `fadeIn` seconds; switched off, the screen keeps its colour and
// clears over `fadeOut` seconds (the window draws that lingering fade over the widgets, since the
// object itself is off). Both run on game time, so a pause holds them. Switched on again while it
// still clears, it rises from where the clearing had got to.
//
// A fade with a `veil` below 1 does not hold the screen black while it stays on (a cut scene may keep
// it on for seconds): it dims the view to that alpha, and passes through black only where the view
// changes under it. When the live camera changes while it is on, it is black in that very frame and
// settles back to the veil over `fadeOut`; switched off, it clears from black (the cut or the swap
// made with it stays hidden), unless such a dip already hid one, in which case it clears from the veil.
//
// Designer keys: fadeIn (0.45 s), fadeOut (0.45 s), veil (1: a full fade). The Image's colour gives
// the fade's colour; its alpha is the fade's and is written every frame.
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"

namespace eng {

class DataReport;
class Image;
class Program;
struct TypeInfo;

class ScreenFade : public Behaviour {
 public:
  float fadeIn = 0.45f;
  float fadeOut = 0.45f;
  float veil = 1.0f;

  void on_enable() override;
  void on_update() override;
  void on_gui() override;
  void on_disable() override;
  void on_check(DataReport& report) const override;

  // How opaque the fade is now (0..1), on or clearing.
  [[nodiscard]] float alpha() const;
  // The clearing fade of a switched-off ScreenFade, colour and alpha; alpha 0 when there is none.
  [[nodiscard]] static glm::vec4 lingering(Program& program);

  static TypeInfo describe();

 private:
  [[nodiscard]] Image* image() const;
  [[nodiscard]] float alpha_while_on(double t) const;
  [[nodiscard]] bool veiled() const noexcept { return veil < 1.0f; }
  // Dips when the live camera changed since the last look, then writes the Image's alpha.
  void follow_view();
  double start_ = 0.0;       // game time it was switched on
  float from_ = 0.0f;        // alpha it rose from
  double dip_ = -1.0;        // game time of the last dip to black while on; < 0 none yet
  const void* view_ = nullptr;  // the live camera at the last look (compared, never used)
};

}  // namespace eng
