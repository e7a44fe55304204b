/*
 * Finds pairs of differently coloured faces that lie in one plane, look the same way and overlap.
 * The Collector walks the scene tree, carries the world matrix down and turns opaque boxes,
 * cylinder ends and planes into world-space polygons, each pointing back by index to the mesh it
 * came from. The search then groups faces by direction, sorts a group by distance along it and
 * clips the polygons of near neighbours against each other to measure the shared area. The result
 * is a list of CoplanarFaces, which describe() puts into words.
 */
#include "CoplanarCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

namespace housegen {

namespace {

// The scene is written to a tenth of a millimetre; faces closer than this share a plane.
constexpr float kPlaneTolerance = 2e-4f;
// Less than a square centimetre is an edge or a corner touching (or two walls meeting at the
// rounding of their ends), not a face showing.
constexpr double kMinArea = 1e-4;

// `box` is an index into Collector::boxes, since pointers would break as that vector grows.
// `normal` has unit length, which makes `offset` a true distance from the origin, and `reach`
// serves as the radius of a circle around the face for a cheap first test.
struct Face {
  std::size_t box;
  glm::vec3 normal;
  glm::vec3 centre;
  std::vector<glm::vec3> outline;  // a convex polygon around the centre
  float reach;                     // the outline's farthest point from the centre
  float offset;                    // along the normal
};

// The engine's unit meshes: the box spans -0.5..0.5, the cylinder has a radius of 0.5 and its ends
// at y = -1 and 1, the plane is 10 x 10 at y = 0 and faces up.
constexpr int kDiscSides = 24;

// One entry for each mesh collected, cylinders and planes included.
struct Box {
  std::string path;
  std::string group;  // the level whose content it is ("" for the house)
  glm::vec3 color;
};

// A missing key, a value that is not an array or one of the wrong length gives the fallback
// without an error.
glm::vec3 vec3_or(const Json& obj, const char* key, glm::vec3 fallback) {
  const auto it = obj.find(key);
  if (it == obj.end() || !it->is_array() || it->size() != 3) return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

glm::mat4 local_matrix(const Json& obj) {
  const glm::vec3 r = glm::radians(vec3_or(obj, "rotation", glm::vec3(0)));
  glm::mat4 m = glm::translate(glm::mat4(1.0f), vec3_or(obj, "position", glm::vec3(0)));
  // The helper takes its angles in the order y, x, z. A point is scaled first, then turned about
  // z, x and y, and moved last.
  m *= glm::eulerAngleYXZ(r.y, r.x, r.z);
  return glm::scale(m, vec3_or(obj, "scale", glm::vec3(1)));
}

// The opaque mesh with flat faces (a box, a cylinder, a plane) this object draws, if it draws one.
const Json* opaque_flat_mesh(const Json& obj) {
  const auto comps = obj.find("components");
  if (comps == obj.end() || !comps->is_array()) return nullptr;
  // The first MeshVisual decides for the whole object: if it is disabled, see-through or of
  // another shape, later components are not looked at. A missing "mesh" counts as a box and a
  // missing "enabled" as true. The pointer returned refers into the scene's own JSON.
  for (const Json& c : *comps) {
    if (c.value("type", "") != "MeshVisual") continue;
    const std::string mesh = c.value("mesh", "box");
    if ((mesh != "box" && mesh != "cylinder" && mesh != "plane") || !c.value("enabled", true)) return nullptr;
    const auto color = c.find("color");
    // A colour of three numbers has no alpha and counts as opaque.
    if (color != c.end() && color->is_array() && color->size() == 4 && (*color)[3].get<float>() < 0.999f) return nullptr;
    return &c;
  }
  return nullptr;
}

class Collector {
 public:
  std::vector<Box> boxes;
  std::vector<Face> faces;

  void walk(const Json& obj, const glm::mat4& parent, const std::string& parent_path, const std::string& group) {
    const std::string name = obj.value("name", "?");
    const std::string path = parent_path.empty() ? name : parent_path + "/" + name;
    // Once set, the group passes unchanged to all descendants: everything below "Levels/A" keeps
    // the group "Levels/A". Objects outside such a place keep the empty group.
    std::string g = group;
    // One level's content shows at a time, and one item in the hand.
    if (g.empty() && (parent_path == "Levels" || parent_path.ends_with("/Hand"))) g = path;
    const glm::mat4 world = parent * local_matrix(obj);
    if (const Json* visual = opaque_flat_mesh(obj)) add(*visual, world, path, g);
    if (const auto kids = obj.find("children"); kids != obj.end() && kids->is_array())
      for (const Json& child : *kids) walk(child, world, path, g);
  }

 private:
  void add(const Json& visual, const glm::mat4& world, const std::string& path, const std::string& group) {
    glm::vec3 color(1.0f);
    if (const auto c = visual.find("color"); c != visual.end() && c->is_array() && c->size() >= 3)
      color = {(*c)[0].get<float>(), (*c)[1].get<float>(), (*c)[2].get<float>()};
    const std::size_t index = boxes.size();
    boxes.push_back({path, group, color});
    const glm::vec3 centre(world[3]);
    // The first three columns are the object's axes in world space, already stretched by its scale
    // and its parents', so corners can be built from them without transforming points one by one.
    const glm::vec3 x(world[0]), y(world[1]), z(world[2]);
    const std::string mesh = visual.value("mesh", "box");
    if (mesh == "plane") {
      face(index, y, centre, {centre - 5.0f * x - 5.0f * z, centre + 5.0f * x - 5.0f * z, centre + 5.0f * x + 5.0f * z, centre - 5.0f * x + 5.0f * z});
    } else if (mesh == "cylinder") {
      for (float sign : {1.0f, -1.0f}) {
        const glm::vec3 end = centre + sign * y;
        std::vector<glm::vec3> disc;
        // The disc is a polygon inscribed in the circle, so areas come out slightly small: with a
        // radius of 0.5 it has about 0.776 where the circle has 0.785.
        for (int i = 0; i < kDiscSides; ++i) {
          const float t = 6.2831853f * static_cast<float>(i) / kDiscSides;
          disc.push_back(end + 0.5f * (std::cos(t) * x + std::sin(t) * z));
        }
        face(index, sign * y, end, std::move(disc));
      }
    } else {
      const glm::vec3 axis[3] = {x * 0.5f, y * 0.5f, z * 0.5f};
      for (int a = 0; a < 3; ++a)
        for (float sign : {1.0f, -1.0f}) {
          // The other two half axes span the face: for a = 1 (y), u is z and v is x. The corners
          // run the same way for both signs, so one of the two faces is wound clockwise seen from
          // outside, which corners() puts right.
          const glm::vec3 c = centre + sign * axis[a], u = axis[(a + 1) % 3], v = axis[(a + 2) % 3];
          face(index, sign * axis[a], c, {c - u - v, c + u - v, c + u + v, c - u + v});
        }
    }
  }

  void face(std::size_t index, const glm::vec3& outward, const glm::vec3& centre, std::vector<glm::vec3> outline) {
    const float len = glm::length(outward);
    // An axis scaled to nothing gives no direction to look in, and dividing by its length would
    // spoil the normal. Such a face is left out.
    if (len < 1e-7f) return;
    Face f;
    f.box = index;
    f.normal = outward / len;
    f.centre = centre;
    f.reach = 0;
    for (const glm::vec3& p : outline) f.reach = std::max(f.reach, glm::distance(p, centre));
    f.outline = std::move(outline);
    // Two faces with the same normal lie in one plane when their offsets agree. A face looking up
    // at y = 3 has an offset of 3, and one looking down there has -3.
    f.offset = glm::dot(f.normal, f.centre);
    faces.push_back(std::move(f));
  }
};

using Polygon = std::vector<glm::dvec2>;

// Sutherland-Hodgman against each edge of a convex, counter-clockwise clip polygon.
Polygon clip(Polygon subject, const Polygon& clipper) {
  // Each edge of the clip polygon cuts away what lies outside it, and the remainder goes on to the
  // next edge. If nothing is left, the polygons do not overlap and the loop ends with an empty
  // result.
  for (std::size_t i = 0; i < clipper.size() && !subject.empty(); ++i) {
    const glm::dvec2 a = clipper[i], b = clipper[(i + 1) % clipper.size()];
    // The cross product is positive to the left of the edge from a to b, which is the inner side
    // only for a counter-clockwise polygon. Points exactly on the edge count as inside.
    auto inside = [&](const glm::dvec2& p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) >= 0.0; };
    Polygon out;
    for (std::size_t j = 0; j < subject.size(); ++j) {
      const glm::dvec2 p = subject[j], q = subject[(j + 1) % subject.size()];
      const bool pin = inside(p), qin = inside(q);
      if (pin) out.push_back(p);
      if (pin != qin) {
        const glm::dvec2 d = q - p, e = b - a;
        // `t` is how far along p..q the line through the edge is crossed. The two ends lie on
        // different sides of that line, so the segment is not parallel to it.
        const double t = ((a.x - p.x) * e.y - (a.y - p.y) * e.x) / (d.x * e.y - d.y * e.x);
        out.push_back(p + t * d);
      }
    }
    subject = std::move(out);
  }
  return subject;
}

double area(const Polygon& p) {
  double s = 0;
  // Sums the signed cross products of neighbouring corners and halves the total. An empty polygon
  // gives 0, and the absolute value makes the winding irrelevant.
  for (std::size_t i = 0; i < p.size(); ++i) {
    const glm::dvec2 a = p[i], b = p[(i + 1) % p.size()];
    s += a.x * b.y - a.y * b.x;
  }
  return std::abs(s) * 0.5;
}

// The face's outline in the plane's own axes, counter-clockwise.
Polygon corners(const Face& f, const glm::dvec3& e1, const glm::dvec3& e2) {
  Polygon p;
  for (const glm::vec3& k : f.outline) p.emplace_back(glm::dot(glm::dvec3(k), e1), glm::dot(glm::dvec3(k), e2));
  // The outlines are convex, so the turn at the first three corners tells the winding of the whole
  // polygon. Without the reversal, clip() would take the outside for the inside.
  if ((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x) < 0) std::reverse(p.begin(), p.end());
  return p;
}

std::string direction(const glm::vec3& n) {
  static const char* names[] = {"x", "y", "z"};
  // Within about 0.8 degrees of an axis the direction gets a short name such as "+y". Anything
  // more tilted is written out as its three components.
  for (int a = 0; a < 3; ++a)
    if (std::abs(n[a]) > 0.9999f) return std::string(n[a] > 0 ? "+" : "-") + names[a];
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.3f, %.3f, %.3f)", n.x, n.y, n.z);
  return buf;
}

}  // namespace

std::vector<CoplanarFaces> find_coplanar_faces(const Json& scene) {
  Collector c;
  if (const auto objects = scene.find("objects"); objects != scene.end() && objects->is_array())
    for (const Json& o : *objects) c.walk(o, glm::mat4(1.0f), "", "");

  // Faces looking the same way, by direction (rounded) and then by distance along it.
  using Key = std::tuple<long, long, long>;
  // Opposite normals get different keys, so faces turned towards each other are never compared.
  // The lists point into c.faces, which must not change from here on.
  std::map<Key, std::vector<const Face*>> by_direction;
  for (const Face& f : c.faces)
    by_direction[{std::lround(f.normal.x * 1000), std::lround(f.normal.y * 1000), std::lround(f.normal.z * 1000)}].push_back(&f);

  std::vector<CoplanarFaces> found;
  for (auto& [key, list] : by_direction) {
    // The order by offset lets the inner loop stop at the first face beyond the tolerance, since
    // all later ones are farther still.
    std::sort(list.begin(), list.end(), [](const Face* a, const Face* b) { return a->offset < b->offset; });
    for (std::size_t i = 0; i < list.size(); ++i) {
      for (std::size_t j = i + 1; j < list.size() && list[j]->offset - list[i]->offset <= kPlaneTolerance; ++j) {
        const Face& a = *list[i];
        const Face& b = *list[j];
        const Box& ba = c.boxes[a.box];
        const Box& bb = c.boxes[b.box];
        // Two surfaces of the same colour look alike whichever is drawn, so a tie between them is
        // not reported.
        if (a.box == b.box || glm::length(ba.color - bb.color) < 1e-3f) continue;
        // Both groups must be set and differ for the pair to be skipped. The house itself has an
        // empty group and is therefore compared with the content of all levels.
        if (!ba.group.empty() && !bb.group.empty() && ba.group != bb.group) continue;
        // If the circles around the two faces do not meet, neither can the faces, which saves the
        // clipping.
        if (glm::distance(a.centre, b.centre) > a.reach + b.reach + kPlaneTolerance) continue;
        const glm::dvec3 n(a.normal);
        // Both outlines are projected on the same two axes, built from the first edge of `a` and
        // its normal, so their coordinates can be compared directly.
        const glm::dvec3 e1 = glm::normalize(glm::dvec3(a.outline[1] - a.outline[0]));
        const glm::dvec3 e2 = glm::cross(n, e1);
        const double shared = area(clip(corners(a, e1, e2), corners(b, e1, e2)));
        if (shared > kMinArea) found.push_back({ba.path, bb.path, direction(a.normal), shared});
      }
    }
  }
  // The pairs were found by direction and distance. The report is listed by the two paths instead,
  // and then by face.
  std::sort(found.begin(), found.end(), [](const CoplanarFaces& x, const CoplanarFaces& y) {
    return std::tie(x.first, x.second, x.face) < std::tie(y.first, y.second, y.face);
  });
  return found;
}

std::string describe(const CoplanarFaces& c) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4f", c.area);
  return c.first + " and " + c.second + ": faces " + c.face + " in one plane, " + buf +
         " m2 shared (they flicker in the window); move one off the other in the source";
}

}  // namespace housegen
