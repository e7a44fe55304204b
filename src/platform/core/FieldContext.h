#pragma once
// What a field reader needs besides the JSON value: a way to ask for an object reference to be
// resolved once the whole scene is built, and where the value came from (for messages).
#include <functional>
#include <string>

namespace eng {

class SceneObject;

class FieldContext {
 public:
  virtual ~FieldContext() = default;
  // `text` is the reference as written in the scene ("#id", "Root/Child", "./Child", "../Sibling").
  // `bind` gets the object (never null) when it resolves; an unresolved reference is a load error.
  virtual void defer_reference(const std::string& text, std::function<std::string(SceneObject&)> bind) = 0;
  // The object the component being read sits on.
  [[nodiscard]] virtual SceneObject& owner() = 0;
};

}  // namespace eng
