/*
 * Checks a mesh name against the built-in ones once, on creation, and ties the visual's fields to
 * the names they are described by.
 */
#include "platform/render/MeshVisual.h"

#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

namespace eng {

bool MeshVisual::known_mesh(const std::string& name) {
  // The match is exact and case-sensitive, so "Box" or an empty name is unknown; the error text in
  // on_create repeats this list and must change with it.
  return name == "box" || name == "sphere" || name == "cylinder" || name == "capsule" || name == "plane";
}

void MeshVisual::on_create() {
  // Nothing is corrected here: a bad name stays in `mesh`, and one assigned after creation is not
  // reported.
  if (known_mesh(mesh)) return;
  program().log().error("MeshVisual on object \"" + game_object().path() + "\": unknown mesh \"" + mesh +
                        "\" (use box, sphere, cylinder, capsule or plane); drawn as a box");
}

TypeInfo MeshVisual::describe() {
  return TypeBuilder<MeshVisual>("MeshVisual")
      .field("mesh", &MeshVisual::mesh)
      .field("color", &MeshVisual::color)
      .field("overlay", &MeshVisual::overlay)
      .build();
}

}  // namespace eng
