#include "platform/render/RenderBehaviours.h"

#include "platform/core/Registry.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshVisual.h"
#include "platform/render/ParticleEmitter.h"

namespace eng {

void register_render_behaviours(Registry& registry) {
  registry.add(Camera::describe());
  registry.add(MeshVisual::describe());
  registry.add(ParticleEmitter::describe());
}

}  // namespace eng
