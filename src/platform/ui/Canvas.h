#pragma once
// A screen-space root of widgets. Its rectangle is the whole screen; the widgets below it are drawn
// and hit in hierarchy order (later on top), and canvases among themselves by `sortOrder` (higher
// on top; equal orders in hierarchy order). A canvas inside another canvas is part of the outer
// one: only outermost canvases are sorted. A switched-off Canvas component hides its widgets.
//
// Designer keys: sortOrder (int, default 0).
#include "platform/core/Behaviour.h"

namespace eng {

class Canvas : public Behaviour {
 public:
  static TypeInfo describe();

  int sortOrder = 0;

  void on_create() override;
  // No canvas above it in the hierarchy.
  [[nodiscard]] bool is_root() const;
};

}  // namespace eng
