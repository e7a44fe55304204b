/*
 * Turns a house plan in JSON into a tree of scene objects made of scaled boxes, and fills a plan
 * picture of the same house along the way. The constructor reads settings, floors, rooms and
 * openings in that order, and each stage relies on the ones before it. Building then works from
 * that stored state: it cuts openings out of the room edges to make walls, cuts holes out of the
 * floor and ceiling slabs, and hands doors and furniture to the thing builder. Rectangles are held
 * as {x0, z0, x1, z1}, and a wall lies on a line of constant x or constant z. A bad plan ends the
 * run with a GenError that says which entry is at fault.
 */
#include "HouseBuilder.h"

#include <algorithm>
#include <cmath>

#include "GenError.h"

namespace housegen {

namespace {

using Interval = std::pair<float, float>;
// Tolerance in metres for deciding that two coordinates lie on the same line. Room edges typed
// separately in the plan must agree to within a millimetre to count as one wall.
constexpr float kEps = 1e-3f;

// [a, b] minus the given intervals, pieces shorter than a centimetre dropped.
std::vector<Interval> subtract(float a, float b, std::vector<Interval> cuts) {
  // The sweep below only moves forward, so the cuts must come in order of their start. For 0..5
  // with cuts 3..4 and 1..2, sorting gives the pieces 0..1, 2..3 and 4..5; unsorted, the piece
  // between the cuts would be lost.
  std::sort(cuts.begin(), cuts.end());
  std::vector<Interval> out;
  float at = a;
  for (const Interval& c : cuts) {
    // This passes over cuts outside the range and also those lying wholly inside an earlier,
    // longer cut.
    if (c.second <= at || c.first >= b) continue;
    if (c.first > at + 0.01f) out.emplace_back(at, std::min(c.first, b));
    // Taking the larger end keeps overlapping cuts right: after 1..4, a cut of 2..3 must not pull
    // the position back to 3.
    at = std::max(at, c.second);
  }
  if (b > at + 0.01f) out.emplace_back(at, b);
  return out;
}

using Rect = std::array<float, 4>;

// Returns what is left of r once h is taken out, as at most four rectangles that do not overlap.
// The strips before and after the hole in z take the full width; the side pieces span only z0..z1,
// so corners are not covered twice. {0,0,4,3} minus {1,1,2,2} gives {0,0,4,1}, {0,2,4,3},
// {0,1,1,2} and {2,1,4,2}.
std::vector<Rect> subtract_rect(const Rect& r, const Rect& h) {
  // A hole that merely touches an edge leaves the rectangle whole. One that covers it entirely
  // passes this test and yields an empty list.
  if (h[0] >= r[2] || h[2] <= r[0] || h[1] >= r[3] || h[3] <= r[1]) return {r};
  std::vector<Rect> out;
  const float z0 = std::max(r[1], h[1]), z1 = std::min(r[3], h[3]);
  if (h[1] > r[1]) out.push_back({r[0], r[1], r[2], h[1]});
  if (h[3] < r[3]) out.push_back({r[0], h[3], r[2], r[3]});
  if (h[0] > r[0]) out.push_back({r[0], z0, h[0], z1});
  if (h[2] < r[2]) out.push_back({h[2], z0, r[2], z1});
  return out;
}

// The dimensions go into the object's scale, which is why the collider's own size stays at 1 on
// each axis; putting the size in both places would apply it twice.
Json box(const std::string& name, const glm::vec3& center, const glm::vec3& size, const glm::vec4& color, bool collider) {
  Json comps = Json::array({{{"type", "MeshVisual"}, {"color", vec(color)}}});
  if (collider) comps.push_back({{"type", "BoxShape"}, {"size", Json::array({1, 1, 1})}});
  return {{"name", name}, {"position", vec(center)}, {"scale", vec(size)}, {"components", comps}};
}

// A wall piece on the line x = coord ('x') or z = coord ('z'), from lo to hi along it.
Json wall_piece(const std::string& name, char axis, float coord, float lo, float hi, float y0, float y1, float thick,
                const glm::vec4& color, bool collider) {
  // The thickness is centred on coord, so a caller that wants a wall on one side of a line must
  // shift coord by half the thickness itself.
  const float mid = (lo + hi) * 0.5f, len = hi - lo, h = y1 - y0, y = (y0 + y1) * 0.5f;
  if (axis == 'x') return box(name, {coord, y, mid}, {thick, h, len}, color, collider);
  return box(name, {mid, y, coord}, {len, h, thick}, color, collider);
}

std::string side_name(char axis, int inward) {
  // The side of the room the wall stands on: an inward +1 on the x line is the room's -x side.
  if (axis == 'x') return inward > 0 ? "WallW" : "WallE";
  return inward > 0 ? "WallS" : "WallN";
}

}  // namespace

// The order of the stages matters. Settings come first because door heights default from them,
// floors before rooms because a room's floor number is checked against the list, and rooms before
// openings because an opening finds its wall through room names.
HouseBuilder::HouseBuilder(const Json& plan) : plan_(plan) {
  const std::string where = "house plan";
  if (auto s = plan_.find("settings"); s != plan_.end()) {
    thickness_ = number_or(*s, "wallThickness", thickness_, where + ", settings");
    door_height_ = number_or(*s, "doorHeight", door_height_, where + ", settings");
    if (s->contains("exteriorColor")) exterior_ = read_color((*s)["exteriorColor"], where + ", exteriorColor");
  }
  auto fl = plan_.find("floors");
  if (fl == plan_.end() || !fl->is_array() || fl->empty())
    throw GenError(where + ": needs \"floors\": [{\"name\", \"top\", \"ceiling\"}, ...] from the ground up");
  for (const Json& f : *fl) {
    Floor floor;
    // A floor's index is its position in the list. The build takes the entry before it as the
    // storey below and the one after it as the storey above, so the list must run from the ground
    // up.
    floor.index = static_cast<int>(floors_.size());
    floor.name = string_or(f, "name", "Floor" + std::to_string(floor.index), where);
    floor.top = number_or(f, "top", 0.0f, where + ", floor " + floor.name);
    floor.ceiling = number_or(f, "ceiling", floor.top + 3.0f, where + ", floor " + floor.name);
    floors_.push_back(floor);
  }
  // Runs for indoor rooms and then outdoor areas, so rooms_ holds all indoor rooms first. Both
  // kinds share one set of names.
  auto add_rooms = [&](const char* key, bool outdoor) {
    auto list = plan_.find(key);
    if (list == plan_.end()) return;
    for (const Json& r : *list) {
      Room room;
      room.name = string_or(r, "name", "", where);
      if (room.name.empty()) throw GenError(where + ": every room needs a \"name\"");
      const std::string w = where + ", room \"" + room.name + "\"";
      // Names are the key by which openings and furniture find their room, so a repeated name
      // would silently send both to the first match.
      for (const Room& other : rooms_)
        if (other.name == room.name) throw GenError(w + ": the name is used twice");
      room.rect = read_rect(r.value("rect", Json()), w + ", \"rect\"");
      room.floor = static_cast<int>(number_or(r, "floor", 0.0f, w));
      if (room.floor < 0 || room.floor >= static_cast<int>(floors_.size()))
        throw GenError(w + ": \"floor\" " + std::to_string(room.floor) + " is not one of the plan's floors");
      room.outdoor = outdoor;
      // An indoor room takes its height from its floor. An outdoor area may set its own and
      // otherwise lies level with the first floor's top, whatever its floor number.
      room.top = outdoor ? number_or(r, "top", floors_[0].top, w) : floors_[static_cast<std::size_t>(room.floor)].top;
      room.source = r;
      rooms_.push_back(room);
    }
  };
  add_rooms("rooms", false);
  add_rooms("outdoors", true);
  for (const char* key : {"doors", "windows"}) {
    auto list = plan_.find(key);
    if (list == plan_.end()) continue;
    int i = 0;
    for (const Json& d : *list) {
      const std::string w = where + ", " + key + "[" + std::to_string(i++) + "] " + d.value("name", std::string());
      // The resolved opening keeps a pointer to its entry inside plan_. So plan_ must not be
      // changed after this, and a copied builder's openings would still point into the plan of the
      // one it was copied from.
      openings_.push_back(resolve(d, std::string(key) == "doors", w));
    }
  }
}

// Returns a reference into rooms_, which stays valid because the list is complete before the first
// opening is resolved and is not changed afterwards.
const Room& HouseBuilder::room(const std::string& name, const std::string& where) const {
  for (const Room& r : rooms_)
    if (r.name == name) return r;
  // The message lists the known names, so a misspelt room can be put right without opening the
  // plan.
  std::string known;
  for (const Room& r : rooms_) known += (known.empty() ? "" : ", ") + r.name;
  throw GenError(where + ": no room \"" + name + "\" in the plan; rooms: " + known);
}

float HouseBuilder::floor_top(const std::string& name) const { return room(name, "\"room\"").top; }

// Reduces the three ways of placing an opening to one form: a line, plus a range lo..hi along it.
// The local lo and hi first hold the stretch of wall available, and the opening's own range is
// then checked against them. An entry placed by "line" belongs to no room and keeps floor 0.
HouseBuilder::Opening HouseBuilder::resolve(const Json& d, bool is_door, const std::string& where) const {
  Opening o;
  o.where = where;
  (is_door ? o.door : o.window) = &d;
  float lo = 0.0f, hi = 0.0f;
  if (auto b = d.find("between"); b != d.end()) {
    if (!b->is_array() || b->size() != 2 || !(*b)[0].is_string() || !(*b)[1].is_string())
      throw GenError(where + ": \"between\" takes two room names");
    const Room& a = room((*b)[0].get<std::string>(), where);
    const Room& c = room((*b)[1].get<std::string>(), where);
    if (a.floor != c.floor) throw GenError(where + ": " + a.name + " and " + c.name + " are on different floors");
    o.floor = a.floor;
    // Besides answering, this sets lo and hi to the stretch both rooms share, which must be longer
    // than 10 cm. Rooms spanning 0..4 and 2..6 share 2..4. Rooms that meet only at a corner fail
    // here.
    auto overlap = [&](float a0, float a1, float c0, float c1) {
      lo = std::max(a0, c0);
      hi = std::min(a1, c1);
      return hi > lo + 0.1f;
    };
    // Either room may be named first, so both pairs of facing edges are tried. A failed try can
    // leave values in lo and hi, but the z test overwrites them before they are used, or the
    // branch throws.
    if ((std::abs(a.rect[2] - c.rect[0]) < kEps || std::abs(a.rect[0] - c.rect[2]) < kEps) &&
        overlap(a.rect[1], a.rect[3], c.rect[1], c.rect[3])) {
      o.axis = 'x';
      o.coord = std::abs(a.rect[2] - c.rect[0]) < kEps ? a.rect[2] : a.rect[0];
    } else if ((std::abs(a.rect[3] - c.rect[1]) < kEps || std::abs(a.rect[1] - c.rect[3]) < kEps) &&
               overlap(a.rect[0], a.rect[2], c.rect[0], c.rect[2])) {
      o.axis = 'z';
      o.coord = std::abs(a.rect[3] - c.rect[1]) < kEps ? a.rect[3] : a.rect[1];
    } else {
      throw GenError(where + ": " + a.name + " and " + c.name + " share no wall");
    }
  } else if (auto r = d.find("room"); r != d.end()) {
    const Room& a = room(r->get<std::string>(), where);
    o.floor = a.floor;
    const std::string side = string_or(d, "side", "", where);
    if (side == "-x" || side == "+x") {
      o.axis = 'x';
      // The whole edge of the named room is available here, even where several rooms lie along its
      // other side.
      o.coord = side == "-x" ? a.rect[0] : a.rect[2];
      lo = a.rect[1];
      hi = a.rect[3];
    } else if (side == "-z" || side == "+z") {
      o.axis = 'z';
      o.coord = side == "-z" ? a.rect[1] : a.rect[3];
      lo = a.rect[0];
      hi = a.rect[2];
    } else {
      throw GenError(where + ": \"side\" must be \"-x\", \"+x\", \"-z\" or \"+z\"");
    }
  } else if (auto l = d.find("line"); l != d.end()) {
    // A gap in a fence: {"line": "z", "coord": 13.5} with "at" and "width".
    o.axis = l->get<std::string>() == "x" ? 'x' : 'z';
    o.coord = number_or(d, "coord", 0.0f, where);
    // A fence line has no known ends at this point, so the range is wide enough for the bounds
    // check below to pass any ordinary position. Its middle is 0, which is where a gap without
    // "at" lands.
    lo = -1e6f;
    hi = 1e6f;
  } else {
    throw GenError(where + ": say where it is: \"between\": [room, room], or \"room\" with \"side\"");
  }
  const std::string kind = string_or(d, "kind", is_door ? "swing" : "window", where);
  const float width = number_or(d, "width", kind == "double" ? 1.6f : (kind == "gate" ? 2.4f : (is_door ? 0.9f : 1.4f)), where);
  // "at" is a plan coordinate along the wall, not a distance from its corner. On a wall from 2 to
  // 6, a 0.9 door without "at" is centred on 4 and spans 3.55..4.45.
  const float center = number_or(d, "at", (lo + hi) * 0.5f, where);
  o.lo = center - width * 0.5f;
  o.hi = center + width * 0.5f;
  // The tolerance lets an opening fill its wall exactly despite rounding.
  if (o.lo < lo - kEps || o.hi > hi + kEps)
    throw GenError(where + ": the opening " + std::to_string(o.lo) + ".." + std::to_string(o.hi) +
                   " runs past the wall " + std::to_string(lo) + ".." + std::to_string(hi));
  o.bottom = is_door ? 0.0f : number_or(d, "sill", 0.9f, where);
  // Both edges are measured up from the floor. For a window, "height" is thus the level of its
  // upper edge, not the size of the glass, and "top" wins if both are given.
  o.top = number_or(d, "height", is_door ? door_height_ : 2.2f, where);
  if (!is_door) o.top = number_or(d, "top", o.top, where);
  return o;
}

// Makes the frame object at the middle of the gap, with the leaves as its children, and also
// records the door in the plan picture. It therefore has to be called once per door in a build, or
// the picture gets the door twice.
Json HouseBuilder::door_object(const Opening& o, const ThingBuilder& things, PlanModel& plan) const {
  const Json& d = *o.door;
  const std::string kind = string_or(d, "kind", "swing", o.where);
  const std::string name = string_or(d, "name", "", o.where);
  if (name.empty()) throw GenError(o.where + ": every door needs a \"name\"");
  // A gate in a fence line has no room to take a height from, so it has its own "y", which
  // defaults to the first floor's top.
  const float floor_y = d.contains("line") ? number_or(d, "y", floors_[0].top, o.where)
                                            : floors_[static_cast<std::size_t>(o.floor)].top;
  const float width = o.hi - o.lo, height = o.top - o.bottom;
  const float center = (o.lo + o.hi) * 0.5f;
  const bool flip = d.value("flip", false);
  // The frame's +X runs along the wall; leaves open towards its +Z.
  float yaw = o.axis == 'z' ? 0.0f : -90.0f;
  // Half a turn makes the leaves open to the other side of the wall. It also swaps the frame's
  // ends, so a leaf hung on the left moves to the opposite end of the gap.
  if (flip) yaw += 180.0f;
  // The origin is at floor level in the middle of the gap. Leaf positions are relative to it,
  // running from -width/2 to +width/2.
  glm::vec3 pos = o.axis == 'z' ? glm::vec3(center, floor_y, o.coord) : glm::vec3(o.coord, floor_y, center);
  Json frame = {{"name", name}, {"position", vec(pos)}};
  if (yaw != 0.0f) frame["rotation"] = vec(glm::vec3(0.0f, yaw, 0.0f));
  const std::string color = string_or(d, "color", kind == "gate" ? "#3c3c3c" : "#8a5a3a", o.where);
  const float t = kind == "gate" ? 0.04f : 0.05f;

  // Describes a leaf as an ordinary thing with a template and lets the thing builder make it. x is
  // where the leaf hangs, and w is the width it has to fill. It is made 2 cm smaller than that
  // both ways: a 0.9 by 2.1 gap gets a leaf of 0.88 by 2.08.
  auto leaf = [&](const std::string& leaf_name, const std::string& tag, float x, float w, bool mirror,
                  const std::string& templ, const Json& ray_tag) {
    Json l = {{"name", leaf_name}, {"at", Json::array({x, 0, 0})}, {"template", templ},
              {"leaf", {{"size", Json::array({w - 0.02f, height - 0.02f, t})}, {"color", color}, {"mirror", mirror}}}};
    if (!tag.empty()) l["tag"] = tag;
    if (!ray_tag.is_null()) l["leaf"]["rayTag"] = ray_tag;
    return things.build(l, o.where).object;
  };
  std::string shown_tag;
  Json kids = Json::array();
  if (kind == "opening") {
    // a gap only
  } else if (kind == "swing" || kind == "switch") {
    const std::string tag = string_or(d, "tag", "", o.where);
    const Json ray = kind == "switch" && d.contains("rayTag") ? d["rayTag"] : Json();
    // A leaf hung on the frame's +X end opens the other way round, so it can fold away from what
    // the doorway should show.
    const std::string hinge = string_or(d, "hinge", "left", o.where);
    // A switch door has no mirrored template here, so "right" is refused for it rather than
    // ignored.
    if (hinge != "left" && (hinge != "right" || kind != "swing"))
      throw GenError(o.where + ": \"hinge\" is \"left\" or, on a swing door, \"right\"; not \"" + hinge + "\"");
    const bool right = hinge == "right";
    kids.push_back(leaf("Hinge", tag, (right ? 0.5f : -0.5f) * width, width, right,
                        kind == "switch" ? "SwitchDoor" : (right ? "SwingDoorMirror" : "SwingDoor"), ray));
    // The plan picture shows the ray tag in place of the door's tag where a switch door has one.
    shown_tag = ray.is_string() ? ray.get<std::string>() : tag;
  } else if (kind == "double" || kind == "gate") {
    auto leaves = d.find("leaves");
    if (leaves == d.end() || !leaves->is_array() || leaves->size() != 2)
      throw GenError(o.where + ": a " + kind + " needs \"leaves\": [{\"name\", \"tag\"}, {\"name\", \"tag\"}] (left, right)");
    // The order in the list decides the side: the first leaf is the left one, at the frame's -X
    // end.
    const std::string lt = (*leaves)[0].value("tag", std::string()), rt = (*leaves)[1].value("tag", std::string());
    // Each leaf hangs at an outer end and covers half the gap, so they meet in the middle. A 1.6
    // gap has leaves hung at -0.8 and +0.8, each filling 0.8.
    kids.push_back(leaf((*leaves)[0].value("name", std::string("Left")), lt, -width * 0.5f, width * 0.5f, false,
                        kind == "gate" ? "GateLeafLeft" : "SwingDoor", Json()));
    kids.push_back(leaf((*leaves)[1].value("name", std::string("Right")), rt, width * 0.5f, width * 0.5f, true,
                        kind == "gate" ? "GateLeafRight" : "SwingDoorMirror", Json()));
    shown_tag = lt + " / " + rt;
  } else {
    // The kind is first checked here; resolving the opening accepts any text and merely picks a
    // default width from it.
    throw GenError(o.where + ": unknown door \"kind\" \"" + kind + "\" (opening, swing, switch, double, gate)");
  }
  if (auto extra = d.find("children"); extra != d.end())
    for (const Json& c : *extra) kids.push_back(things.build(c, o.where).object);
  // A plain gap without extra children gets no "children" key, but it still yields a named frame
  // and an entry in the plan picture.
  if (!kids.empty()) frame["children"] = kids;

  PlanDoor pd;
  pd.name = name;
  pd.tag = shown_tag;
  pd.floor = o.floor;
  pd.kind = kind;
  // The ends are stored as (x, z) with the lower coordinate first. "flip" does not change them.
  pd.a = o.axis == 'z' ? glm::vec2(o.lo, o.coord) : glm::vec2(o.coord, o.lo);
  pd.b = o.axis == 'z' ? glm::vec2(o.hi, o.coord) : glm::vec2(o.coord, o.hi);
  plan.doors.push_back(pd);
  return frame;
}

// Assembles the tree in stages: furniture is built first and sorted by room, then come the floors,
// the outdoors, the stairs, and last the furniture without a room. The plan picture is only
// appended to, so it should arrive empty; a second build into the same one would double its
// entries.
Json HouseBuilder::build(const ThingBuilder& things, PlanModel& plan) const {
  for (const Floor& f : floors_) plan.floor_tops.push_back(f.top);
  const float half = thickness_ * 0.5f;
  // Furniture footprints learn their floor from their room.
  struct FloorOf {
    const HouseBuilder& h;
    int operator()(const Json& t) const { return t.contains("room") ? h.room(t["room"].get<std::string>(), "furniture").floor : 0; }
  } floor_of_thing{*this};
  const std::size_t floor_count = floors_.size();

  // Holes are filed under the floor whose slab they cut. The same rectangles also cut the ceiling
  // of the storey below, so a stairwell is given just once.
  std::vector<std::vector<Rect>> holes(floor_count);
  if (auto hs = plan_.find("holes"); hs != plan_.end())
    for (const Json& h : *hs) {
      // The default is the second floor, so in a plan with one floor a hole must name its floor or
      // it is refused.
      const int f = static_cast<int>(number_or(h, "floor", 1.0f, "house plan, holes"));
      if (f < 0 || f >= static_cast<int>(floor_count)) throw GenError("house plan, holes: \"floor\" is not one of the plan's floors");
      holes[static_cast<std::size_t>(f)].push_back(read_rect(h.value("rect", Json()), "house plan, holes"));
    }
  // Each hole is taken from all the pieces left by the holes before it, so holes may overlap or
  // span several rooms.
  auto minus_holes = [&](const Rect& r, const std::vector<Rect>& hs) {
    std::vector<Rect> pieces{r};
    for (const Rect& h : hs) {
      std::vector<Rect> next;
      for (const Rect& p : pieces)
        for (const Rect& q : subtract_rect(p, h)) next.push_back(q);
      pieces = std::move(next);
    }
    return pieces;
  };

  // Furniture by room, in source order.
  std::map<std::string, std::vector<Json>> furniture;
  std::vector<Json> loose;
  if (auto fs = plan_.find("furniture"); fs != plan_.end()) {
    int i = 0;
    for (const Json& t : *fs) {
      const std::string w = "house furniture[" + std::to_string(i++) + "]";
      BuiltThing b = things.build(t, w);
      // A thing without a positive footprint width is left out of the plan picture but is still
      // built into the scene.
      if (auto foot = things.footprint(t); foot.x > 0.0f) {
        const glm::vec3 at = things.world_at(t, w);
        plan.furniture.push_back({t.value("name", std::string()), floor_of_thing(t), {at.x, at.z}, foot});
      }
      auto& into = t.contains("room") ? furniture[room(t["room"].get<std::string>(), w).name] : loose;
      into.push_back(std::move(b.object));
      // Siblings are objects that come with the thing but are not its children, so they join the
      // same room list right after it.
      for (Json& s : b.siblings) into.push_back(std::move(s));
    }
  }

  Json house = {{"name", "House"}, {"children", Json::array()}};
  for (const Floor& floor : floors_) {
    const std::size_t fi = static_cast<std::size_t>(floor.index);
    Json floor_obj = {{"name", floor.name}, {"children", Json::array()}};
    Json outside = {{"name", "Exterior"}, {"children", Json::array()}};
    // The outside faces of successive storeys must meet without a gap, so an upper one starts at
    // the ceiling below, not at its own floor. With floors at 0 and 3.2 and ceilings at 3.0 and
    // 6.0, they span -0.85..3.0 and 3.0..6.45. The ground storey reaches below its floor, and the
    // top one rises past its ceiling.
    const float ext_bottom = fi == 0 ? floor.top - 0.85f : floors_[fi - 1].ceiling;
    const float ext_top = floor.ceiling + (fi + 1 == floor_count ? 0.45f : 0.0f);
    for (const Room& r : rooms_) {
      if (r.outdoor || r.floor != floor.index) continue;
      const std::string w = "house plan, room \"" + r.name + "\"";
      const glm::vec4 floor_color = read_color(r.source.value("floorColor", Json("#a08468")), w + ", floorColor");
      const glm::vec4 wall_color = read_color(r.source.value("wallColor", Json("#e6dccb")), w + ", wallColor");
      const glm::vec4 ceiling_color = read_color(r.source.value("ceilingColor", Json("#f4f1ea")), w + ", ceilingColor");
      plan.rooms.push_back({r.name, r.floor, r.rect, floor_color, false});
      // A room may have its own ceiling height. This also changes how high its outside wall goes.
      const float ceiling = number_or(r.source, "ceiling", floor.ceiling, w);
      Json room_obj = {{"name", r.name}, {"children", Json::array()}};
      Json& kids = room_obj["children"];
      // The slab hangs below floor.top, so its upper face is exactly the walking surface. Its
      // collider is what stops a character from falling through.
      for (const Rect& p : minus_holes(r.rect, holes[fi]))
        kids.push_back(box("Floor", {(p[0] + p[2]) * 0.5f, floor.top - 0.06f, (p[1] + p[3]) * 0.5f},
                           {p[2] - p[0], 0.12f, p[3] - p[1]}, floor_color, true));
      // The ceiling's underside is at the given height. It is cut by the holes of the floor above,
      // and the top storey has none to apply.
      for (const Rect& p : minus_holes(r.rect, fi + 1 < floor_count ? holes[fi + 1] : std::vector<Rect>{}))
        kids.push_back(box("Ceiling", {(p[0] + p[2]) * 0.5f, ceiling + 0.03f, (p[1] + p[3]) * 0.5f},
                           {p[2] - p[0], 0.06f, p[3] - p[1]}, ceiling_color, false));
      struct Edge {
        char axis;
        float coord, lo, hi;
        int inward;
      };
      // Inward is the direction from the edge into the room along the wall's normal: +1 at the low
      // edge, -1 at the high one. The offsets of both wall halves depend on this sign.
      const Edge edges[4] = {{'z', r.rect[1], r.rect[0], r.rect[2], +1},
                             {'z', r.rect[3], r.rect[0], r.rect[2], -1},
                             {'x', r.rect[0], r.rect[1], r.rect[3], +1},
                             {'x', r.rect[2], r.rect[1], r.rect[3], -1}};
      for (const Edge& e : edges) {
        std::vector<const Opening*> ops;
        std::vector<Interval> cuts;
        // Openings are matched by line and range, not by the room they name. Both rooms beside a
        // doorway therefore find it and cut their own half of the wall. Gaps in fences are kept
        // out, even if one lies on the line of a house wall.
        for (const Opening& o : openings_)
          if (o.floor == floor.index && o.axis == e.axis && std::abs(o.coord - e.coord) < kEps && o.hi > e.lo &&
              o.lo < e.hi && (o.door == nullptr || !o.door->contains("line"))) {
            ops.push_back(&o);
            cuts.emplace_back(o.lo, o.hi);
          }
        // Pieces of wall between y0 and y1 over [a, b], with the openings' gaps and their lintels and sills.
        auto emit = [&](Json& into, const std::string& name, float a, float b, float offset, float thick, float y0,
                        float y1, const glm::vec4& color, bool collider) {
          // These are the full-height stretches between openings; the loop after this fills in
          // above and below each opening.
          for (const Interval& p : subtract(a, b, cuts))
            into.push_back(wall_piece(name, e.axis, offset, p.first, p.second, y0, y1, thick, color, collider));
          for (const Opening* o : ops) {
            // An opening can reach past this stretch when a neighbouring room is longer or the
            // outside face is split, so only the shared part gets a lintel or sill wall. For a
            // 0.9..2.2 window in a 0..3 wall, those pieces are 0..0.898 and 2.2..3.
            const float lo = std::max(o->lo, a), hi = std::min(o->hi, b);
            if (hi <= lo + 0.01f) continue;
            // 2 mm short of the opening: under a door that is the ground's own height.
            if (floor.top + o->bottom > y0 + 0.01f)
              into.push_back(wall_piece(name, e.axis, offset, lo, hi, y0, floor.top + o->bottom - 0.002f, thick, color, collider));
            if (floor.top + o->top < y1 - 0.01f)
              into.push_back(wall_piece(name, e.axis, offset, lo, hi, floor.top + o->top, y1, thick, color, collider));
          }
        };
        // The inner half fills the space from the room's line into the room. With a thickness of
        // 0.16 it is 0.08 thick and centred 0.04 inside, and the neighbour's half completes the
        // wall on the other side. The collider is on this half.
        emit(kids, side_name(e.axis, e.inward), e.lo, e.hi, e.coord + static_cast<float>(e.inward) * half * 0.5f, half,
             floor.top, ceiling, wall_color, true);
        // The outside face where no room of this floor is on the other side.
        std::vector<Interval> covered;
        // Collects the stretches of this edge that have a neighbour. The neighbour must face it:
        // if this is our low edge, its high edge has to be on the line.
        for (const Room& o : rooms_) {
          if (o.outdoor || o.floor != floor.index || &o == &r) continue;
          const bool on_line = e.axis == 'x' ? std::abs((e.inward > 0 ? o.rect[2] : o.rect[0]) - e.coord) < kEps
                                             : std::abs((e.inward > 0 ? o.rect[3] : o.rect[1]) - e.coord) < kEps;
          if (!on_line) continue;
          covered.emplace_back(e.axis == 'x' ? o.rect[1] : o.rect[0], e.axis == 'x' ? o.rect[3] : o.rect[2]);
        }
        // What no neighbour covers gets an outside face, perhaps in several strips. At a thickness
        // of 0.16 it spans 0.001 to 0.08 outward from the line. A room with its own ceiling height
        // ends its face 0.1 above that ceiling instead of at the storey's top.
        for (const Interval& u : subtract(e.lo, e.hi, covered))
          // A millimetre off the room's line and past its ends: the outdoor ground ends on those lines,
          // and its side faces must not share a plane with this one's.
          emit(outside["children"], "Outside", u.first - 0.001f, u.second + 0.001f,
               e.coord - static_cast<float>(e.inward) * (half * 0.5f + 0.0005f), half - 0.001f, ext_bottom, ceiling == floor.ceiling ? ext_top : ceiling + 0.1f, exterior_, false);
      }
      // The objects are moved out, which works because names are unique and each room is visited
      // once.
      if (auto f = furniture.find(r.name); f != furniture.end())
        for (Json& t : f->second) kids.push_back(std::move(t));
      floor_obj["children"].push_back(std::move(room_obj));
    }
    floor_obj["children"].push_back(std::move(outside));

    Json windows = {{"name", "Windows"}, {"children", Json::array()}};
    Json doors = {{"name", "Doors"}, {"children", Json::array()}};
    for (const Opening& o : openings_) {
      // Gates in fence lines carry floor 0, so they pass this test on the first floor; they are
      // skipped further down and built with the outdoors.
      if (o.floor != floor.index) continue;
      if (o.window != nullptr) {
        const glm::vec4 glass = read_color(o.window->value("color", Json("#b4d7f0a0")), o.where);
        // The glass is a thin pane on the wall's centre line and has no collider.
        windows["children"].push_back(wall_piece("Glass", o.axis, o.coord, o.lo, o.hi, floor.top + o.bottom,
                                                 floor.top + o.top, 0.03f, glass, false));
        // The sill stands a few millimetres proud of the wall below it, so their tops do not tie.
        windows["children"].push_back(wall_piece("Sill", o.axis, o.coord, o.lo - 0.05f, o.hi + 0.05f,
                                                 floor.top + o.bottom - 0.04f, floor.top + o.bottom + 0.003f, thickness_ + 0.08f,
                                                 glm::vec4(0.95f, 0.95f, 0.93f, 1.0f), false));
      } else if (!o.door->contains("line")) {
        doors["children"].push_back(door_object(o, things, plan));
      }
    }
    // These two groups are added only when they hold something, whereas "Exterior" is added either
    // way.
    if (!windows["children"].empty()) floor_obj["children"].push_back(std::move(windows));
    if (!doors["children"].empty()) floor_obj["children"].push_back(std::move(doors));
    house["children"].push_back(std::move(floor_obj));
  }

  // Outdoors: ground areas, fences with their gaps, and what stands there.
  Json outdoors = {{"name", "Outdoors"}, {"children", Json::array()}};
  // Only rooms on the first floor rest on the ground, so upper rooms do not cut holes in the lawn
  // beneath them.
  std::vector<Rect> indoor_ground;
  for (const Room& r : rooms_)
    if (!r.outdoor && r.floor == 0) indoor_ground.push_back(r.rect);
  for (const Room& r : rooms_) {
    if (!r.outdoor) continue;
    const std::string w = "house plan, outdoor \"" + r.name + "\"";
    const glm::vec4 color = read_color(r.source.value("color", Json("#6f9a4c")), w + ", color");
    plan.rooms.push_back({r.name, 0, r.rect, color, true});
    // The slab extends downwards from the area's top, so changing "depth" does not move the
    // walking surface.
    const float depth = number_or(r.source, "depth", 0.4f, w);
    Json area = {{"name", r.name}, {"children", Json::array()}};
    // Not under the rooms that stand on it (the shed): their floors would tie with it.
    for (const Rect& p : minus_holes(r.rect, indoor_ground))
      area["children"].push_back(box("Ground", {(p[0] + p[2]) * 0.5f, r.top - depth * 0.5f, (p[1] + p[3]) * 0.5f},
                                     {p[2] - p[0], depth, p[3] - p[1]}, color, true));
    if (auto f = furniture.find(r.name); f != furniture.end())
      for (Json& t : f->second) area["children"].push_back(std::move(t));
    outdoors["children"].push_back(std::move(area));
  }
  if (auto fences = plan_.find("fences"); fences != plan_.end()) {
    Json group = {{"name", "Fences"}, {"children", Json::array()}};
    for (const Json& f : *fences) {
      const std::string w = "house plan, fence \"" + f.value("name", std::string()) + "\"";
      const glm::vec2 a = read_vec2(f.value("from", Json()), w + ", from"), b = read_vec2(f.value("to", Json()), w + ", to");
      // The points are (x, z), so equal first coordinates mean a fence along z, on a line of
      // constant x. Slanted fences are refused below, because a wall piece can only follow an
      // axis. If both ends are the same point, no piece is made.
      const char axis = std::abs(a.x - b.x) < kEps ? 'x' : 'z';
      if (axis == 'z' && std::abs(a.y - b.y) >= kEps) throw GenError(w + ": fences run along x or z");
      const float coord = axis == 'x' ? a.x : a.y;
      const float lo = axis == 'x' ? std::min(a.y, b.y) : std::min(a.x, b.x);
      const float hi = axis == 'x' ? std::max(a.y, b.y) : std::max(a.x, b.x);
      const float y = number_or(f, "y", floors_[0].top, w), h = number_or(f, "height", 1.1f, w);
      const float base = number_or(f, "base", 0.3f, w);
      const glm::vec4 color = read_color(f.value("color", Json("#f2efe6")), w + ", color");
      std::vector<Interval> cuts;
      // Only gaps given by "line" cut a fence, and they must lie on its line to within a
      // millimetre. A fence from (0, 13.5) to (10, 13.5) with a 2.4 gap at 4 keeps 0.001..2.8 and
      // 5.2..9.999. The gap runs the full height, with no lintel.
      for (const Opening& o : openings_)
        if (o.door != nullptr && o.door->contains("line") && o.axis == axis && std::abs(o.coord - coord) < kEps &&
            o.hi > lo && o.lo < hi) {
          cuts.emplace_back(o.lo, o.hi);
        }
      // A millimetre short of the line's ends, where the grounds' side faces are.
      for (const Interval& p : subtract(lo + 0.001f, hi - 0.001f, cuts))
        group["children"].push_back(wall_piece(f.value("name", std::string("Fence")), axis, coord, p.first, p.second, y - base,
                                               y + h, number_or(f, "thickness", 0.1f, w), color, true));
    }
    outdoors["children"].push_back(std::move(group));
  }
  // Gates are made from the openings, not from the fences, so one whose line matches no fence is
  // still built.
  Json gates = {{"name", "Gates"}, {"children", Json::array()}};
  for (const Opening& o : openings_)
    if (o.door != nullptr && o.door->contains("line")) gates["children"].push_back(door_object(o, things, plan));
  if (!gates["children"].empty()) outdoors["children"].push_back(std::move(gates));
  house["children"].push_back(std::move(outdoors));

  if (auto ss = plan_.find("stairs"); ss != plan_.end()) {
    Json group = {{"name", "Stairs"}, {"children", Json::array()}};
    for (const Json& s : *ss) {
      const std::string name = s.value("name", std::string("Stairs"));
      const std::string w = "house plan, stairs \"" + name + "\"";
      const Rect r = read_rect(s.value("rect", Json()), w + ", rect");
      const float from = number_or(s, "from", floors_[0].top, w);
      const float to = number_or(s, "to", floor_count > 1 ? floors_[1].top : from + 3.0f, w);
      const std::string up = string_or(s, "up", "-z", w);
      // The default aims at steps about 0.18 high: a climb of 3.2 gives 17.8, rounded to 18 steps
      // of 0.178. A climb of zero or less gives no steps, and the check below refuses it unless
      // "steps" is set.
      const int steps = static_cast<int>(number_or(s, "steps", std::round((to - from) / 0.18f), w));
      // This has to come before the run and rise are worked out, since both divide by the step
      // count.
      if (steps < 1) throw GenError(w + ": \"steps\" must be 1 or more");
      const glm::vec4 color = read_color(s.value("color", Json("#9a6b44")), w + ", color");
      const bool along_z = up == "-z" || up == "+z";
      if (!along_z && up != "-x" && up != "+x") throw GenError(w + ": \"up\" must be \"-x\", \"+x\", \"-z\" or \"+z\"");
      const float length = along_z ? r[3] - r[1] : r[2] - r[0];
      const float run = length / static_cast<float>(steps), rise = (to - from) / static_cast<float>(steps);
      Json flight = {{"name", name}, {"children", Json::array()}};
      for (int i = 1; i <= steps; ++i) {
        const float t0 = static_cast<float>(i - 1) * run, t1 = static_cast<float>(i) * run;
        float a0 = 0, a1 = 0;
        // t0 and t1 are distances from the foot of the flight. For "-z" and "-x" the foot is at
        // the rectangle's high edge, so they are subtracted from it.
        if (up == "-z") { a0 = r[3] - t1; a1 = r[3] - t0; }
        if (up == "+z") { a0 = r[1] + t0; a1 = r[1] + t1; }
        if (up == "-x") { a0 = r[2] - t1; a1 = r[2] - t0; }
        if (up == "+x") { a0 = r[0] + t0; a1 = r[0] + t1; }
        // Each step is a solid block from just below the foot up to its own tread. Counting from 1
        // puts the last tread exactly at "to".
        const float y1 = from + rise * static_cast<float>(i), y0 = from - 0.1f;
        const glm::vec3 c = along_z ? glm::vec3((r[0] + r[2]) * 0.5f, (y0 + y1) * 0.5f, (a0 + a1) * 0.5f)
                                    : glm::vec3((a0 + a1) * 0.5f, (y0 + y1) * 0.5f, (r[1] + r[3]) * 0.5f);
        const glm::vec3 size = along_z ? glm::vec3(r[2] - r[0], y1 - y0, a1 - a0) : glm::vec3(a1 - a0, y1 - y0, r[3] - r[1]);
        // Every other step is slightly darker, so neighbouring steps can be told apart.
        const glm::vec4 shade = i % 2 == 0 ? color : color * glm::vec4(0.92f, 0.92f, 0.92f, 1.0f);
        flight["children"].push_back(box("Step" + std::to_string(i), c, size, shade, true));
      }
      // An unseen ramp through the steps' front edges: the character walks up it at an even
      // height instead of catching on each step, and the steps still show.
      if (s.value("ramp", true)) {
        // The ramp starts one run ahead of the flight and is as long as the flight, so it ends at
        // the front edge of the last step, already at the upper height. After one run it has
        // climbed one rise, which is the first step's front edge.
        const float horizontal = run * static_cast<float>(steps), rise_all = to - from;
        const float slope = std::atan2(rise_all, horizontal), ramp_length = std::hypot(horizontal, rise_all);
        // The yaw turns the ramp's own +Z to point up the flight.
        float yaw = 0.0f;
        glm::vec3 start(0.0f);  // the ramp's foot: one run in front of the first step
        if (up == "-z") { yaw = 180.0f; start = {(r[0] + r[2]) * 0.5f, from, r[3] + run}; }
        if (up == "+z") { yaw = 0.0f; start = {(r[0] + r[2]) * 0.5f, from, r[1] - run}; }
        if (up == "-x") { yaw = -90.0f; start = {r[2] + run, from, (r[1] + r[3]) * 0.5f}; }
        if (up == "+x") { yaw = 90.0f; start = {r[0] - run, from, (r[1] + r[3]) * 0.5f}; }
        // Unit vectors up the slope and square to its surface; together they place the centre
        // below.
        const glm::vec3 along(std::sin(glm::radians(yaw)) * std::cos(slope), std::sin(slope),
                              std::cos(glm::radians(yaw)) * std::cos(slope));
        const glm::vec3 normal(-std::sin(glm::radians(yaw)) * std::sin(slope), std::cos(slope),
                               -std::cos(glm::radians(yaw)) * std::sin(slope));
        const float thick = 0.1f, width = along_z ? r[2] - r[0] : r[3] - r[1];
        // Moving down by half the thickness puts the ramp's upper face, not its middle, on the
        // line through the step edges.
        const glm::vec3 center = start + along * (ramp_length * 0.5f) - normal * (thick * 0.5f);
        // The pitch is negative because a positive turn about X would tip +Z downwards. With a
        // collider and no mesh, the ramp is felt but not seen.
        flight["children"].push_back({{"name", "Ramp"},
                                      {"position", vec(center)},
                                      {"rotation", vec(glm::vec3(-glm::degrees(slope), yaw, 0.0f))},
                                      {"scale", vec(glm::vec3(width, thick, ramp_length))},
                                      {"components", Json::array({{{"type", "BoxShape"}, {"size", Json::array({1, 1, 1})}}})}});
      }
      // The lower floor is passed first, whichever of "from" and "to" is higher.
      plan.stairs.push_back({name, r, up, plan.floor_of(std::min(from, to)), plan.floor_of(std::max(from, to))});
      group["children"].push_back(std::move(flight));
    }
    house["children"].push_back(std::move(group));
  }
  // Things that name no room hang directly under the house, in a group of their own.
  if (!loose.empty()) house["children"].push_back({{"name", "Furniture"}, {"children", loose}});
  return house;
}

}  // namespace housegen
