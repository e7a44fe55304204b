#include "level/Gate.h"

#include "platform/anim/Animator.h"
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

eng::TypeInfo Gate::describe() { return eng::TypeBuilder<Gate>("Gate").field("anm", &Gate::anm).build(); }

}  // namespace game
