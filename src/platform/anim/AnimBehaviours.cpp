#include "platform/anim/AnimBehaviours.h"

#include "platform/anim/AnimCodecs.h"
#include "platform/anim/Animator.h"
#include "platform/anim/PathFollower.h"
#include "platform/core/Registry.h"
#include "platform/core/TypeBuilder.h"

namespace eng {

void register_anim_behaviours(Registry& registry) {
  registry.add(TypeBuilder<Animator>("Animator")
                   .field("states", &Animator::states)
                   .field("defaultState", &Animator::defaultState)
                   .field("parameters", &Animator::parameters)
                   .field("transitions", &Animator::transitions)
                   .method("Play", &Animator::play)
                   .method("SetTrue", &Animator::set_true)
                   .method("SetFalse", &Animator::set_false)
                   .build());
  registry.add(TypeBuilder<PathFollower>("PathFollower")
                   .field("waypoints", &PathFollower::waypoints)
                   .field("speed", &PathFollower::speed)
                   .field("loop", &PathFollower::loop)
                   .field("turnToFace", &PathFollower::turnToFace)
                   .field("startOnEnable", &PathFollower::startOnEnable)
                   .method("Pause", &PathFollower::pause)
                   .method("Resume", &PathFollower::resume)
                   .method("Restart", &PathFollower::restart)
                   .build());
}

}  // namespace eng
