#include "platform/ui/Text.h"

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace eng {

void Text::on_create() {
  const int a = static_cast<int>(alignment);
  if (a < 0 || a > 8) {
    world().log().error("Text on \"" + game_object().path() + "\": alignment " + std::to_string(a) +
                        " is not 0..8; upper left used");
    alignment = TextAlignment::UpperLeft;
  }
  if (fontSize < 1) fontSize = 1;
}

}  // namespace eng
