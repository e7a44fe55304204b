#pragma once
// The component a designer reference is expected to carry (the door's Animator, the sound object's
// AudioSource). Without it the handler ends there, as for a missing reference.
#include <array>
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

// A reference field whose object must carry a component, declared once next to the code that uses
// it: the designer-data check and the use both read this one declaration, so the field's name and
// the component's never drift apart.
//
//   constexpr RequiredOn<Level_Manager, eng::AudioSource> kCompleteSound{"CompleteSound", &Level_Manager::CompleteSound, "AudioSource"};
//   kCompleteSound.check(*this, report);   // in on_check
//   kCompleteSound.of(*this).play();       // where it is used
template <class Owner, class C>
struct RequiredOn {
  const char* field;
  eng::Ref<eng::SceneObject> Owner::*member;
  const char* component;

  // The component; an unset field or an object without it ends the handler (missing reference).
  [[nodiscard]] C& of(const Owner& owner) const { return required<C>(*(owner.*member), field, component); }
  // Reports a set field whose object lacks the component (an unset one is the unset check's).
  void check(const Owner& owner, eng::DataReport& report) const {
    report_missing_component<C>(report, field, (owner.*member).get(), component);
  }
};

// A reference whose state machine must know the states its user plays, declared once with them:
// the load check wants the component and each state, and the use plays only a declared one.
//
//   constexpr RequiredStates<Game_Play, eng::Animator> kBox{{"BoxUpDown", &Game_Play::BoxUpDown, "Animator"},
//                                                           {"BoxUp", "BoxDown"}};
//   kBox.check(*this, report);       // in on_check
//   kBox.play(*this, "BoxDown");     // where it is used
template <class Owner, class C>
struct RequiredStates {
  RequiredOn<Owner, C> on;
  std::array<const char*, 4> states;  // the unused ones null

  [[nodiscard]] bool declared(std::string_view state) const {
    for (const char* s : states)
      if (s != nullptr && state == s) return true;
    return false;
  }
  // Plays a declared state; an undeclared one, an unset field or an object without the component
  // ends the handler (missing reference).
  void play(const Owner& owner, const char* state) const {
    if (!declared(state))
      throw eng::MissingReference(std::string(on.field) + ": state \"" + state + "\" is not among its declared ones");
    on.of(owner).play(state);
  }
  // Reports a set field whose object lacks the component or one of the states (an unset field is
  // the unset check's).
  void check(const Owner& owner, eng::DataReport& report) const {
    const eng::SceneObject* object = (owner.*on.member).get();
    if (object == nullptr) return;
    const C* c = object->template get_component<C>();
    for (const char* s : states)
      if (s != nullptr && (c == nullptr || !c->has_state(s)))
        report_problem(report, on.field,
                       "\"" + object->path() + "\" has no " + on.component + " state \"" + s + "\"");
  }
};

template <class T>
void report_missing_component(eng::DataReport& report, std::string_view field, const eng::SceneObject* object,
                              std::string_view component) {
  if (object != nullptr && object->get_component<T>() == nullptr)
    report_problem(report, field, "\"" + object->path() + "\" has no " + std::string(component));
}

}  // namespace game
