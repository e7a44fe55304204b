/*
 * Registers the render behaviours by handing the registry the type description each one builds; a
 * behaviour added to this group needs its own line in the function.
 */
#include "platform/render/RenderBehaviours.h"

#include "platform/core/Registry.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshVisual.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/PointLight.h"
#include "platform/render/SunLight.h"

namespace eng {

void register_render_behaviours(Registry& registry) {
  registry.add(Camera::describe());
  registry.add(MeshVisual::describe());
  registry.add(ParticleEmitter::describe());
  registry.add(SunLight::describe());
  registry.add(PointLight::describe());
}

}  // namespace eng
