#pragma once
// A screen rectangle in pixels: x, y of one corner, width and height. Which corner depends on the
// API that hands it out: widgets (WidgetRect, hit testing, touches) use the bottom-left corner
// with y up; the immediate-mode GUI draw (Gui.h) uses the top-left corner with y down.
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

namespace eng {

class FieldContext;

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  [[nodiscard]] glm::vec2 min() const noexcept { return {x, y}; }
  [[nodiscard]] glm::vec2 max() const noexcept { return {x + width, y + height}; }
  [[nodiscard]] glm::vec2 size() const noexcept { return {width, height}; }
  [[nodiscard]] glm::vec2 center() const noexcept { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges count as inside, so a point on the border of two widgets hits the one on top.
  [[nodiscard]] bool contains(glm::vec2 p) const noexcept {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The same rectangle seen from the other origin (top-left y-down <-> bottom-left y-up).
[[nodiscard]] inline Rect flip_y(const Rect& r, float screen_height) noexcept {
  return Rect{r.x, screen_height - r.y - r.height, r.width, r.height};
}

[[nodiscard]] std::string rect_text(const Rect& r);  // "(x, y, w, h)"

// Scene data: [x, y, width, height].
template <class T, class>
struct FieldCodec;
template <>
struct FieldCodec<Rect, void> {
  static constexpr const char* name = "rect";
  static std::string read(Rect& out, const nlohmann::json& j, FieldContext& ctx);
  static std::string text(const Rect& v) { return rect_text(v); }
};

}  // namespace eng
