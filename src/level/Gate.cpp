/*
 * Turns trigger contacts into one animator flag: an object tagged "AI" sets "IsOpen" on entering
 * and clears it on leaving, while the state machine behind `anm` does the actual moving. Objects
 * with other tags change nothing.
 */
#include "level/Gate.h"

#include "platform/anim/Animator.h"
#include "platform/core/DataReport.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"

namespace game {

void Gate::on_trigger_enter(eng::Collider& other) {
  if (other.game_object().compare_tag("AI")) anm->set_bool("IsOpen", true);
}

void Gate::on_trigger_exit(eng::Collider& other) {
  if (other.game_object().compare_tag("AI")) anm->set_bool("IsOpen", false);
}

void Gate::on_check(eng::DataReport& report) const {
  const eng::Animator* a = anm.get();
  // Ends the check when `anm` is unset, because the parameter lookup below dereferences the
  // animator.
  if (!report.set("anm", a != nullptr, "the gate would never open")) return;
  if (a->parameters.find("IsOpen") == nullptr) report.problem("anm", "its state machine has no parameter \"IsOpen\"");
}

eng::TypeInfo Gate::describe() { return eng::TypeBuilder<Gate>("Gate").field("anm", &Gate::anm).build(); }

}  // namespace game
