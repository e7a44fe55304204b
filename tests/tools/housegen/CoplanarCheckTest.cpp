// The check for faces that tie in the depth test, on small hand-made scenes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CoplanarCheck.h"

using housegen::Json;

namespace {

// A 2 x 0.1 x 2 slab whose top is at y = 0.05, and a second box given per case.
Json scene_with(const Json& second, const std::string& parent = "House") {
  Json slab = {{"name", "Floor"},
               {"position", {0, 0, 0}},
               {"scale", {2, 0.1, 2}},
               {"components", Json::array({{{"type", "MeshVisual"}, {"color", {0.5, 0.4, 0.3, 1.0}}}})}};
  Json house = {{"name", "House"}, {"children", Json::array({slab})}};
  Json levels = {{"name", "Levels"},
                 {"children", Json::array({{{"name", "Level1"}, {"children", Json::array()}},
                                           {{"name", "Level2"}, {"children", Json::array()}}})}};
  if (parent == "House") house["children"].push_back(second);
  else levels["children"][parent == "Level1" ? 0 : 1]["children"].push_back(second);
  return {{"name", "S"}, {"objects", Json::array({house, levels})}};
}

Json box(const std::string& name, Json at, Json scale, Json color = {0.9, 0.1, 0.1, 1.0}, Json rotation = nullptr,
         const char* mesh = "box") {
  Json o = {{"name", name}, {"position", at}, {"scale", scale},
            {"components", Json::array({{{"type", "MeshVisual"}, {"mesh", mesh}, {"color", color}}})}};
  if (!rotation.is_null()) o["rotation"] = rotation;
  return o;
}

}  // namespace

TEST(CoplanarCheck, ReportsFlushFacesOfDifferentColoursOnly) {
  struct Case {
    const char* what;
    Json second;
    std::size_t pairs;
  };
  const Case cases[] = {
      {"a rug sunk into the floor, its top flush with it", box("Rug", {0.7, 0.04, 0}, {1, 0.02, 1}), 1},
      {"the same rug lifted 3 mm", box("Rug", {0.7, 0.043, 0}, {1, 0.02, 1}), 0},
      {"a rug of the floor's own colour", box("Rug", {0.2, 0.04, 0}, {1, 0.02, 1}, {0.5, 0.4, 0.3, 1.0}), 0},
      {"a see-through pane flush with it", box("Glass", {0.2, 0.04, 0}, {1, 0.02, 1}, {0.9, 0.9, 1.0, 0.5}), 0},
      {"a box standing on the floor (faces turned to each other)", box("Crate", {0, 0.25, 0}, {0.4, 0.4, 0.4}), 0},
      {"a box beside the slab, touching only along an edge", box("Step", {1.5, 0.0, 1.5}, {1, 0.1, 1}), 0},
      // Turned a quarter, a 1 x 0.02 x 0.5 box is 0.5 wide along x: its sides at x = 0.75 and 1.25,
      // so its -x side cannot meet the slab's +x side at 1.0, but its top still ties with the floor.
      {"a turned board with its top flush", box("Board", {1.0, 0.04, 0}, {1, 0.02, 0.5}, {0.1, 0.1, 0.9, 1.0}, {0, 90, 0}), 1},
      // A unit cylinder's ends are at y = -1 and 1: scaled by 0.01, this coaster's top is the floor's.
      {"a coaster (a cylinder) sunk into the floor", box("Coaster", {0, 0.04, 0}, {0.2, 0.01, 0.2}, {0.9, 0.1, 0.1, 1.0}, nullptr, "cylinder"), 1},
      {"a ball sunk into the floor", box("Ball", {0, 0.0, 0}, {0.1, 0.1, 0.1}, {0.9, 0.1, 0.1, 1.0}, nullptr, "sphere"), 0},
  };
  for (const Case& c : cases) {
    const auto found = housegen::find_coplanar_faces(scene_with(c.second));
    EXPECT_EQ(found.size(), c.pairs) << c.what;
  }
  const auto rug = housegen::find_coplanar_faces(scene_with(cases[0].second));
  ASSERT_EQ(rug.size(), 1u);
  EXPECT_EQ(std::set<std::string>({rug[0].first, rug[0].second}), std::set<std::string>({"House/Floor", "House/Rug"}));
  EXPECT_EQ(rug[0].face, "+y");
  EXPECT_NEAR(rug[0].area, 0.8, 1e-4);  // the rug's 1 x 1 m, less the 0.2 m past the slab's edge
  EXPECT_NE(housegen::describe(rug[0]).find("House/Rug"), std::string::npos);
}

TEST(CoplanarCheck, LevelsThatNeverShowTogetherDoNotMeet) {
  const Json rug = box("Rug", {0.2, 0.04, 0}, {1, 0.02, 1});
  // With the house, a level's content shows: it must keep off the floor.
  EXPECT_EQ(housegen::find_coplanar_faces(scene_with(rug, "Level1")).size(), 1u);
  // Two levels' things in the same spot never show at once.
  Json s = scene_with(rug, "Level1");
  Json other = rug;
  other["position"] = {0.2, 0.5, 0};
  other["components"][0]["color"] = {0.1, 0.9, 0.1, 1.0};
  Json moved = rug;
  moved["position"] = {0.2, 0.5, 0};
  s["objects"][1]["children"][0]["children"][0] = moved;
  s["objects"][1]["children"][1]["children"].push_back(other);
  EXPECT_TRUE(housegen::find_coplanar_faces(s).empty());
}
