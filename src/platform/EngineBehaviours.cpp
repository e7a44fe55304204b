/*
 * Passes one registry through seven platform areas, each of which registers its own behaviours. A
 * new behaviour therefore belongs in its area's function, and only a whole new area needs a line
 * here.
 */
#include "platform/EngineBehaviours.h"

#include "platform/anim/AnimBehaviours.h"
#include "platform/audio/AudioBehaviours.h"
#include "platform/core/Registry.h"
#include "platform/input/InputBehaviours.h"
#include "platform/nav/NavBehaviours.h"
#include "platform/physics/PhysicsBehaviours.h"
#include "platform/render/RenderBehaviours.h"
#include "platform/ui/UiBehaviours.h"

namespace eng {

void register_engine_behaviours(Registry& registry) {
  register_render_behaviours(registry);
  register_physics_behaviours(registry);
  register_anim_behaviours(registry);
  register_audio_behaviours(registry);
  register_ui_behaviours(registry);
  register_input_behaviours(registry);
  register_nav_behaviours(registry);
}

}  // namespace eng
