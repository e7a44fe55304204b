#pragma once
// A screen-space root of widgets. Its rectangle is the whole screen; the widgets below it are drawn
// and hit in hierarchy order (later on top), and canvases among themselves by `sortOrder` (higher
// on top; equal orders in hierarchy order). A canvas inside another canvas is part of the outer
// one: only outermost canvases are sorted. A switched-off Canvas component hides its widgets.
//
//
// Scaling with the screen: with a referenceResolution (the size the designer laid it out for), the
// widgets' offsets, sizes and font sizes are in canvas units, and one unit is `scale_factor()`
// pixels, so the whole UI grows and shrinks with the screen while anchors keep corner elements in
// their corners. screenMatchMode says how the factor follows the screen:
//   0 match: blend of width and height by matchWidthOrHeight (0: width / refW, 1: height / refH,
//            between: geometric mean weighted by it);
//   1 expand: the smaller of the two ratios, so the whole reference area is always on the screen
//            (a wider or taller screen shows more around it);
//   2 shrink: the larger, so the reference area always fills the screen (and may be cut).
// Without a reference resolution (0, 0) a unit is a pixel, as on a canvas that never scales.
//
// Designer keys: sortOrder (int, 0), referenceResolution (vec2, (0, 0)), screenMatchMode (int, 0),
// matchWidthOrHeight (float 0..1, 0).
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"

namespace eng {

enum class ScreenMatchMode { Match = 0, Expand = 1, Shrink = 2 };

class Canvas : public Behaviour {
 public:
  static TypeInfo describe();

  int sortOrder = 0;
  glm::vec2 referenceResolution{0.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Match;
  float matchWidthOrHeight = 0.0f;

  void on_create() override;
  // No canvas above it in the hierarchy.
  [[nodiscard]] bool is_root() const;
  // Pixels per canvas unit on a screen of this size (1 without a reference resolution).
  [[nodiscard]] float scale_factor(glm::vec2 screen) const;
};

}  // namespace eng
