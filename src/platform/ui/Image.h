#pragma once
// A picture (or a plain colour without one) filling its WidgetRect, tinted by `color`. The
// fill amount shows only part of it (a time bar): from the left (or right) edge for a horizontal
// fill, from the bottom (or top) for a vertical one.
//
// An Image is a raycast target by default: it covers what lies under it from touches, and a touch
// on it goes to the nearest button, slider or control on its own object or above it in the
// hierarchy (an icon on a button presses the button); with none there, the touch is swallowed (a
// lock overlay drawn over a level button blocks the click). Set blocksTouches false for pictures
// that must let touches through.
//
// Its look: cornerRadius rounds the corners (canvas units; clamped to half the shorter side, so a
// large radius draws a pill or a circle), and shadowOffset draws a soft dark copy that far below it
// (canvas units, 0: none), which lifts buttons and cards off their panel.
//
// Designer keys: color (vec4, white), sprite (texture name or null), fillAmount (float 0..1, 1),
// fillMethod (int: 0 horizontal, 1 vertical), fillOrigin (int: 0 left/bottom, 1 right/top),
// blocksTouches (bool, true), cornerRadius (float, 0), shadowOffset (float, 0).
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Texture.h"

namespace eng {

enum class FillMethod { Horizontal = 0, Vertical = 1 };

class Image : public Behaviour {
 public:
  static TypeInfo describe();

  glm::vec4 color{1.0f};
  Texture sprite;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool blocksTouches = true;
  float cornerRadius = 0.0f;
  float shadowOffset = 0.0f;

  [[nodiscard]] float fill_amount() const noexcept { return fillAmount_; }
  // Clamped to 0..1 (a countdown that overshoots below 0 shows an empty bar).
  void set_fill_amount(float amount);
  // The part of `full` that the fill shows (same origin convention as `full`, y up).
  [[nodiscard]] Rect filled_rect(const Rect& full) const;

  void on_create() override;

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace eng
