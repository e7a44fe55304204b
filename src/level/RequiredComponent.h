#pragma once
// The component a designer reference is expected to carry (the door's Animator, the sound object's
// AudioSource). Without it the handler ends there, as for a missing reference.
#include <string>
#include <string_view>

#include "platform/core/MissingReference.h"
#include "platform/core/SceneObject.h"

namespace eng {
class Text;
}

namespace game {

template <class T>
T& required(eng::SceneObject& object, std::string_view role, std::string_view component) {
  if (T* c = object.get_component<T>()) return *c;
  throw eng::MissingReference(std::string(role) + " \"" + object.path() + "\" has no " + std::string(component));
}

// The first text widget among the object's children (the box itself may carry a label of its own).
eng::Text& child_text(eng::SceneObject& box, std::string_view role);

}  // namespace game
