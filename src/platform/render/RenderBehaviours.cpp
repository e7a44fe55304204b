#include "platform/render/RenderBehaviours.h"

#include "platform/core/Registry.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshVisual.h"

namespace eng {

void register_render_behaviours(Registry& registry) {
  registry.add(TypeBuilder<Camera>("Camera")
                   .field("viewAngle", &Camera::viewAngle)
                   .field("nearPlane", &Camera::nearPlane)
                   .field("farPlane", &Camera::farPlane)
                   .field("depth", &Camera::depth)
                   .build());
  registry.add(TypeBuilder<MeshVisual>("MeshVisual")
                   .field("mesh", &MeshVisual::mesh)
                   .field("color", &MeshVisual::color)
                   .build());
}

}  // namespace eng
