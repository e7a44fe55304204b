#pragma once
// Where a walker can go: named points on the walkable floor (rooms, both sides of each doorway,
// the foot and head of each staircase, landings) joined by links along which a person walks in a
// straight line. A link through a door names the door, so whoever walks it knows to open it.
// Scene data, written by the house's authoring path; searched with A* on straight-line distance.
//
//   {"type": "NavGraph",
//    "points": [{"name": "Hall", "at": [0, 0, 0], "kind": "room"},
//               {"name": "Hall/door3", "at": [2.4, 0, 0], "kind": "doorway"}, ...],
//    "links": [{"a": "Hall", "b": "Hall/door3"},
//              {"a": "Hall/door3", "b": "Kitchen/door3", "door": "House/Door3"}],
//    "actionButton": "Canvas/ActionButton"}
//
// Points stand on the floor (their y is the floor's height). Links are two-way. Unknown or repeated
// point names, a link to itself and a repeated link fail the scene load.
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

namespace eng {

enum class NavKind { Room, Doorway, Stairs, Landing, Spot };

[[nodiscard]] const char* nav_kind_name(NavKind k) noexcept;

struct NavPoint {
  std::string name;
  glm::vec3 at{0.0f};
  NavKind kind = NavKind::Room;
};

struct NavLink {
  std::string a, b;
  Ref<SceneObject> door;  // the door that stands in the way when shut; empty: an open way
};

// The links, checked against the points once the whole scene is read.
struct NavLinks {
  std::vector<NavLink> list;
};

// One leg of a route: walk to `to`, through `door` if it is set.
struct NavLeg {
  glm::vec3 to{0.0f};
  int point = -1;  // the graph's point, or -1 for the route's own end
  std::string name;  // the point's name
  Ref<SceneObject> door;
};

struct NavRoute {
  bool found = false;
  std::vector<NavLeg> legs;  // from the first point walked to, to the goal itself
  float length = 0.0f;       // metres, from the start
};

class NavGraph : public Behaviour {
 public:
  static TypeInfo describe();

  std::vector<NavPoint> points;
  NavLinks links;
  Ref<SceneObject> actionButton;  // the on-screen button that opens a door a walker faces

  // Whether a straight walk from one floor position to another is clear (a ray cast by the caller);
  // null: every way is taken as clear.
  using ClearWay = std::function<bool(const glm::vec3& from, const glm::vec3& to)>;

  // The shortest route from `from` to `to` (floor positions): in at a near point the start can walk
  // to straight, out at a near point from which the goal can be reached straight (the nearest such
  // pair the graph joins).
  // Links through the doors in `avoid` are not taken (a door found not to open).
  [[nodiscard]] NavRoute route(const glm::vec3& from, const glm::vec3& to, const ClearWay& clear = nullptr,
                               const std::vector<const SceneObject*>& avoid = {}) const;
  // A* between two points by index; the point indexes in walking order, empty if there is no way.
  [[nodiscard]] std::vector<int> path(int from, int to, const std::vector<const SceneObject*>& avoid = {}) const;
  [[nodiscard]] int find(std::string_view name) const;
  // The nearest point (on the floor plan, a storey counting as far) that `clear` lets one reach
  // from `at`; -1 when the graph is empty.
  [[nodiscard]] int nearest(const glm::vec3& at, const ClearWay& clear = nullptr) const;

  // The height of the floor under `at` (an item on a table, a zone): that of the point nearest it,
  // each metre below it counting four times over (the storey it stands on wins over the one below),
  // of the points not above it; `at.y` when there is none.
  [[nodiscard]] float floor_under(const glm::vec3& at) const;

  // The nearest few points (at most `count`) that `clear` lets one reach from `at`, nearest first;
  // the nearest point of all when none is clear.
  [[nodiscard]] std::vector<int> candidates(const glm::vec3& at, const ClearWay& clear = nullptr,
                                            std::size_t count = 4) const;

  // Names that do not fit together, one line each (empty: the graph is sound). Builds the search
  // tables when it is.
  std::vector<std::string> check();

 private:
  struct Edge {
    int to;
    float cost;
    int link;
  };
  void build() const;
  mutable bool built_ = false;
  mutable std::vector<int> first_;  // edges of point i: edges_[first_[i] .. first_[i + 1])
  mutable std::vector<Edge> edges_;
};

}  // namespace eng
