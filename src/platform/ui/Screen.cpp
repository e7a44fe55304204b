/*
 * Keeps one screen size, set of safe insets and density per program, and derives the safe area and
 * pixels per dp from them on each call. Setters clean their input before storing it, while fitting
 * insets to the size waits until reading, so size and insets may be set in either order.
 */
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Program.h"

namespace eng {

namespace {
struct ScreenState {
  bool set = false;
  glm::ivec2 size{0};
  SafeInsets insets;
  float pixels_per_dp = 0.0f;  // 0: not known, follows the size
};

ScreenState& state_of(Program& p) {
  ScreenState& s = p.state<ScreenState>();
  // Seeds from the options on first access only. Setters come through here too, so a value set
  // before any read is not overwritten later.
  if (!s.set) {
    s.set = true;
    s.size = glm::ivec2(std::max(1, p.options().screen_width), std::max(1, p.options().screen_height));
    const auto& in = p.options().safe_insets;
    s.insets = SafeInsets{std::max(0.0f, in[0]), std::max(0.0f, in[1]), std::max(0.0f, in[2]), std::max(0.0f, in[3])};
  }
  return s;
}
}  // namespace

glm::ivec2 Screen::size_of(Program& program) { return state_of(program).size; }

void Screen::set_size(Program& program, int width, int height) {
  state_of(program).size = glm::ivec2(std::max(1, width), std::max(1, height));
}

SafeInsets Screen::safe_insets_of(Program& program) { return state_of(program).insets; }

void Screen::set_safe_insets(Program& program, SafeInsets in) {
  // With 0 as the first argument, std::max also turns a NaN inset into 0.
  in.left = std::max(0.0f, in.left);
  in.top = std::max(0.0f, in.top);
  in.right = std::max(0.0f, in.right);
  in.bottom = std::max(0.0f, in.bottom);
  state_of(program).insets = in;
}

Rect Screen::safe_area_of(Program& program) {
  const ScreenState& s = state_of(program);
  const glm::vec2 size(s.size);
  SafeInsets in = s.insets;
  // A screen turned or shrunk under insets set for a bigger one still keeps a pixel of each side.
  if (const float w = in.left + in.right; w > size.x - 1.0f) {
    // Insets 80 and 40 on a width of 100 give k = 99 / 120 = 0.825, so 66 and 33, leaving one
    // pixel. The sum is above 0 here because the size is at least 1.
    const float k = std::max(0.0f, size.x - 1.0f) / w;
    in.left *= k;
    in.right *= k;
  }
  if (const float h = in.top + in.bottom; h > size.y - 1.0f) {
    const float k = std::max(0.0f, size.y - 1.0f) / h;
    in.top *= k;
    in.bottom *= k;
  }
  return Rect{in.left, in.bottom, size.x - in.left - in.right, size.y - in.top - in.bottom};
}

float Screen::phone_pixels_per_dp(glm::vec2 size) noexcept {
  // A 1080 x 1920 screen gives 1080 / 360 = 3, in either orientation.
  return std::max(1.0f, std::min(size.x, size.y)) / kPhoneShorterSideDp;
}

float Screen::pixels_per_dp_of(Program& program) {
  const ScreenState& s = state_of(program);
  return s.pixels_per_dp > 0.0f ? s.pixels_per_dp : phone_pixels_per_dp(glm::vec2(s.size));
}

void Screen::set_pixels_per_dp(Program& program, float pixels) {
  // Stores 0 for unusable input, which makes the getter compute the density from the current size
  // again.
  state_of(program).pixels_per_dp = std::isfinite(pixels) && pixels > 0.0f ? pixels : 0.0f;
}

int Screen::width() { return size_of(program()).x; }
int Screen::height() { return size_of(program()).y; }
glm::vec2 Screen::size() { return glm::vec2(size_of(program())); }
void Screen::set_size(int width, int height) { set_size(program(), width, height); }

}  // namespace eng
