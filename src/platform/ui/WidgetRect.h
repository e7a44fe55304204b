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
// Offsets and sizes are in the units of the outermost canvas: pixels times its scale_factor()
// (Canvas.h), so a scaling canvas grows them with the screen while anchors stay fractions.
// With safeArea set, the parent's rectangle is first cut to the screen's safe area (Screen.h):
// put it on the one widget that holds a panel's buttons, and the backdrop still fills the screen.
//
// Designer keys (vec2 each unless said): anchorMin (0.5, 0.5), anchorMax (0.5, 0.5), pivot
// (0.5, 0.5), anchorOffset (0, 0), sizeOffset (100, 100), safeArea (bool, false).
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
  bool safeArea = false;

  void on_create() override;

  // The widget's rectangle on the screen now (bottom-left origin).
  [[nodiscard]] Rect screen_rect() const;
  // Its rectangle inside a given parent rectangle, `scale` pixels to a unit (safeArea aside).
  [[nodiscard]] Rect layout(const Rect& parent, float scale = 1.0f) const;
  [[nodiscard]] glm::vec2 size() const { return screen_rect().size(); }
};

// The rectangle an object offers its children: the screen for an outermost canvas (or no
// widget above), else the rectangle of its own or nearest ancestor's WidgetRect.
[[nodiscard]] Rect ui_rect_of(const SceneObject& object);
// The whole screen as a rectangle (0, 0, width, height) of the object's program.
[[nodiscard]] Rect ui_screen_rect(const SceneObject& object);
// Pixels per unit of the outermost canvas above (or on) the object; 1 without one.
[[nodiscard]] float ui_scale_of(const SceneObject& object);

}  // namespace eng
