#pragma once
// Where a widget sits on the screen, relative to its parent's rectangle (the nearest ancestor with
// a WidgetRect, or the screen under an outermost Canvas or without any).
//
// Coordinates: screen pixels, origin at the BOTTOM-LEFT corner, y up. Anchors and pivot are
// fractions of the parent's rectangle / of the widget's own (0,0 bottom-left, 1,1 top-right).
//  - The anchors' corners: parent.min + anchorMin * parent.size and the same for anchorMax.
//  - Size: (anchor corners' span) + sizeOffset. Equal anchors: size = sizeOffset.
//  - The pivot point lies at the point `pivot` of the way between the anchor corners, moved by
//    anchorOffset; the rectangle is placed so that its own point `pivot` is there.
// The rectangle is computed when asked, from the current screen size (Screen.h), so it follows a
// resized window at once. The object's Transform (position, scale) plays no part.
//
// Designer keys (vec2 each): anchorMin (0.5, 0.5), anchorMax (0.5, 0.5), pivot (0.5, 0.5),
// anchorOffset (0, 0), sizeOffset (100, 100).
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/ui/Rect.h"

namespace eng {

class WidgetRect : public Behaviour {
 public:
  static TypeInfo describe();

  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchorOffset{0.0f};
  glm::vec2 sizeOffset{100.0f};

  void on_create() override;

  // The widget's rectangle on the screen now (bottom-left origin).
  [[nodiscard]] Rect screen_rect() const;
  // Its rectangle inside a given parent rectangle.
  [[nodiscard]] Rect layout(const Rect& parent) const;
  [[nodiscard]] glm::vec2 size() const { return screen_rect().size(); }
};

// The rectangle an object offers its children: the screen for an outermost canvas (or no
// widget above), else the rectangle of its own or nearest ancestor's WidgetRect.
[[nodiscard]] Rect ui_rect_of(const SceneObject& object);
// The whole screen as a rectangle (0, 0, width, height) of the object's program.
[[nodiscard]] Rect ui_screen_rect(const SceneObject& object);

}  // namespace eng
