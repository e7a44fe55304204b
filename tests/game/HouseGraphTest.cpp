// The play scene's own walking graph, written by housegen from the house plan: the way upstairs,
// and every level's guide marks reached in turn from the level's start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/GameBehaviours.h"
#include "platform/core/Program.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavGraph.h"
#include "platform/nav/NavSteering.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TestWorld.h"

namespace {


// Loads the GamePlay scene into a fresh program for each test and questions the NavGraph component
// on its "Nav" object. One test asks the graph for a path between two named points and checks the
// names around the stairs. The other reads the level sheets from the source tree and chains routes
// from mark to mark, with the physics world judging whether a way is clear.
class HouseGraph : public ::testing::Test {
 protected:
  static eng::ProgramOptions options() {
    eng::ProgramOptions o = testing_support::test_options(PH_SOURCE_DIR, {game::register_game_behaviours});
    o.deterministic_loading = true;
    return o;
  }
  void SetUp() override { ASSERT_TRUE(program_.scenes().load_now("GamePlay")); }
  // Declared before program_, which is a reference into it: members are initialised in this order.
  testing_support::TestWorld test_world_{options(), testing_support::TestWorld::Start::None};
  eng::Program& program_ = test_world_.program;
};

TEST_F(HouseGraph, UpstairsIsReachedUpTheStairsFromTheirFoot) {
  const auto* graph = program_.world().find_path("Nav")->get_component<eng::NavGraph>();
  const std::vector<int> p = graph->path(graph->find("Hall"), graph->find("Landing"));
  std::vector<std::string> names;
  for (int i : p) names.push_back(graph->points[static_cast<std::size_t>(i)].name);
  const auto foot = std::find(names.begin(), names.end(), "Stairs/foot");
  ASSERT_NE(foot, names.end());
  ASSERT_NE(foot + 1, names.end());
  EXPECT_EQ(*(foot + 1), "Stairs/head");
  EXPECT_EQ(*(foot - 1), "StairHall");  // the foot stands in the stair hall, the head on the landing
  EXPECT_EQ(*(foot + 2), "Landing");
}

TEST_F(HouseGraph, EveryLevelsGuideMarksCanBeWalkedToInTurn) {
  eng::SceneObject* nav = program_.world().find_path("Nav");
  ASSERT_NE(nav, nullptr);
  const auto* graph = nav->get_component<eng::NavGraph>();
  ASSERT_NE(graph, nullptr);
  eng::PhysicsWorld& physics = eng::PhysicsWorld::of(program_);
  // The test runs no frame of its own, so the loaded transforms are handed to physics here, before
  // any route is checked against it.
  physics.sync_transforms();
  const eng::NavGraph::ClearWay clear = eng::walk_check(physics, nullptr, nullptr);
  for (int n = 1; n <= 10; ++n) {
    char file[160];
    // Two digits, zero padded: 1 gives level01.json, 10 gives level10.json.
    std::snprintf(file, sizeof file, "%s/authoring/levels/level%02d.json", PH_SOURCE_DIR, n);
    const nlohmann::json sheet = nlohmann::json::parse(std::ifstream(file));
    const auto& s = sheet["start"]["at"];
    glm::vec3 at(s[0].get<float>(), s[1].get<float>(), s[2].get<float>());
    for (const auto& t : sheet["content"]) {
      // A json number never equals the boolean false, so even step 0 counts as a mark.
      if (!t.contains("dir") || t["dir"] == false) continue;  // true, or its route step's number
      const glm::vec3 mark(t["at"][0].get<float>(), t["at"][1].get<float>(), t["at"][2].get<float>());
      glm::vec3 floor = mark;
      // Only the height changes: the route ends on the floor below the mark, at the same x and z.
      floor.y = graph->floor_under(mark);
      const std::string what = "level " + std::to_string(n) + ": " + t.value("name", std::string());
      EXPECT_TRUE(graph->route(at, floor, clear).found) << what;
      // Moves on even after a failed route, so one unreachable mark doesn't stop the later legs
      // from being checked.
      at = floor;
    }
  }
}

}  // namespace
