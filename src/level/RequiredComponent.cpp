#include "level/RequiredComponent.h"

#include "platform/ui/Text.h"

namespace game {

eng::Text& child_text(eng::SceneObject& box, std::string_view role) {
  for (eng::SceneObject* child : box.children())
    if (auto* text = child->get_component_in_children<eng::Text>()) return *text;
  throw eng::MissingReference(std::string(role) + " \"" + box.path() + "\" has no text among its children");
}

}  // namespace game
