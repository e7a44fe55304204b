// HouseBuilder's walkable graph (declared in HouseBuilder.h): kept apart from the geometry.
#include <cmath>
#include <set>
#include <tuple>

#include "GenError.h"
#include "HouseBuilder.h"

namespace housegen {

namespace {
// Example: a door in a wall at coordinate 4.0 gets its two points at 3.2 and 4.8.
constexpr float kDoorStep = 0.8f;  // how far from the wall a doorway's point stands
}

// The first pass tries indoor rooms on the given floor, the second outdoor areas whatever the
// floor, so a room wins where the two overlap. The bounds are strict: a point exactly on an edge
// is in no room. Returns a pointer into rooms_, or null when nothing contains the point.
const Room* HouseBuilder::room_at(int floor, float x, float z) const {
  for (int pass = 0; pass < 2; ++pass)
    for (const Room& r : rooms_)
      if (r.outdoor == (pass == 1) && (r.outdoor || r.floor == floor) && x > r.rect[0] && x < r.rect[2] &&
          z > r.rect[1] && z < r.rect[3])
        return &r;
  return nullptr;
}

// Needs a non-null door and a valid floor index, as neither is checked here.
std::string HouseBuilder::door_path(const Opening& o) const {
  return "House/" + floors_[static_cast<std::size_t>(o.floor)].name + "/Doors/" + o.door->value("name", std::string());
}

// Points are added in order: rooms, doorways, stairs, then the plan's own. Room points carry the
// bare room name and doorway points "room/door", so one namespace serves them all and a repeated
// name throws.
Json HouseBuilder::nav_object() const {
  Json points = Json::array(), links = Json::array();
  std::set<std::string> names;
  auto point = [&](const std::string& name, const glm::vec3& at, const char* kind) {
    if (!names.insert(name).second) throw GenError("house plan, nav: the point \"" + name + "\" comes twice");
    Json p = {{"name", name}, {"at", vec(at)}};
    if (std::string(kind) != "room") p["kind"] = kind;
    points.push_back(p);
  };
  // The end names are not checked against the points collected so far.
  auto link = [&](const std::string& a, const std::string& b, const std::string& door) {
    Json l = {{"a", a}, {"b", b}};
    if (!door.empty()) l["door"] = door;
    links.push_back(l);
  };
  // A room with "nav" false gets no point of its own. Its doorway points are still made, but stay
  // unlinked to it.
  auto in_graph = [](const Room& r) { return r.source.value("nav", true); };

  for (const Room& r : rooms_) {
    if (!in_graph(r)) continue;
    // This vec2 is a plan position: its y holds world z. A rect of 0, 0, 4, 6 gives (2, 3).
    glm::vec2 at((r.rect[0] + r.rect[2]) * 0.5f, (r.rect[1] + r.rect[3]) * 0.5f);
    if (r.source.contains("navAt")) at = read_vec2(r.source["navAt"], "house plan, room \"" + r.name + "\", navAt");
    point(r.name, {at.x, r.top, at.y}, r.name == "Landing" ? "landing" : "room");
  }
  for (const Opening& o : openings_) {
    if (o.door == nullptr || o.door->contains("line")) continue;  // fence gates: the plan's own nav says
    const std::string name = o.door->value("name", std::string());
    const std::string kind = o.door->value("kind", std::string("swing"));
    const float mid = (o.lo + o.hi) * 0.5f;
    std::string sides[2];
    for (int s = 0; s < 2; ++s) {
      // Side 0 has the lower coordinate. With axis 'x' the wall sits at a fixed x and the gap runs
      // along z; otherwise the two swap.
      const float off = o.coord + (s == 0 ? -kDoorStep : kDoorStep);
      const float x = o.axis == 'x' ? off : mid, z = o.axis == 'x' ? mid : off;
      const Room* r = room_at(o.floor, x, z);
      if (r == nullptr) throw GenError(o.where + ": no room or outdoor area on one side of the door for the walkable graph");
      sides[s] = r->name + "/" + name;
      point(sides[s], {x, r->top, z}, "doorway");
      if (in_graph(*r)) link(r->name, sides[s], "");
    }
    // Only this crossing link names the door. A plain opening has nothing to open, so its link
    // carries no door.
    link(sides[0], sides[1], kind == "opening" ? "" : door_path(o));
  }
  if (auto ss = plan_.find("stairs"); ss != plan_.end())
    for (const Json& s : *ss) {
      if (!s.value("nav", true)) continue;
      const std::string name = s.value("name", std::string("Stairs"));
      const std::string w = "house plan, stairs \"" + name + "\"";
      const auto r = read_rect(s.value("rect", Json()), w);
      const float from = number_or(s, "from", floors_[0].top, w);
      const float to = number_or(s, "to", floors_.size() > 1 ? floors_[1].top : from, w);
      const std::string up = string_or(s, "up", "-z", w);
      const float cx = (r[0] + r[2]) * 0.5f, cz = (r[1] + r[3]) * 0.5f;
      glm::vec3 foot(cx, from, cz), head(cx, to, cz);
      // The foot stands 0.6 before the low end and the head 0.6 past the high end, outside the
      // rect. With "-z" and z from 2 to 6, the foot is at 6.6 and the head at 1.4.
      if (up == "-z") { foot.z = r[3] + 0.6f; head.z = r[1] - 0.6f; }
      if (up == "+z") { foot.z = r[1] - 0.6f; head.z = r[3] + 0.6f; }
      if (up == "-x") { foot.x = r[2] + 0.6f; head.x = r[0] - 0.6f; }
      if (up == "+x") { foot.x = r[0] - 0.6f; head.x = r[2] + 0.6f; }
      point(name + "/foot", foot, "stairs");
      point(name + "/head", head, "stairs");
      link(name + "/foot", name + "/head", "");
      // The last floor whose top is not above the height wins, so floors_ must run upward. With
      // tops 0 and 3, a flight from 0 to 3 gives floors 0 and 1; the 0.01 absorbs rounding.
      int lower = 0, upper = 0;
      for (const Floor& f : floors_) {
        if (f.top <= from + 0.01f) lower = f.index;
        if (f.top <= to + 0.01f) upper = f.index;
      }
      // Each end joins the room it stands in (the pairs are copies: the end says its own name).
      for (const auto& [end, floor, which] : {std::tuple{foot, lower, "/foot"}, std::tuple{head, upper, "/head"}}) {
        const Room* room = room_at(floor, end.x, end.z);
        if (room == nullptr || !in_graph(*room)) throw GenError(w + ": an end of the stairs stands in no room of the graph");
        link(room->name, name + which, "");
      }
    }
  // Read last, so the plan's own links can name the points generated above.
  if (auto extra = plan_.find("nav"); extra != plan_.end()) {
    for (const Json& p : extra->value("points", Json::array()))
      point(p.value("name", std::string()), read_vec3(p.value("at", Json()), "house plan, nav points"),
            p.value("kind", std::string("room")).c_str());
    for (const Json& l : extra->value("links", Json::array()))
      link(l.value("a", std::string()), l.value("b", std::string()), l.value("door", std::string()));
  }
  return {{"name", "Nav"}, {"components", Json::array({{{"type", "NavGraph"}, {"points", points}, {"links", links}}})}};
}

}  // namespace housegen
