#include "platform/render/RenderBehaviours.h"

#include "platform/core/Registry.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshVisual.h"

namespace eng {

void register_render_behaviours(Registry& registry) {
  registry.add(Camera::describe());
  registry.add(MeshVisual::describe());
}

}  // namespace eng
