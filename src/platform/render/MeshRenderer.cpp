/*
 * Reports an unknown mesh name once, at creation, with the object's path and the accepted names;
 * the stored name is left as it was.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"

namespace eng {

// Matching is exact and case-sensitive, so "Box" is unknown.
bool MeshRenderer::known_mesh(const std::string& name) {
  return name == "box" || name == "sphere" || name == "cylinder" || name == "capsule" || name == "plane";
}

void MeshRenderer::on_create() {
  if (known_mesh(mesh)) return;
  program().log().error("MeshRenderer on object \"" + game_object().path() + "\": unknown mesh \"" + mesh +
                        "\" (use box, sphere, cylinder, capsule or plane); drawn as a box");
}

}  // namespace eng
