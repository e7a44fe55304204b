/*
 * Turns the checked level sheets into scene objects and, in the same pass, into the marks the
 * pictures draw. The constructor refuses incomplete sheets, so build and table index them without
 * testing again. build goes through the levels in number order and hands each thing both to the
 * ThingBuilder and, in its source form, to collect_marks, which follows the children with a
 * running position and turn. table answers with references such as "#Level3", which rely on the
 * names build gives its objects. Both maps are held by reference and must outlive the builder.
 */
#include "LevelBuilder.h"

#include <cmath>
#include <set>
#include <utility>

#include "GenError.h"

namespace housegen {

namespace {

bool has_camera(const Json& thing) {
  if (thing.contains("camera")) return true;
  if (auto cs = thing.find("components"); cs != thing.end() && cs->is_array())
    for (const Json& c : *cs)
      if (c.is_object() && c.value("type", std::string()) == "Camera") return true;
  return false;
}

// The first match wins, so the order of the tests is the rule: a path outranks every tag, and a
// tag outranks a camera or a trigger. A "HideObject" with a trigger is therefore a Zone, not a
// CutZone. rfind(..., 0) == 0 tests for a prefix, so "PickWire" counts as an Item.
MarkKind kind_of(const Json& thing) {
  const std::string tag = thing.value("tag", std::string());
  if (thing.contains("path")) return MarkKind::Teacher;
  if (tag == "key" || tag.rfind("Pick", 0) == 0 || tag == "PRing" || tag == "GasButton") return MarkKind::Item;
  if (tag.rfind("Drop", 0) == 0) return MarkKind::Spot;
  if (tag == "HideObject") return MarkKind::Zone;
  if (tag == "throwmobile" || tag == "homeoutpoint") return MarkKind::Finish;
  if (has_camera(thing)) return MarkKind::Camera;
  if (thing.contains("trigger")) return MarkKind::CutZone;
  return MarkKind::Other;
}

// A thing's turn about the vertical, degrees (+ turns right): its "yaw", else its rotation's y.
float yaw_of(const Json& thing) {
  // A "yaw" that is not a number is passed over, and the rotation is tried next.
  if (auto y = thing.find("yaw"); y != thing.end() && y->is_number()) return y->get<float>();
  if (auto r = thing.find("rotation"); r != thing.end() && r->is_array() && r->size() == 3) return (*r)[1].get<float>();
  return 0.0f;
}

// A point given in a frame turned by `yaw` degrees, on the plan's x and z.
glm::vec3 turned(const glm::vec3& v, float yaw) {
  // At yaw 90 the forward vector (0, 0, 1) becomes (1, 0, 0), so a positive turn swings +z towards
  // +x. The height passes through unchanged.
  const float a = glm::radians(yaw), c = std::cos(a), s = std::sin(a);
  return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

// The cut scenes' cameras are all called "Camera" or "Camera2": say which shot each one takes.
std::string camera_label(const std::string& name, const std::string& parent) {
  if (parent == "Opening") return "opening";
  if (parent == "EndCutScene") return "closing shot";
  if (name == "Camera") return "finale";
  if (name == "Camera2") return "finale, second view";
  return name;
}

// `at` is the thing's world position; `frame_yaw` the turn of the frame its own "at" is given in.
void collect_marks(const Json& thing, const glm::vec3& at, float frame_yaw, bool active, const std::string& parent,
                   std::vector<PlanMark>& out) {
  // A thing of kind Other leaves no mark itself, but its children are still visited below.
  const MarkKind kind = kind_of(thing);
  // Activity is carried down the tree: a child under a switched-off parent is marked inactive
  // whatever its own flag says.
  const bool on = active && thing.value("active", true);
  const float yaw = frame_yaw + yaw_of(thing);
  const std::string name = thing.value("name", std::string());
  if (kind != MarkKind::Other) {
    PlanMark m;
    m.kind = kind;
    m.name = kind == MarkKind::Camera ? camera_label(name, parent) : name;
    m.tag = thing.value("tag", std::string());
    m.at = at;
    m.active = on;
    // "box" is read after "trigger", so it decides the footprint when a thing has both. Entries 0
    // and 2 are the x and z extents; the height in entry 1 is not drawn.
    for (const char* k : {"trigger", "box"})
      if (auto s = thing.find(k); s != thing.end()) m.size = {(*s)[0].get<float>(), (*s)[2].get<float>()};
    // Footprints stay aligned to the axes, so the turn is taken to the nearest quarter. Yaw 90
    // gives 135 and swaps x and z; 180 gives 225, which wraps to 45 and does not; 270 wraps to 135
    // and swaps again. The absolute value makes -90 behave like 90.
    if (std::fmod(std::abs(yaw) + 45.0f, 180.0f) >= 90.0f) std::swap(m.size.x, m.size.y);  // a quarter turn
    // Waypoints are copied as written, without the parent's offset or turn. One of two numbers is
    // x and z and takes its height from the thing.
    if (auto p = thing.find("path"); p != thing.end())
      for (const Json& pt : *p)
        m.path.push_back(pt.size() == 2 ? glm::vec3(pt[0].get<float>(), at.y, pt[1].get<float>())
                                        : read_vec3(pt, "path"));
    // A camera faces along its own yaw unless it has a lookAt. That direction is turned by
    // frame_yaw alone, because both of its points are given in the parent's frame. With frame_yaw
    // 90, "at" (0, 1, 0) and lookAt (0, 1, 2), the difference (0, 0, 2) turns into (2, 0, 0), and
    // the facing is (1, 0).
    if (kind == MarkKind::Camera) {
      glm::vec3 dir = turned({0.0f, 0.0f, 1.0f}, yaw);
      if (auto c = thing.find("camera"); c != thing.end() && c->contains("lookAt")) {
        // The builder reads lookAt in the same frame as the camera's own "at".
        const glm::vec3 local_at = thing.contains("at") ? read_vec3(thing["at"], "at") : glm::vec3(0.0f);
        dir = turned(read_vec3((*c)["lookAt"], "lookAt") - local_at, frame_yaw);
      }
      // A camera looking straight up or down has no direction on the plan. It keeps the default
      // facing, since normalizing a zero vector would give NaN.
      if (glm::vec2 f(dir.x, dir.z); glm::length(f) > 1e-4f) m.facing = glm::normalize(f);
    }
    out.push_back(m);
  }
  if (auto c = thing.find("children"); c != thing.end())
    for (const Json& child : *c) {
      // A child's "at" is measured in this thing's turned frame. Under a parent at (5, 0, 0) with
      // yaw 90, a child at (0, 0, 2) stands at (7, 0, 0). The same yaw is passed on as the child's
      // frame_yaw, so turns add up with depth.
      const glm::vec3 local = child.contains("at") ? read_vec3(child["at"], "at") : glm::vec3(0.0f);
      collect_marks(child, at + turned(local, yaw), yaw, on, name, out);
    }
}

std::string ref(const char* prefix, int level) { return std::string("#") + prefix + std::to_string(level); }

}  // namespace

LevelBuilder::LevelBuilder(const std::map<int, Json>& sheets, const std::map<int, std::string>& files)
    : sheets_(sheets), files_(files) {
  // Any other key stops the run, so a misspelt optional key such as "opening" cannot pass for a
  // missing one.
  static const std::set<std::string> keys = {"level", "title", "timeLimit", "dialogue", "note",
                                             "start", "content", "hand",     "opening",  "finale", "comment"};
  for (int n = 1; n <= kLevels; ++n) {
    auto s = sheets_.find(n);
    if (s == sheets_.end()) throw GenError("authoring/levels: no sheet for level " + std::to_string(n));
    const std::string where = files_.at(n);
    for (auto it = s->second.begin(); it != s->second.end(); ++it)
      if (!keys.contains(it.key())) throw GenError(where + ": unknown key \"" + it.key() + "\"");
    const Json& sheet = s->second;
    for (const char* k : {"content", "hand", "opening", "finale"})
      if (sheet.contains(k) && !sheet[k].is_array()) throw GenError(where + ": \"" + k + "\" must be a list");
    if (!sheet.contains("timeLimit") || !sheet["timeLimit"].is_number_integer() || sheet["timeLimit"].get<int>() <= 0)
      throw GenError(where + ": \"timeLimit\" must be a whole number of seconds above 0");
    for (const char* k : {"dialogue", "note"})
      if (!sheet.contains(k) || !sheet[k].is_string()) throw GenError(where + ": needs \"" + k + "\" (a text)");
    if (!sheet.contains("start") || !sheet["start"].is_object() || !sheet["start"].contains("at"))
      throw GenError(where + ": needs \"start\": {\"at\": [x, y, z], \"yaw\": degrees}");
  }
}

Json LevelBuilder::table(const std::string& key, const std::string& where) const {
  Json out = Json::array();
  for (int n = 1; n <= kLevels; ++n) {
    // "start" and "opening" are also sheet keys, but here they give references to the built
    // objects, not the sheets' data. Entry 0 belongs to level 1. An optional key such as "title"
    // works only if all the sheets have it.
    if (key == "root") out.push_back(ref("Level", n));
    else if (key == "start") out.push_back(ref("StartPosition", n));
    else if (key == "opening") out.push_back(ref("OpeningCutScene", n));
    else if (sheets_.at(n).contains(key)) out.push_back(sheets_.at(n)[key]);
    else throw GenError(where + ": \"$levels." + key + "\": level " + std::to_string(n) + "'s sheet has no \"" + key + "\"");
  }
  return out;
}

// Builds every level into shared lists and appends one PlanLevel per level to `plan`; calling it
// twice on the same plan would add the levels twice.
BuiltLevels LevelBuilder::build(const ThingBuilder& things, PlanModel& plan) const {
  BuiltLevels out;
  Json roots = Json::array(), starts = Json::array(), openings = Json::array();
  std::set<std::string> hand_names;
  for (int n = 1; n <= kLevels; ++n) {
    const Json& sheet = sheets_.at(n);
    const std::string where = files_.at(n);
    PlanLevel pl;
    pl.number = n;
    pl.title = sheet.value("title", std::string());

    Json root = {{"name", "Level" + std::to_string(n)}, {"active", false}, {"children", Json::array()}};
    if (auto c = sheet.find("content"); c != sheet.end())
      for (const Json& t : *c) {
        BuiltThing b = things.build(t, where);
        root["children"].push_back(std::move(b.object));
        // Siblings are objects that belong beside the built thing, so they go under the same root,
        // directly after it.
        for (Json& s : b.siblings) root["children"].push_back(std::move(s));
        // The marks come from the source thing, with the position that world_at works out. A
        // top-level thing has no turned frame around it, hence the 0.
        collect_marks(t, things.world_at(t, where), 0.0f, true, "", pl.marks);
      }
    roots.push_back(std::move(root));

    Json start_thing = sheet["start"];
    // The name is set on a copy and replaces any name in the sheet, because table refers to
    // "#StartPosition" plus the number.
    start_thing["name"] = "StartPosition" + std::to_string(n);
    starts.push_back(things.build(start_thing, where + ", start").object);
    PlanMark sm;
    sm.kind = MarkKind::Start;
    sm.name = "start";
    sm.at = things.world_at(start_thing, where);
    sm.size = {0.0f, start_thing.value("yaw", 0.0f)};  // the picture reads the facing from here
    pl.marks.push_back(sm);

    Json opening = {{"name", "OpeningCutScene" + std::to_string(n)}, {"active", false}, {"children", Json::array()}};
    if (auto c = sheet.find("opening"); c != sheet.end())
      for (const Json& t : *c) {
        BuiltThing b = things.build(t, where + ", opening");
        // Passing "Opening" as the parent makes camera_label call this camera "opening" whatever
        // its name is.
        if (has_camera(t)) collect_marks(t, things.world_at(t, where), 0.0f, true, "Opening", pl.marks);
        opening["children"].push_back(std::move(b.object));
        for (Json& s : b.siblings) opening["children"].push_back(std::move(s));
      }
    openings.push_back(std::move(opening));

    if (auto h = sheet.find("hand"); h != sheet.end())
      for (Json t : *h) {
        // The loop works on a copy so that this default can be added; a sheet that gives "active"
        // keeps its own value.
        if (!t.contains("active")) t["active"] = false;
        const std::string name = t.value("name", std::string());
        // The hand things of all levels end up in one list under one object, so a name may be used
        // once across all the sheets. A missing name counts as an empty one, so a second nameless
        // thing is refused too.
        if (!hand_names.insert(name).second) throw GenError(where + ", hand: \"" + name + "\" is in another level's hand too");
        out.hand.push_back(things.build(t, where + ", hand").object);
      }
    plan.levels.push_back(std::move(pl));
  }
  // The level roots come first, in number order, followed by the two holders for the starts and
  // the openings.
  Json children = roots;
  children.push_back({{"name", "Start"}, {"children", starts}});
  children.push_back({{"name", "Opening"}, {"children", openings}});
  out.levels = {{"name", "Levels"}, {"children", children}};
  return out;
}

}  // namespace housegen
