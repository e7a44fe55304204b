#include "platform/render/RenderBehaviours.h"

#include "platform/core/Registry.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace eng {

void register_render_behaviours(Registry& registry) {
  registry.add(TypeBuilder<Camera>("Camera")
                   .field("fieldOfView", &Camera::fieldOfView)
                   .field("nearClip", &Camera::nearClip)
                   .field("farClip", &Camera::farClip)
                   .field("depth", &Camera::depth)
                   .build());
  registry.add(TypeBuilder<MeshRenderer>("MeshRenderer")
                   .field("mesh", &MeshRenderer::mesh)
                   .field("color", &MeshRenderer::color)
                   .build());
}

}  // namespace eng
