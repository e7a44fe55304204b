#pragma once
// The component a designer reference is expected to carry (the door's Animator, the sound object's
// AudioSource). Without it the handler ends there, as for a missing reference.
#include <string>
#include <string_view>

#include "platform/core/MissingReference.h"
#include "platform/core/SceneObject.h"

#include <initializer_list>

namespace eng {
class Behaviour;
class DataReport;
class Text;
}

namespace game {

template <class T>
T& required(eng::SceneObject& object, std::string_view role, std::string_view component) {
  if (T* c = object.get_component<T>()) return *c;
  throw eng::MissingReference(std::string(role) + " \"" + object.path() + "\" has no " + std::string(component));
}

// Reports every object or component reference of `b` that is left empty, but those named in
// `optional`.
void report_unset_references(const eng::Behaviour& b, eng::DataReport& report,
                             std::initializer_list<std::string_view> optional = {});
void report_problem(eng::DataReport& report, std::string_view field, const std::string& what);
// Reports a set reference whose object lacks the component it must carry.
template <class T>
void report_missing_component(eng::DataReport& report, std::string_view field, const eng::SceneObject* object,
                              std::string_view component);

// The first text widget among the object's children (the box itself may carry a label of its own).
eng::Text& child_text(eng::SceneObject& box, std::string_view role);

template <class T>
void report_missing_component(eng::DataReport& report, std::string_view field, const eng::SceneObject* object,
                              std::string_view component) {
  if (object != nullptr && object->get_component<T>() == nullptr)
    report_problem(report, field, "\"" + object->path() + "\" has no " + std::string(component));
}

}  // namespace game
