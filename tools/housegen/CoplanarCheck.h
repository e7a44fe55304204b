#pragma once
// Faces that tie in the depth test: two opaque meshes of different colours with faces in the same
// plane, turned the same way, overlapping in area. The window would show whichever it drew last
// (and flicker between them as the view moves), so the source must keep such faces apart: a rug
// lifted off the floor, a frame standing off the wall, a trim set in.
//
// Faces turned towards each other (a cupboard's back against a wall) are fine: the back one is
// culled. Level contents never meet across levels (one level is on at a time), nor the items in
// the hand (one is carried at a time). Template instances count with the parts the scene gives
// them (a door leaf's panel), not those their template adds (a teacher figure's body). Flat faces
// only: boxes, the ends of cylinders, planes.
#include <string>
#include <vector>

#include "Json.h"

namespace housegen {

struct CoplanarFaces {
  std::string first, second;  // scene paths, "House/Ground/Kitchen/Floor"
  std::string face;           // the direction the faces look, "+y"
  double area = 0;            // square metres shared
};

[[nodiscard]] std::vector<CoplanarFaces> find_coplanar_faces(const Json& scene);
[[nodiscard]] std::string describe(const CoplanarFaces& c);

}  // namespace housegen
