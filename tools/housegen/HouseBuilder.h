#pragma once
// The house from its plan (authoring/house/*.json): floors, rooms as rectangles, the walls between
// them with door and window gaps cut out, floors and ceilings, stairs, outdoor areas with fences, the
// doors with their tags and state machines, and the furniture.
//
// Walls come from the rooms: every room edge is a wall, in two halves so each side takes the colour
// of its own room; an edge no other room shares gets an outside half in the exterior colour. Doors
// and windows name the wall by the rooms on its two sides ("between") or by a room and a side.
#include <map>
#include <string>
#include <vector>

#include "Json.h"
#include "PlanModel.h"
#include "ThingBuilder.h"

namespace housegen {

struct Floor {
  int index = 0;
  std::string name;
  float top = 0.0f;      // walking surface
  float ceiling = 3.0f;  // underside of the ceiling
};

struct Room {
  std::string name;
  int floor = 0;
  std::array<float, 4> rect{};
  bool outdoor = false;
  float top = 0.0f;  // its floor's walking surface (outdoor areas have their own)
  Json source;
};

class HouseBuilder {
 public:
  explicit HouseBuilder(const Json& plan);

  // Throws GenError for an unknown room.
  [[nodiscard]] float floor_top(const std::string& room) const;
  [[nodiscard]] const std::vector<Floor>& floors() const noexcept { return floors_; }

  // The "House" root object; fills the plan picture's rooms, doors and stairs.
  [[nodiscard]] Json build(const ThingBuilder& things, PlanModel& plan) const;
  // The walkable graph (NavGraph on an object "Nav"): a point per room (its middle, or "navAt"), one
  // on each side of every doorway, the foot and head of each staircase, joined through the doors;
  // the plan's "nav" adds points and links of its own (ways the rooms do not say, such as a gate).
  [[nodiscard]] Json nav_object() const;

 private:
  struct Opening {
    int floor = 0;
    char axis = 'x';  // the line is x = coord ('x') or z = coord ('z')
    float coord = 0.0f;
    float lo = 0.0f, hi = 0.0f;          // along the line
    float bottom = 0.0f, top = 0.0f;     // above the floor
    const Json* door = nullptr;          // null for a window
    const Json* window = nullptr;
    std::string where;
  };

  [[nodiscard]] const Room& room(const std::string& name, const std::string& where) const;
  // The room of a floor (indoor first, then outdoor areas) whose rectangle holds the point, or null.
  [[nodiscard]] const Room* room_at(int floor, float x, float z) const;
  [[nodiscard]] std::string door_path(const Opening& o) const;
  [[nodiscard]] Opening resolve(const Json& entry, bool is_door, const std::string& where) const;
  [[nodiscard]] Json door_object(const Opening& o, const ThingBuilder& things, PlanModel& plan) const;

  Json plan_;
  std::vector<Floor> floors_;
  std::vector<Room> rooms_;
  std::vector<Opening> openings_;
  float thickness_ = 0.16f;
  float door_height_ = 2.1f;
  glm::vec4 exterior_{0.85f, 0.8f, 0.7f, 1.0f};
};

}  // namespace housegen
