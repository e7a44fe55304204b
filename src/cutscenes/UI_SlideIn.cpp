/*
 * Slides a panel by moving startingPosition, which holds the current position, towards
 * anchoredPosition, the goal. on_create has to run first, as it finds the rectangle and saves the
 * resting offset that OpenWindow starts from. OpenWindow and CloseWindow only set positions;
 * on_update does the moving.
 */
#include "cutscenes/UI_SlideIn.h"

#include <algorithm>

#include "platform/core/Program.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WidgetRect.h"

namespace game {

float UI_SlideIn::smoothstep(float a, float b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return a + (b - a) * (3.0f * t * t - 2.0f * t * t * t);
}

void UI_SlideIn::on_create() {
  rectObject = eng::Ref<eng::WidgetRect>(get_component<eng::WidgetRect>());
  startingPosition = anchoredPosition = rest_ = rectObject->anchorOffset;
}

void UI_SlideIn::OpenWindow() {
  const glm::vec2 screen(eng::Screen::size_of(program()));
  anchoredPosition = startingPosition = rest_;
  switch (slideType) {
    case SlideType::FromBottom: startingPosition.y -= screen.y; break;
    case SlideType::FromTop: startingPosition.y += screen.y; break;
    case SlideType::FromLeft: startingPosition.x -= screen.x; break;
    case SlideType::FromRight: startingPosition.x += screen.x; break;
  }
  rectObject->anchorOffset = startingPosition;
}

// Each frame eases from the current position, not from where the slide began, so the steps shrink.
// With smooth 0.1 the fraction is 0.03 - 0.002 = 0.028: an offset 1000 from its goal is 972 away
// after one frame. With smooth 0 the panel does not move.
void UI_SlideIn::on_update() {
  switch (slideType) {
    case SlideType::FromBottom:
    case SlideType::FromTop: startingPosition.y = smoothstep(startingPosition.y, anchoredPosition.y, smooth); break;
    case SlideType::FromLeft:
    case SlideType::FromRight: startingPosition.x = smoothstep(startingPosition.x, anchoredPosition.x, smooth); break;
  }
  rectObject->anchorOffset = startingPosition;
}

void UI_SlideIn::CloseWindow() {
  // Only the goal changes here. On a screen 1080 high it becomes 1350.
  anchoredPosition.y = kClosedHeights * static_cast<float>(eng::Screen::size_of(program()).y);
}

eng::TypeInfo UI_SlideIn::describe() {
  return eng::TypeBuilder<UI_SlideIn>("UI_SlideIn")
      .field("slideType", &UI_SlideIn::slideType)
      .field("smooth", &UI_SlideIn::smooth)
      .property("anchoredPosition", [](const UI_SlideIn& s) { return s.anchoredPosition; })
      .property("startingPosition", [](const UI_SlideIn& s) { return s.startingPosition; })
      .method("OpenWindow", &UI_SlideIn::OpenWindow)
      .method("CloseWindow", &UI_SlideIn::CloseWindow)
      .build();
}

}  // namespace game
