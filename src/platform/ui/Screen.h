#pragma once
// The screen size in pixels. Starts as ProgramOptions::screen_width/height; the desktop window sets
// it when it is resized. Widgets recompute their rectangles from it whenever they are asked, so a
// change takes effect at once.
//
// And its density: how many pixels make one density-independent point (dp), the unit a phone's
// 320x50 banner or a 48 dp touch target is measured in. A front-end that knows the display's
// density sets it (the browser: drawing-buffer pixels per page pixel; Android: the display's);
// otherwise (a desktop window, headless and scenario runs) the screen counts as a phone whose
// shorter side is 360 dp, so it follows the size smoothly and the same size always gives the same
// density.
#include <glm/glm.hpp>

#include "platform/ui/Rect.h"

namespace eng {

class Program;

// How far the parts of the screen that a notch, rounded corners or the system's bars hide reach in
// from each edge, in pixels. The front-end fills it from the platform (0 on desktop unless a test
// sets it); widgets with WidgetRect.safeArea stay inside what is left.
struct SafeInsets {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  friend bool operator==(const SafeInsets&, const SafeInsets&) = default;
};

class Screen {
 public:
  [[nodiscard]] static int width();   // of program()
  [[nodiscard]] static int height();
  [[nodiscard]] static glm::vec2 size();
  static void set_size(int width, int height);  // below 1 counts as 1

  [[nodiscard]] static glm::ivec2 size_of(Program& program);
  static void set_size(Program& program, int width, int height);

  [[nodiscard]] static SafeInsets safe_insets_of(Program& program);
  // Negative insets count as 0; insets that would leave less than a pixel are scaled down to fit.
  static void set_safe_insets(Program& program, SafeInsets insets);
  // The screen less the insets (bottom-left origin), at the current size.
  [[nodiscard]] static Rect safe_area_of(Program& program);

  [[nodiscard]] static float pixels_per_dp_of(Program& program);
  // 0, negative or not a number goes back to the default that follows the size.
  static void set_pixels_per_dp(Program& program, float pixels);
  // The default: the shorter side over 360 dp.
  [[nodiscard]] static float phone_pixels_per_dp(glm::vec2 size) noexcept;
  static constexpr float kPhoneShorterSideDp = 360.0f;
};

}  // namespace eng
