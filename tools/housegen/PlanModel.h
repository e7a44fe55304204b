#pragma once
// What the review pictures draw: the house in plan (rooms, doors, stairs) and each level's marked
// things. Filled while the scene is built, so a picture shows what the scene holds.
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace housegen {

struct PlanRoom {
  std::string name;
  int floor = 0;               // 0 ground, 1 upper; outdoor areas count as ground
  std::array<float, 4> rect{};  // x0, z0, x1, z1
  glm::vec4 color{1.0f};
  bool outdoor = false;
};

struct PlanDoor {
  std::string name;
  std::string tag;  // the tag a player's ray sees ("" for an opening)
  int floor = 0;
  glm::vec2 a{0.0f}, b{0.0f};  // the gap, on the wall line
  std::string kind;            // opening, swing, double, gate, switch
};

struct PlanStairs {
  std::string name;
  std::array<float, 4> rect{};
  std::string up;  // "+x", "-x", "+z", "-z"
  int from_floor = 0, to_floor = 0;
};

// A piece of furniture's footprint, for orientation.
struct PlanFurniture {
  std::string name;
  int floor = 0;
  glm::vec2 center{0.0f};
  glm::vec2 half{0.0f};  // half extents in x and z after its yaw (quarter turns)
};

// CutZone: a trigger volume of a cut scene (what starts its chain or cuts its view); Camera: where a
// cut scene's camera stands and the way it looks.
enum class MarkKind { Item, Spot, Zone, Finish, Start, Teacher, CutZone, Camera, Other };

struct PlanMark {
  MarkKind kind = MarkKind::Other;
  std::string name;
  std::string tag;
  glm::vec3 at{0.0f};          // world position
  glm::vec2 size{0.0f};        // footprint of a zone or spot (x, z), 0 for a point
  bool active = true;          // as the level starts
  std::vector<glm::vec3> path;  // a teacher's waypoints
  glm::vec2 facing{0.0f, 1.0f};  // a camera's view direction on the plan (x, z), unit length
};

struct PlanLevel {
  int number = 0;  // 1..10
  std::string title;
  std::vector<PlanMark> marks;
};

struct PlanModel {
  std::vector<float> floor_tops;  // by floor index
  std::vector<PlanRoom> rooms;
  std::vector<PlanDoor> doors;
  std::vector<PlanStairs> stairs;
  std::vector<PlanFurniture> furniture;
  std::vector<PlanLevel> levels;

  [[nodiscard]] int floor_of(float y) const {
    int f = 0;
    for (std::size_t i = 0; i < floor_tops.size(); ++i)
      if (y >= floor_tops[i] - 0.5f) f = static_cast<int>(i);
    return f;
  }
};

}  // namespace housegen
