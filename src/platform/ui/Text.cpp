/*
 * Corrects a text's alignment and font size when it is created, and lists its fields for scene
 * data.
 */
#include "platform/ui/Text.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace eng {

void Text::on_create() {
  // An enum can hold a number that none of its names has, so the raw value is tested: 9 is logged
  // and becomes upper left.
  const int a = static_cast<int>(alignment);
  if (a < 0 || a > 8) {
    world().log().error("Text on \"" + game_object().path() + "\": alignment " + std::to_string(a) +
                        " is not 0..8; upper left used");
    alignment = TextAlignment::UpperLeft;
  }
  if (fontSize < 1) fontSize = 1;
}

TypeInfo Text::describe() {
  return TypeBuilder<Text>("Text")
      .field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .field("alignment", &Text::alignment)
      .build();
}

}  // namespace eng
