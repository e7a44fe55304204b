#pragma once
// A panel that slides in from a screen edge each time it is switched on: it starts one screen away
// on its side and each frame covers the same smoothstep fraction (`smooth`) of what is left on the
// slide axis. `CloseWindow` sends it up off the top (a side panel, whose frames follow x only,
// stays). The anchored position is the WidgetRect's `anchorOffset`.
//
// A panel opened again after `CloseWindow` slides back to its resting position, not to the closed
// one: a hint panel shown twice must be readable the second time.
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace eng {
class WidgetRect;
struct TypeInfo;
}  // namespace eng

namespace game {

enum class SlideType { FromBottom = 0, FromTop = 1, FromLeft = 2, FromRight = 3 };

class UI_SlideIn : public eng::Behaviour {
 public:
  static constexpr float kClosedHeights = 1.25f;

  SlideType slideType = SlideType::FromBottom;
  eng::Ref<eng::WidgetRect> rectObject;
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 startingPosition{0.0f};
  float smooth = 0.0f;

  void on_create() override;
  void on_enable() override { OpenWindow(); }
  void on_update() override;
  void OpenWindow();
  void CloseWindow();

  // a + (b - a)(3t^2 - 2t^3), t clamped to 0..1.
  [[nodiscard]] static float smoothstep(float a, float b, float t);

  static eng::TypeInfo describe();

 private:
  glm::vec2 rest_{0.0f};
};

}  // namespace game
