/*
 * Reads a navigation graph from scene data, checks it and searches it for routes. The codecs fill
 * points and links, and a deferred check() then compares the link names with the points and marks
 * the search tables stale. route() picks entry and exit points with candidates(), joins them with
 * path() and turns the result into legs. The edge tables are a cache that the const searches build
 * on first use, so code that changes points or links after a search must call check() before the
 * next one.
 */
#include "platform/nav/NavGraph.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

namespace eng {

namespace {

// The point codec looks a kind up by name in this list, so a new NavKind has to be added here as
// well as in nav_kind_name().
constexpr NavKind kKinds[] = {NavKind::Room, NavKind::Doorway, NavKind::Stairs, NavKind::Landing, NavKind::Spot};

// Height counts four times over when choosing where to join the graph: a point straight above on
// the next storey is much further to walk than one across the room.
float join_distance(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = b - a;
  // A point 3 m straight above scores 12, so one 10 m away on the same floor is preferred.
  return std::sqrt(d.x * d.x + d.z * d.z) + 4.0f * std::fabs(d.y);
}

// Returns an empty string when the keys of `j` are all in `known`, otherwise a message for the
// first stranger with the accepted keys listed. This makes a misspelt optional key an error
// instead of a silent default.
std::string unknown_keys(const nlohmann::json& j, std::initializer_list<const char*> known) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (std::find_if(known.begin(), known.end(), [&](const char* k) { return it.key() == k; }) != known.end()) continue;
    std::string list;
    for (const char* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
    return "unknown key \"" + it.key() + "\" (known: " + list + ")";
  }
  return {};
}

}  // namespace

// The point codec matches "kind" against these words, so changing one changes the scene format.
const char* nav_kind_name(NavKind k) noexcept {
  switch (k) {
    case NavKind::Room: return "room";
    case NavKind::Doorway: return "doorway";
    case NavKind::Stairs: return "stairs";
    case NavKind::Landing: return "landing";
    case NavKind::Spot: return "spot";
  }
  // Reached only by a value outside the enum.
  return "?";
}

// {"name": "Hall", "at": [x, y, z], "kind": "room"}
template <>
struct FieldCodec<NavPoint> {
  static constexpr const char* name = "nav point";
  // Returns an error text, or an empty string on success. After an error `out` may be partly
  // filled.
  static std::string read(NavPoint& out, const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_object()) return "expected {\"name\": ..., \"at\": [x, y, z], \"kind\": ...}";
    if (std::string e = unknown_keys(j, {"name", "at", "kind"}); !e.empty()) return e;
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
      return "name: expected the point's name";
    // Read first so that the later messages can name the point.
    out.name = j["name"].get<std::string>();
    const std::string at = "point \"" + out.name + "\": ";
    if (!j.contains("at")) return at + "at: expected its floor position [x, y, z]";
    if (std::string e = FieldCodec<glm::vec3>::read(out.at, j["at"], ctx); !e.empty()) return at + "at: " + e;
    // Set explicitly, since the key is optional and `out` may hold an earlier value.
    out.kind = NavKind::Room;
    if (j.contains("kind")) {
      const nlohmann::json& k = j["kind"];
      // A kind that is not a string matches nothing and ends in the same message as an unknown
      // word.
      const auto it = std::find_if(std::begin(kKinds), std::end(kKinds),
                                   [&](NavKind n) { return k.is_string() && k.get<std::string>() == nav_kind_name(n); });
      if (it == std::end(kKinds)) return at + "kind: expected room, doorway, stairs, landing or spot";
      out.kind = *it;
    }
    return {};
  }
  static std::string text(const NavPoint& p) {
    return p.name + "@" + FieldCodec<glm::vec3>::text(p.at) + "(" + nav_kind_name(p.kind) + ")";
  }
};

// [{"a": "Hall", "b": "Kitchen/door3", "door": "House/Door3"}, ...]; checked against the points
// once the scene is read, so a typo in a name fails the load.
template <>
struct FieldCodec<NavLinks> {
  static constexpr const char* name = "nav links";
  static std::string read(NavLinks& out, const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_array()) return "expected a list of {\"a\": ..., \"b\": ..., \"door\": ...}";
    out.list.clear();
    out.list.resize(j.size());  // sized first: the door references keep pointers into it
    for (std::size_t i = 0; i < j.size(); ++i) {
      const nlohmann::json& l = j[i];
      const std::string at = "entry " + std::to_string(i) + ": ";
      if (!l.is_object()) return at + "expected {\"a\": ..., \"b\": ..., \"door\": ...}";
      if (std::string e = unknown_keys(l, {"a", "b", "door"}); !e.empty()) return at + e;
      for (const char* end : {"a", "b"})
        if (!l.contains(end) || !l[end].is_string()) return at + end + ": expected a point's name";
      out.list[i].a = l["a"].get<std::string>();
      out.list[i].b = l["b"].get<std::string>();
      if (l.contains("door"))
        if (std::string e = FieldCodec<Ref<SceneObject>>::read(out.list[i].door, l["door"], ctx); !e.empty())
          return at + "door: " + e;
    }
    // check() needs the points as well as the links, and the points may not have been read yet, so
    // it is put off. The callback finds the graph by the address of its links, which works only if
    // `out` is the component's own member and not a temporary. If no component matches, it reports
    // nothing.
    NavLinks* slot = &out;
    ctx.defer_reference(".", [slot](SceneObject& self) -> std::string {
      for (const auto& c : self.components()) {
        auto* g = dynamic_cast<NavGraph*>(c.get());
        if (g == nullptr || &g->links != slot) continue;
        std::string all;
        for (const std::string& p : g->check()) all += (all.empty() ? "" : "; ") + p;
        return all;
      }
      return {};
    });
    return {};
  }
  static std::string text(const NavLinks& v) {
    std::string s = "[";
    for (std::size_t i = 0; i < v.list.size(); ++i) {
      const NavLink& l = v.list[i];
      s += (i > 0 ? ", " : "") + l.a + "-" + l.b;
      if (l.door.is_set()) s += " through " + FieldCodec<Ref<SceneObject>>::text(l.door);
    }
    return s + "]";
  }
};

// A linear search in which the first of several equal names wins.
int NavGraph::find(std::string_view name) const {
  for (std::size_t i = 0; i < points.size(); ++i)
    if (points[i].name == name) return static_cast<int>(i);
  return -1;
}

std::vector<std::string> NavGraph::check() {
  std::vector<std::string> problems;
  // Holds views into the points' own strings, which stay valid because `points` is not changed
  // during the check.
  std::set<std::string_view> names;
  for (const NavPoint& p : points)
    if (!names.insert(p.name).second) problems.push_back("points: \"" + p.name + "\" is listed twice");
  // Index pairs with the smaller one first, so that Hall-Kitchen and Kitchen-Hall count as the
  // same two-way link.
  std::set<std::pair<int, int>> seen;
  for (std::size_t i = 0; i < links.list.size(); ++i) {
    const NavLink& l = links.list[i];
    const std::string at = "links: entry " + std::to_string(i) + ": ";
    const int a = find(l.a);
    const int b = find(l.b);
    if (a < 0) problems.push_back(at + "no point \"" + l.a + "\"");
    if (b < 0) problems.push_back(at + "no point \"" + l.b + "\"");
    if (a < 0 || b < 0) continue;
    if (a == b) problems.push_back(at + "links \"" + l.a + "\" to itself");
    else if (!seen.insert({std::min(a, b), std::max(a, b)}).second)
      problems.push_back(at + "\"" + l.a + "\" and \"" + l.b + "\" are linked twice");
  }
  built_ = false;
  return problems;
}

// Lays the links out as one flat edge array grouped by starting point, in two passes: count the
// edges of each point, then place them. With points 0, 1, 2 and links 0-1 and 1-2 the degrees are
// 1, 2, 1, first_ becomes 0, 1, 3, 4, and point 1 owns edges_[1] and edges_[2]. A usable link
// gives two edges, one in each direction.
void NavGraph::build() const {
  built_ = true;
  const std::size_t n = points.size();
  std::vector<int> degree(n + 1, 0);
  std::vector<std::pair<int, int>> ends;
  ends.reserve(links.list.size());
  for (const NavLink& l : links.list) {
    const int a = find(l.a);
    const int b = find(l.b);
    // Skipped links are kept here too, so that an index in `ends` is also the index in links.list
    // that Edge::link stores.
    ends.emplace_back(a, b);
    if (a < 0 || b < 0 || a == b) continue;  // reported by check(); a graph built in code skips them
    ++degree[static_cast<std::size_t>(a)];
    ++degree[static_cast<std::size_t>(b)];
  }
  first_.assign(n + 1, 0);
  for (std::size_t i = 0; i < n; ++i) first_[i + 1] = first_[i] + degree[i];
  edges_.assign(static_cast<std::size_t>(first_[n]), Edge{});
  // The next free place for each point, starting at its first edge.
  std::vector<int> fill(first_.begin(), first_.end() - 1);
  for (std::size_t i = 0; i < ends.size(); ++i) {
    const auto [a, b] = ends[i];
    // Has to match the test in the counting pass, or the edges would overrun the places counted
    // for them.
    if (a < 0 || b < 0 || a == b) continue;
    const float cost = glm::length(points[static_cast<std::size_t>(b)].at - points[static_cast<std::size_t>(a)].at);
    edges_[static_cast<std::size_t>(fill[static_cast<std::size_t>(a)]++)] = Edge{b, cost, static_cast<int>(i)};
    edges_[static_cast<std::size_t>(fill[static_cast<std::size_t>(b)]++)] = Edge{a, cost, static_cast<int>(i)};
  }
}

// Takes, again and again, the open point with the least cost so far plus straight-line distance to
// the goal. Edge costs are straight-line distances too, so this estimate does not exceed what is
// left to walk, and the goal's cost is the least when it comes off the heap.
std::vector<int> NavGraph::path(int from, int to, const std::vector<const SceneObject*>& avoid) const {
  const int n = static_cast<int>(points.size());
  if (from < 0 || to < 0 || from >= n || to >= n) return {};
  if (!built_) build();
  // Has to be answered here: the start keeps a `came` of -1, which the test after the search would
  // read as no way.
  if (from == to) return {from};
  constexpr float kInf = std::numeric_limits<float>::infinity();
  std::vector<float> cost(static_cast<std::size_t>(n), kInf);
  std::vector<int> came(static_cast<std::size_t>(n), -1);
  std::vector<char> closed(static_cast<std::size_t>(n), 0);
  const glm::vec3 goal = points[static_cast<std::size_t>(to)].at;
  auto guess = [&](int i) { return glm::length(goal - points[static_cast<std::size_t>(i)].at); };
  // (estimate, point): a min-heap on the estimate.
  std::vector<std::pair<float, int>> open;
  auto later = [](const std::pair<float, int>& x, const std::pair<float, int>& y) { return x.first > y.first; };
  cost[static_cast<std::size_t>(from)] = 0.0f;
  open.emplace_back(guess(from), from);
  while (!open.empty()) {
    std::pop_heap(open.begin(), open.end(), later);
    const int at = open.back().second;
    open.pop_back();
    // A point is pushed again when a cheaper way to it turns up. Its older entries come out later
    // and are dropped here.
    if (closed[static_cast<std::size_t>(at)] != 0) continue;
    if (at == to) break;
    closed[static_cast<std::size_t>(at)] = 1;
    for (int e = first_[static_cast<std::size_t>(at)]; e < first_[static_cast<std::size_t>(at) + 1]; ++e) {
      const Edge& edge = edges_[static_cast<std::size_t>(e)];
      // edge.link leads back to the link and its door. A link without a door stays open whatever
      // is avoided.
      if (!avoid.empty()) {
        const SceneObject* door = links.list[static_cast<std::size_t>(edge.link)].door.get();
        if (door != nullptr && std::find(avoid.begin(), avoid.end(), door) != avoid.end()) continue;
      }
      const float c = cost[static_cast<std::size_t>(at)] + edge.cost;
      if (c >= cost[static_cast<std::size_t>(edge.to)]) continue;
      cost[static_cast<std::size_t>(edge.to)] = c;
      came[static_cast<std::size_t>(edge.to)] = at;
      open.emplace_back(c + guess(edge.to), edge.to);
      std::push_heap(open.begin(), open.end(), later);
    }
  }
  if (came[static_cast<std::size_t>(to)] < 0) return {};
  std::vector<int> out;
  // `from` still has -1 in `came`, which ends the walk back.
  for (int at = to; at >= 0; at = came[static_cast<std::size_t>(at)]) out.push_back(at);
  std::reverse(out.begin(), out.end());
  return out;
}

float NavGraph::floor_under(const glm::vec3& at) const {
  float best = std::numeric_limits<float>::infinity();
  float y = at.y;
  for (const NavPoint& p : points) {
    // The half metre lets a point slightly above `at` still count.
    if (p.at.y > at.y + 0.5f) continue;
    // For an item at height 3.8, a point 2 m aside at height 3 scores 2 + 4 * 0.8 = 5.2, while one
    // right below it at height 0 scores 15.2, so the result is 3.
    const float d = glm::length(glm::vec2(p.at.x - at.x, p.at.z - at.z)) + 4.0f * (at.y - p.at.y);
    if (d < best) {
      best = d;
      y = p.at.y;
    }
  }
  return y;
}

std::vector<int> NavGraph::candidates(const glm::vec3& at, const ClearWay& clear, std::size_t count) const {
  // Nearest first, so the way checks (ray casts) stop once enough are clear.
  std::vector<std::pair<float, int>> order;
  order.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) order.emplace_back(join_distance(at, points[i].at), static_cast<int>(i));
  // Equal distances are ordered by index, which keeps the choice repeatable.
  std::sort(order.begin(), order.end());
  std::vector<int> out;
  for (const auto& [d, i] : order) {
    if (out.size() == count) break;
    if (!clear || clear(at, points[static_cast<std::size_t>(i)].at)) out.push_back(i);
  }
  if (out.empty() && !order.empty()) out.push_back(order.front().second);  // nothing in sight: the walk will tell
  return out;
}

int NavGraph::nearest(const glm::vec3& at, const ClearWay& clear) const {
  // Because candidates() falls back on the nearest point of all, the result may be one that
  // `clear` refused.
  const std::vector<int> c = candidates(at, clear, 1);
  return c.empty() ? -1 : c.front();
}

NavRoute NavGraph::route(const glm::vec3& from, const glm::vec3& to, const ClearWay& clear,
                         const std::vector<const SceneObject*>& avoid) const {
  NavRoute r;
  // The graph is left out when the goal can be walked to straight. Without a `clear` this is not
  // tried, and the route goes by way of the points.
  if (clear && clear(from, to)) {
    r.found = true;
    r.legs.push_back(NavLeg{to, -1, {}, {}});
    r.length = glm::length(to - from);
    return r;
  }
  // The nearest few points each end can walk to straight; the nearest pair joined by the graph wins
  // (the nearest point may stand in a corner the graph does not reach).
  const std::vector<int> ins = candidates(from, clear);
  const std::vector<int> outs = candidates(to, clear);
  // Pairs are tried by the sum k of their ranks: (0,0), then (0,1) and (1,0), then (0,2), (1,1)
  // and (2,0). The first pair that path() can join is taken, without comparing its length with
  // that of later pairs.
  std::vector<int> p;
  for (std::size_t k = 0; p.empty() && k < ins.size() + outs.size(); ++k)
    for (std::size_t i = 0; p.empty() && i <= k; ++i)
      if (i < ins.size() && k - i < outs.size()) p = path(ins[i], outs[k - i], avoid);
  if (p.empty()) return r;
  if (!built_) build();
  r.found = true;
  glm::vec3 last = from;
  for (std::size_t i = 0; i < p.size(); ++i) {
    NavLeg leg;
    leg.point = p[i];
    leg.to = points[static_cast<std::size_t>(p[i])].at;
    leg.name = points[static_cast<std::size_t>(p[i])].name;
    // The first point is walked to straight from the start, so it has no link and no door.
    if (i > 0) {
      // The door of the link between the two points, if any.
      const int a = p[i - 1];
      for (int e = first_[static_cast<std::size_t>(a)]; e < first_[static_cast<std::size_t>(a) + 1]; ++e)
        if (edges_[static_cast<std::size_t>(e)].to == p[i])
          leg.door = links.list[static_cast<std::size_t>(edges_[static_cast<std::size_t>(e)].link)].door;
    }
    r.length += glm::length(leg.to - last);
    last = leg.to;
    r.legs.push_back(std::move(leg));
  }
  // The goal is a leg of its own, even when the last point lies close to it, so a found route has
  // at least one leg and ends at the goal.
  r.legs.push_back(NavLeg{to, -1, {}, {}});
  r.length += glm::length(to - last);
  return r;
}

TypeInfo NavGraph::describe() {
  return TypeBuilder<NavGraph>("NavGraph")
      .field("points", &NavGraph::points)
      .field("links", &NavGraph::links)
      .field("actionButton", &NavGraph::actionButton)
      .build();
}

}  // namespace eng
