#pragma once
// Turns a "thing" of the authoring source (a piece of furniture, an item, a zone, a camera, a
// teacher) into scene objects. A thing is a compact object description:
//
//   {"name": "PickWire", "tag": "PickWire", "prop": "WireCoil", "room": "Laundry", "at": [-12, 0.9, -3],
//    "yaw": 90, "dir": true}
//
// Keys (all but "name" optional):
//   name, tag, id, active, template        as in a scene object
//   at [x, y, z]        position; with "room" (top level only) y counts from that room's floor
//   room                the room whose floor "at" stands on (house furniture goes into that room)
//   yaw, rotation, scale
//   prop                a catalogue prop: its parts become children, its collider the thing's
//   parts               parts as in a prop, for a one-off shape
//   solid               false: no collider even if the prop has one
//   box [w, h, d]       a solid box collider standing on "at" (centre h/2 up); "center" moves it
//   trigger [w, h, d]   the same as a trigger volume (zones, spots, cut scene triggers)
//   camera              {"lookAt": [x, y, z], "viewAngle": 60, "depth": 1, "enabled": true}
//   leaf                a door leaf hung at "at": {"size": [w, h, t], "color", "template", "rayTag"}
//   path                waypoints [[x, y, z], ...] for a walking figure: a PathFollower and a
//                       sibling "<name>Path" with the points; "speed", "loop", "startOnEnable"
//   dir                 true: a child "Dir" (the guide arrow's target) 1 m above; a whole number
//                       N (1 or more): the same, as the level's Nth route step (see guide_order)
//   components          scene components, added as they stand
//   children            nested things (positions relative to the parent)
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Json.h"

namespace housegen {

struct BuiltThing {
  Json object;
  std::vector<Json> siblings;  // objects that must not move with it (a path's waypoints)
};

// Whether a thing carries a guide mark ("dir": true or a whole number of 1 or more); anything else
// but false or no "dir" fails with `where`.
[[nodiscard]] bool guide_mark(const Json& thing, const std::string& where);
// Its place among the level's route steps: its number, else `in_sheet` (its place among the marked
// things of the sheet). The arrow points at the first mark that shows in the content's order; a
// number lets the steps go in another order (a later step's mark put first, since an earlier
// step's thing stays on after its press).
[[nodiscard]] int guide_order(const Json& thing, int in_sheet);

class ThingBuilder {
 public:
  // `floor_top(room)` answers the floor height of a room, or throws for an unknown one.
  ThingBuilder(const Json& props, std::function<float(const std::string&)> floor_top);

  [[nodiscard]] BuiltThing build(const Json& thing, const std::string& where) const;
  // The world position of a top-level thing (its "at", lifted to its room's floor).
  [[nodiscard]] glm::vec3 world_at(const Json& thing, const std::string& where) const;
  // Half extents (x, z) of a thing's prop or box after its yaw, 0 when it has neither.
  [[nodiscard]] glm::vec2 footprint(const Json& thing) const;
  // A catalogue prop's parts as child objects; throws for an unknown prop.
  [[nodiscard]] Json prop_parts(const std::string& prop, const std::string& where) const;

  // Euler angles (degrees, scene convention) that turn +Z towards `dir`.
  [[nodiscard]] static glm::vec3 look_rotation(const glm::vec3& dir);
  // A part or box of the catalogue form {"mesh", "at", "size", "color", "rot", "name"}.
  [[nodiscard]] static Json part_object(const Json& part, int index, const std::string& where);

 private:
  [[nodiscard]] Json build_object(const Json& thing, const std::string& where, bool top,
                                  std::vector<Json>& siblings) const;

  const Json& props_;
  std::function<float(const std::string&)> floor_top_;
};

}  // namespace housegen
