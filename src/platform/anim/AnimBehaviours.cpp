/*
 * Enters the animator and the path follower into the type registry, each through its own
 * describe().
 */
#include "platform/anim/AnimBehaviours.h"

#include "platform/anim/Animator.h"
#include "platform/anim/PathFollower.h"
#include "platform/core/Registry.h"

namespace eng {

void register_anim_behaviours(Registry& registry) {
  registry.add(Animator::describe());
  registry.add(PathFollower::describe());
}

}  // namespace eng
