#pragma once
// A line (or block) of text inside its WidgetRect. Text does not take touches: a label over a
// button or a control never blocks it.
//
// Designer keys: text (string, ""), fontSize (int, pixels, 14), color (vec4 rgba 0..1, dark grey
// (0.196, 0.196, 0.196, 1)), alignment (int, TextAlignment below, default 0 = upper left).
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"

namespace eng {

enum class TextAlignment {
  UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
  MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
  LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};

class Text : public Behaviour {
 public:
  static TypeInfo describe();

  std::string text;
  int fontSize = 14;
  glm::vec4 color{0.196f, 0.196f, 0.196f, 1.0f};
  TextAlignment alignment = TextAlignment::UpperLeft;

  void set_text(std::string t) { text = std::move(t); }
  void on_create() override;
};

}  // namespace eng
