/*
 * Connects a behaviour to the world its object lives in. Delayed calls, routines and changes of
 * the enabled flag are handed on to the world; the work done here is finding the described method,
 * by name or by member pointer, and logging an error when there is none to schedule. The functions
 * in the detail namespace turn handles into objects through the current program.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Log.h"
#include "platform/core/MissingReference.h"
#include "platform/core/Program.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"

namespace eng {

// Setting the value it already has does nothing, so the world hears only of real changes. The flag
// is stored before the world is told; with no object yet, it is only stored.
void Behaviour::set_enabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (object_ != nullptr) object_->world().behaviour_enabled_changed(*this);
}

bool Behaviour::is_active_and_enabled() const noexcept { return live_; }

Transform& Behaviour::transform() const noexcept { return object_->transform(); }
const std::string& Behaviour::type_name() const noexcept { return type_->name; }
World& Behaviour::world() const noexcept { return object_->world(); }
Program& Behaviour::program() const noexcept { return object_->world().program(); }

void Behaviour::invoke(std::string_view method, float delay_seconds) {
  const MethodInfo* m = type_->find_method(method);
  if (m == nullptr || m->arg != ArgKind::None) {
    world().log().error("Delayed call of " + std::string(m == nullptr ? "unknown method \"" : "method with an argument \"") +
                        std::string(method) + "\" on behaviour " + type_->name + " of object \"" + object_->path() +
                        "\": nothing scheduled; callable methods take no argument and are listed in its description");
    return;
  }
  world().schedule_call(*this, *m, static_cast<double>(delay_seconds));
}

// The described pointers sit in std::any because their types differ from class to class. `same`
// knows the one type it compares, so an entry of another type simply does not match.
const MethodInfo* Behaviour::find_described(const void* wanted, SamePointer same) const {
  for (const MethodInfo& m : type_->methods)
    if (same(m.pointer, wanted)) return &m;
  return nullptr;
}

void Behaviour::invoke_described(const MethodInfo* method, float delay_seconds) {
  // Null is what find_described gives for a method that is not described. A member pointer carries
  // no name, so the line can tell only the type and the object.
  if (method == nullptr) {
    world().log().error("Delayed call on behaviour " + type_->name + " of object \"" + object_->path() +
                        "\": the method is not among the ones its description lists; nothing scheduled");
    return;
  }
  world().schedule_call(*this, *method, static_cast<double>(delay_seconds));
}

void Behaviour::cancel_invokes() { world().cancel_calls(*this); }
bool Behaviour::is_invoking(std::string_view method) const { return world().has_call(*this, method); }
void Behaviour::start_routine(Routine&& routine) { world().start_routine(*this, std::move(routine)); }
void Behaviour::stop_all_routines() { world().stop_routines_of(*this); }

namespace detail {
SceneObject* resolve_object(Handle h) noexcept {
  // With no current program a handle resolves to null instead of failing.
  Program* p = Program::current_or_null();
  return p != nullptr ? p->world().resolve(h) : nullptr;
}
Behaviour* resolve_behaviour(Handle h) noexcept {
  Program* p = Program::current_or_null();
  return p != nullptr ? p->world().resolve_behaviour(h) : nullptr;
}
void throw_missing(const char* type_name, bool was_set) {
  throw MissingReference(std::string(was_set ? "the " : "an empty ") + type_name +
                         (was_set ? " reference points at something destroyed" : " reference was used"));
}
}  // namespace detail

}  // namespace eng
