/*
 * Turns one authoring thing into a scene object in JSON, failing with a GenError that names the
 * place in the source when the input is malformed. A call to build goes through build_object,
 * which checks the keys, settles the transform, then gathers components and children from the
 * prop, the thing's own parts, boxes, camera, leaf, path and mark, and last from nested things by
 * calling itself. The catalogue and the floor lookup given to the constructor are the only shared
 * state, and building changes neither. Values that equal a default, such as a zero position, are
 * mostly left out of the result.
 */
#include "ThingBuilder.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "GenError.h"

namespace housegen {

namespace {

// The closed list of keys that build_object accepts, for nested things as well as top-level ones.
// A key missing here makes the build throw, so a new key has to be added here as well as handled
// below. "comment" is accepted but never copied to the object.
const std::set<std::string>& thing_keys() {
  static const std::set<std::string> keys = {
      "name", "tag", "id", "active", "template", "at", "room", "yaw", "rotation", "scale", "prop", "parts",
      "solid", "collider", "box", "trigger", "center", "camera", "leaf", "path", "speed", "loop", "startOnEnable", "dir",
      "components", "children", "comment"};
  return keys;
}

// Exact comparison is enough here: it only decides whether a value can be left out of the output.
bool is_zero(const glm::vec3& v) { return v == glm::vec3(0.0f); }

// Center and size are in the space of the object that carries the collider. "center" is written
// only when it is not zero, and "triggerVolume" only when it is true.
Json box_shape(const glm::vec3& center, const glm::vec3& size, bool trigger) {
  Json c = {{"type", "BoxShape"}};
  if (!is_zero(center)) c["center"] = vec(center);
  c["size"] = vec(size);
  if (trigger) c["triggerVolume"] = true;
  return c;
}

// "box" is the default mesh, so its name is not written; another mesh is named.
Json mesh_visual(const std::string& mesh, const glm::vec4& color) {
  Json c = {{"type", "MeshVisual"}};
  if (mesh != "box") c["mesh"] = mesh;
  c["color"] = vec(color);
  return c;
}

}  // namespace

// The builder keeps a reference to the catalogue, not a copy, so `props` must outlive it.
ThingBuilder::ThingBuilder(const Json& props, std::function<float(const std::string&)> floor_top)
    : props_(props), floor_top_(std::move(floor_top)) {}

// Yaw is measured from +Z towards +X, and pitch against the horizontal length. A direction of (1,
// 0, 0) gives yaw 90 and pitch 0; (0, -1, 1) has flat length 1 and gives pitch 45, yaw 0. Straight
// down gives pitch 90 with yaw 0, and roll stays 0.
glm::vec3 ThingBuilder::look_rotation(const glm::vec3& dir) {
  const float flat = std::sqrt(dir.x * dir.x + dir.z * dir.z);
  const float yaw = glm::degrees(std::atan2(dir.x, dir.z));
  const float pitch = glm::degrees(std::atan2(-dir.y, flat));  // positive pitch looks down
  return {pitch, yaw, 0.0f};
}

bool guide_mark(const Json& thing, const std::string& where) {
  const auto d = thing.find("dir");
  if (d == thing.end()) return false;
  if (d->is_boolean()) return d->get<bool>();
  // The JSON parser stores a whole number without a minus sign as unsigned, so 2 passes here,
  // while 0, -1 and 1.5 fall through to the error.
  if (d->is_number_unsigned() && d->get<unsigned>() >= 1) return true;
  throw GenError(where + ", \"dir\": expected true, false or a route step's number (1 or more)");
}

// Does no checking of its own: true or a missing "dir" both give `in_sheet`, and a 0 would be
// returned as it is. guide_mark is what rejects such values.
int guide_order(const Json& thing, int in_sheet) {
  const auto d = thing.find("dir");
  return d != thing.end() && d->is_number_unsigned() ? static_cast<int>(d->get<unsigned>()) : in_sheet;
}

// `index` serves the messages and the default name: an unnamed box with index 2 becomes "box2".
// Callers choose the index so that the names within one object differ.
Json ThingBuilder::part_object(const Json& part, int index, const std::string& where) {
  if (!part.is_object()) throw GenError(where + ": a part must be an object {\"at\", \"size\", \"color\"}");
  const std::string w = where + ", part " + std::to_string(index);
  const std::string mesh = string_or(part, "mesh", "box", w);
  Json o = {{"name", string_or(part, "name", mesh + std::to_string(index), w)}};
  if (auto at = part.find("at"); at != part.end()) o["position"] = vec(read_vec3(*at, w + ", \"at\""));
  if (auto r = part.find("rot"); r != part.end()) o["rotation"] = vec(read_vec3(*r, w + ", \"rot\""));
  auto size = part.find("size");
  if (size == part.end()) throw GenError(w + ": needs \"size\": [w, h, d]");
  // A part's size is its extent in metres; the engine's cylinder and capsule are 2 units tall.
  glm::vec3 scale = read_vec3(*size, w + ", \"size\"");
  // Size [0.4, 1, 0.4] therefore becomes scale [0.4, 0.5, 0.4]; the other meshes take the size
  // unchanged.
  if (mesh == "cylinder" || mesh == "capsule") scale.y *= 0.5f;
  o["scale"] = vec(scale);
  auto color = part.find("color");
  if (color == part.end()) throw GenError(w + ": needs \"color\"");
  o["components"] = Json::array({mesh_visual(mesh, read_color(*color, w + ", \"color\""))});
  // Runs after the required keys have been read, so a misspelt "size" or "color" is reported as
  // missing and not as an unknown key.
  for (auto it = part.begin(); it != part.end(); ++it)
    if (it.key() != "mesh" && it.key() != "name" && it.key() != "at" && it.key() != "rot" && it.key() != "size" &&
        it.key() != "color")
      throw GenError(w + ": unknown key \"" + it.key() + "\" (parts take mesh, name, at, rot, size, color)");
  return o;
}

// `where` is used only when the prop is unknown. Faults inside the prop's definition name the prop
// instead, because that is where they must be mended. Indexes start at 0 for each call.
Json ThingBuilder::prop_parts(const std::string& prop, const std::string& where) const {
  auto p = props_.find(prop);
  if (p == props_.end()) throw GenError(where + ": no prop \"" + prop + "\" in the catalogue (authoring/props)");
  auto parts = p->find("parts");
  if (parts == p->end() || !parts->is_array()) throw GenError("prop \"" + prop + "\": needs \"parts\": [...]");
  Json out = Json::array();
  int i = 0;
  for (const Json& part : *parts) out.push_back(part_object(part, i++, "prop \"" + prop + "\""));
  return out;
}

// Measures the box around the prop's parts from their "at" and "size". A prop that is not in the
// catalogue does not throw here: the thing's "box" is tried next, then the result is 0. Only the
// extent is returned, so an off-centre prop loses its offset.
glm::vec2 ThingBuilder::footprint(const Json& thing) const {
  // The bounds start inside out, so the first part replaces both.
  glm::vec3 lo(1e9f), hi(-1e9f);
  if (auto p = thing.find("prop"); p != thing.end() && props_.contains(p->get<std::string>())) {
    for (const Json& part : props_[p->get<std::string>()]["parts"]) {
      const glm::vec3 c = part.contains("at") ? read_vec3(part["at"], "prop") : glm::vec3(0.0f);
      const glm::vec3 s = read_vec3(part["size"], "prop");
      lo = glm::min(lo, c - s * 0.5f);
      hi = glm::max(hi, c + s * 0.5f);
    }
  } else if (auto b = thing.find("box"); b != thing.end()) {
    const glm::vec3 s = read_vec3(*b, "box");
    lo = -s * 0.5f;
    hi = s * 0.5f;
  } else {
    return glm::vec2(0.0f);
  }
  glm::vec3 scale(1.0f);
  if (thing.contains("scale")) scale = read_vec3(thing["scale"], "scale");
  glm::vec2 half((hi.x - lo.x) * 0.5f * scale.x, (hi.z - lo.z) * 0.5f * scale.z);
  // The yaw is taken to the nearest quarter turn, not rotated exactly. Yaw 90 gives 135 and swaps;
  // 180 gives 225, which wraps to 45 and does not; 270 wraps to 135 and swaps. The change comes at
  // 45 degrees. The sign does not matter, as a turn either way swaps the same sides.
  const float yaw = std::fmod(std::abs(thing.value("yaw", 0.0f)) + 45.0f, 180.0f);
  if (yaw >= 90.0f) std::swap(half.x, half.y);  // a quarter turn swaps the sides
  return half;
}

// Only y depends on the room: "at" [-12, 0.9, -3] in a room whose floor is at 3 gives y 3.9, while
// x and z stay as written.
glm::vec3 ThingBuilder::world_at(const Json& thing, const std::string& where) const {
  glm::vec3 at(0.0f);
  if (auto a = thing.find("at"); a != thing.end()) at = read_vec3(*a, where + ", \"at\"");
  if (auto r = thing.find("room"); r != thing.end()) {
    if (!r->is_string()) throw GenError(where + ", \"room\": expected a room's name");
    at.y += floor_top_(r->get<std::string>());
  }
  return at;
}

BuiltThing ThingBuilder::build(const Json& thing, const std::string& where) const {
  BuiltThing out;
  out.object = build_object(thing, where, true, out.siblings);
  return out;
}

// `top` marks a thing that stands in the world: only then may "room" lift it. Objects that must
// stand beside this one go into `siblings`, and the caller has to place them under the same
// parent, or the waypoint paths will not resolve.
Json ThingBuilder::build_object(const Json& thing, const std::string& where_in, bool top,
                                std::vector<Json>& siblings) const {
  if (!thing.is_object()) throw GenError(where_in + ": a thing must be an object with a \"name\"");
  auto name_it = thing.find("name");
  if (name_it == thing.end() || !name_it->is_string() || name_it->get<std::string>().empty())
    throw GenError(where_in + ": a thing needs a \"name\"");
  const std::string name = name_it->get<std::string>();
  // Nested things extend this text with their own names, so a message shows the whole chain of
  // parents.
  const std::string where = where_in + ": \"" + name + "\"";
  for (auto it = thing.begin(); it != thing.end(); ++it)
    if (!thing_keys().contains(it.key())) throw GenError(where + ": unknown key \"" + it.key() + "\"");

  Json o = {{"name", name}};
  for (const char* k : {"template", "id", "tag"})
    if (auto it = thing.find(k); it != thing.end()) {
      if (!it->is_string()) throw GenError(where + ", \"" + k + "\": expected a string");
      o[k] = *it;
    }
  if (auto it = thing.find("active"); it != thing.end()) {
    if (!it->is_boolean()) throw GenError(where + ", \"active\": expected true or false");
    o["active"] = *it;
  }
  const glm::vec3 at = top ? world_at(thing, where)
                           : (thing.contains("at") ? read_vec3(thing["at"], where + ", \"at\"") : glm::vec3(0.0f));
  if (thing.contains("room") && !top) throw GenError(where + ": \"room\" is for top-level things only");
  if (!is_zero(at)) o["position"] = vec(at);

  glm::vec3 rot(0.0f);
  if (auto r = thing.find("rotation"); r != thing.end()) rot = read_vec3(*r, where + ", \"rotation\"");
  // "yaw" replaces only the y angle of "rotation": [10, 0, 0] with yaw 90 becomes [10, 90, 0].
  if (thing.contains("yaw")) rot.y = read_number(thing["yaw"], where + ", \"yaw\"");
  Json camera;
  if (auto c = thing.find("camera"); c != thing.end()) {
    if (!c->is_object()) throw GenError(where + ", \"camera\": expected {\"lookAt\": [x, y, z], ...}");
    // "lookAt" is a point in the same space as `at`, after any lift to the floor, and it overrides
    // both "rotation" and "yaw". From (0, 2, 0) to (0, 0, 2) the direction is (0, -2, 2), which
    // gives pitch 45.
    if (auto l = c->find("lookAt"); l != c->end()) rot = look_rotation(read_vec3(*l, where + ", \"lookAt\"") - at);
    camera = {{"type", "Camera"}};
    if (auto e = c->find("enabled"); e != c->end()) camera["enabled"] = *e;
    camera["viewAngle"] = round4(number_or(*c, "viewAngle", 60.0f, where));
    camera["depth"] = round4(number_or(*c, "depth", 1.0f, where));
  }
  if (!is_zero(rot)) o["rotation"] = vec(rot);
  if (auto s = thing.find("scale"); s != thing.end()) o["scale"] = vec(read_vec3(*s, where + ", \"scale\""));

  Json components = Json::array();
  Json children = Json::array();
  // Controls only the prop's collider; "box", "trigger" and "leaf" still make theirs.
  const bool solid = !thing.contains("solid") || thing["solid"] == true;

  if (auto p = thing.find("prop"); p != thing.end()) {
    if (!p->is_string()) throw GenError(where + ", \"prop\": expected a prop's name");
    const std::string prop = p->get<std::string>();
    for (Json& part : prop_parts(prop, where)) children.push_back(std::move(part));
    // Must come after prop_parts, which throws for an unknown prop; indexing a const Json with a
    // missing key is undefined.
    const Json& def = props_[prop];
    // A placed thing may replace its prop's collider (a shelf holding an item is solid only below it).
    const Json collider = thing.contains("collider") ? thing["collider"] : def.contains("collider") ? def["collider"] : Json("auto");
    // An object gives the box itself, "none" gives no collider, "trigger" gives the automatic box
    // as a trigger volume, and any other value gives it as a solid one.
    if (solid && collider != "none") {
      if (collider.is_object()) {
        components.push_back(box_shape(read_vec3(collider.value("center", Json::array({0, 0, 0})), "prop \"" + prop + "\""),
                                       read_vec3(collider["size"], "prop \"" + prop + "\", collider size"),
                                       collider.value("trigger", false)));
      } else {
        // The automatic box encloses all the parts. Parts spanning y 0 to 1 and y 1 to 1.5 give
        // centre y 0.75 and height 1.5.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const Json& part : def["parts"]) {
          const glm::vec3 c = part.contains("at") ? read_vec3(part["at"], "prop") : glm::vec3(0.0f);
          const glm::vec3 s = read_vec3(part["size"], "prop");
          lo = glm::min(lo, c - s * 0.5f);
          hi = glm::max(hi, c + s * 0.5f);
        }
        components.push_back(box_shape((lo + hi) * 0.5f, hi - lo, collider == "trigger"));
      }
    }
  }
  if (auto parts = thing.find("parts"); parts != thing.end()) {
    if (!parts->is_array()) throw GenError(where + ", \"parts\": expected a list");
    // Numbering goes on after the prop's parts, so default names do not repeat: after three prop
    // parts, the first unnamed box here is "box3".
    int i = static_cast<int>(children.size());
    for (const Json& part : *parts) children.push_back(part_object(part, i++, where));
  }
  const glm::vec3 center = thing.contains("center") ? read_vec3(thing["center"], where + ", \"center\"") : glm::vec3(0.0f);
  for (const char* k : {"box", "trigger"}) {
    auto b = thing.find(k);
    if (b == thing.end()) continue;
    const glm::vec3 size = read_vec3(*b, where + ", \"" + k + "\"");
    // Tests for the key and not for its value, so an explicit "center" of [0, 0, 0] centres the
    // box on the origin, whereas a box 2 high without one gets centre y 1.
    const glm::vec3 c = thing.contains("center") ? center : glm::vec3(0.0f, size.y * 0.5f, 0.0f);
    components.push_back(box_shape(c, size, std::string(k) == "trigger"));
  }
  if (!camera.is_null()) components.push_back(camera);

  if (auto l = thing.find("leaf"); l != thing.end()) {
    const std::string lw = where + ", \"leaf\"";
    const glm::vec3 size = read_vec3(l->value("size", Json::array({0.9, 2.05, 0.05})), lw + ", \"size\"");
    const glm::vec4 color = read_color(l->value("color", Json("#8a5a3a")), lw + ", \"color\"");
    // The thing's origin is the hinge edge at floor level. The leaf reaches towards +x, or -x when
    // mirrored; the default size puts the middle at (0.45, 1.025, 0).
    const float side = l->value("mirror", false) ? -1.0f : 1.0f;
    const glm::vec3 mid(side * size.x * 0.5f, size.y * 0.5f, 0.0f);
    Json panel = {{"name", "Panel"}, {"position", vec(mid)}, {"scale", vec(size)},
                  {"components", Json::array({mesh_visual("box", color)})}};
    // With a "rayTag" the collider sits on the tagged panel, whose scale already holds the size,
    // hence a unit box. Without one it goes on the thing itself, at full size and offset to the
    // middle.
    if (auto rt = l->find("rayTag"); rt != l->end()) {
      panel["name"] = "Leaf";
      panel["tag"] = *rt;
      panel["components"].push_back(box_shape(glm::vec3(0.0f), glm::vec3(1.0f), false));
    } else {
      components.push_back(box_shape(mid, size, false));
    }
    children.push_back(panel);
    // The knob sits 0.1 in from the free edge and is 0.08 thicker than the leaf, so it shows 0.04
    // on both faces.
    children.push_back({{"name", "Knob"},
                        {"position", vec(glm::vec3(side * (size.x - 0.1f), 1.0f, 0.0f))},
                        {"scale", vec(glm::vec3(0.07f, 0.07f, size.z + 0.08f))},
                        {"components", Json::array({mesh_visual("sphere", glm::vec4(0.85f, 0.75f, 0.35f, 1.0f))})}});
  }

  if (auto p = thing.find("path"); p != thing.end()) {
    if (!p->is_array() || p->empty()) throw GenError(where + ", \"path\": expected a list of points");
    Json path = {{"name", name + "Path"}, {"children", Json::array()}};
    Json refs = Json::array();
    int i = 1;
    for (const Json& pt : *p) {
      const std::string pw = where + ", \"path\" point " + std::to_string(i);
      glm::vec3 w;
      // A two-number point is x and z at the thing's own height, already lifted to its floor. A
      // three-number point is taken as written, without the lift.
      if (pt.is_array() && pt.size() == 2) {
        const glm::vec2 xz = read_vec2(pt, pw);
        w = glm::vec3(xz.x, at.y, xz.y);
      } else {
        w = read_vec3(pt, pw);
      }
      const std::string wp = "W" + std::to_string(i++);
      path["children"].push_back({{"name", wp}, {"position", vec(w)}});
      // The reference climbs to the parent and down into the sibling, so these names must match
      // the ones given to the path and its points.
      refs.push_back("../" + name + "Path/" + wp);
    }
    Json follower = {{"type", "PathFollower"}, {"waypoints", refs}};
    follower["speed"] = round4(number_or(thing, "speed", 1.2f, where));
    if (thing.contains("loop")) follower["loop"] = thing["loop"];
    if (thing.contains("startOnEnable")) follower["startOnEnable"] = thing["startOnEnable"];
    components.push_back(follower);
    siblings.push_back(path);
  }

  if (guide_mark(thing, where)) children.push_back({{"name", "Dir"}, {"tag", "Dir"}, {"position", vec(glm::vec3(0, 1, 0))}});

  if (auto c = thing.find("components"); c != thing.end()) {
    if (!c->is_array()) throw GenError(where + ", \"components\": expected a list of scene components");
    for (const Json& comp : *c) components.push_back(comp);
  }
  if (auto c = thing.find("children"); c != thing.end()) {
    if (!c->is_array()) throw GenError(where + ", \"children\": expected a list of things");
    for (const Json& child : *c) {
      // A nested thing's waypoints become children of this object, next to the child, which keeps
      // its "../" references valid.
      std::vector<Json> child_siblings;
      children.push_back(build_object(child, where, false, child_siblings));
      for (Json& s : child_siblings) children.push_back(std::move(s));
    }
  }
  if (!components.empty()) o["components"] = std::move(components);
  if (!children.empty()) o["children"] = std::move(children);
  return o;
}

}  // namespace housegen
