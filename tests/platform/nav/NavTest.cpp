// Navigation: shortest routes on the walkable graph, the graph's scene data and its errors, and a
// walker in the fixture house (tests/fixtures/nav) that cannot get through, saying where and why.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/NavScenarioDriver.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavGraph.h"
#include "platform/nav/NavSteering.h"
#include "platform/physics/BoxShape.h"
#include "support/ScratchDir.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// A----B----C      A ring: the short way A-B-C and the long way round by D and E; F stands apart.
// |         |
// |         E
// D--------/       F
eng::NavGraph& ring(eng::NavGraph& g) {
  g.points = {{"A", {0, 0, 0}, eng::NavKind::Room},    {"B", {4, 0, 0}, eng::NavKind::Doorway},
              {"C", {8, 0, 0}, eng::NavKind::Room},    {"D", {0, 0, -6}, eng::NavKind::Room},
              {"E", {8, 0, -5}, eng::NavKind::Room},   {"F", {20, 0, 0}, eng::NavKind::Room}};
  g.links.list = {{"A", "B", {}}, {"B", "C", {}}, {"A", "D", {}}, {"D", "E", {}}, {"E", "C", {}}};
  EXPECT_TRUE(g.check().empty());
  return g;
}

std::vector<std::string> names(const eng::NavGraph& g, const std::vector<int>& path) {
  std::vector<std::string> out;
  for (int i : path) out.push_back(g.points[static_cast<std::size_t>(i)].name);
  return out;
}

TEST(NavGraph, PathsAreTheShortestWayAndNoneWhereThereIsNoWay) {
  eng::NavGraph g;
  ring(g);
  struct Case {
    const char* from;
    const char* to;
    std::vector<std::string> path;
  };
  const Case cases[] = {
      {"A", "C", {"A", "B", "C"}},
      {"D", "C", {"D", "E", "C"}},
      {"D", "B", {"D", "A", "B"}},
      {"C", "C", {"C"}},
      {"A", "F", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(names(g, g.path(g.find(c.from), g.find(c.to))), c.path) << c.from << "->" << c.to;
  EXPECT_TRUE(g.path(-1, 0).empty());
  EXPECT_TRUE(g.path(0, 99).empty());

  // The long way once the short one is cut.
  g.links.list.erase(g.links.list.begin() + 1);
  ASSERT_TRUE(g.check().empty());
  EXPECT_EQ(names(g, g.path(g.find("A"), g.find("C"))), (std::vector<std::string>{"A", "D", "E", "C"}));
}

TEST(NavGraph, RoutesJoinWhereAStraightWalkIsClearAndNameTheirDoors) {
  eng::NavGraph g;
  ring(g);
  // A wall along z = -3 between x = 1 and x = 9: from below it, A and B cannot be walked to straight.
  const eng::NavGraph::ClearWay clear = [](const glm::vec3& a, const glm::vec3& b) {
    const bool cross = (a.z < -3.0f) != (b.z < -3.0f);
    if (!cross) return true;
    const float t = (-3.0f - a.z) / (b.z - a.z);
    const float x = a.x + t * (b.x - a.x);
    return x < 1.0f || x > 9.0f;
  };
  // B is the nearest point but behind the wall: in at D, round by E.
  const eng::NavRoute r = g.route({3.5f, 0, -3.5f}, {7.5f, 0, 0.5f}, clear);
  ASSERT_TRUE(r.found);
  std::vector<std::string> legs;
  for (const auto& l : r.legs) legs.push_back(l.point < 0 ? "goal" : l.name);
  EXPECT_EQ(legs, (std::vector<std::string>{"D", "E", "C", "goal"}));
  EXPECT_NEAR(r.length, glm::length(glm::vec2(3.5f, 2.5f)) + glm::length(glm::vec2(8.0f, 1.0f)) + 5.0f +
                            glm::length(glm::vec2(0.5f, 0.5f)),
              1e-4f);

  // A straight walk needs no graph; ends the graph does not join: no route.
  EXPECT_EQ(g.route({1, 0, 0}, {3, 0, 0}, clear).legs.size(), 1u);
  const eng::NavGraph::ClearWay short_reach = [](const glm::vec3& a, const glm::vec3& b) { return glm::distance(a, b) < 3.0f; };
  EXPECT_FALSE(g.route({0, 0, 0}, {20, 0, 1}, short_reach).found);  // in at A only, out at F only
}

TEST(NavGraph, NamesThatDoNotFitTogetherAreEachReported) {
  eng::NavGraph g;
  g.points = {{"Hall", {0, 0, 0}, eng::NavKind::Room}, {"Hall", {1, 0, 0}, eng::NavKind::Room},
              {"Kitchen", {4, 0, 0}, eng::NavKind::Room}};
  g.links.list = {{"Hall", "Kitchen", {}}, {"Kitchen", "Hall", {}}, {"Hall", "Hal", {}}, {"Kitchen", "Kitchen", {}}};
  EXPECT_EQ(g.check(), (std::vector<std::string>{"points: \"Hall\" is listed twice",
                                                  "links: entry 1: \"Kitchen\" and \"Hall\" are linked twice",
                                                  "links: entry 2: no point \"Hal\"",
                                                  "links: entry 3: links \"Kitchen\" to itself"}));
}

// --- Scene data ---

fs::path scratch(const std::string& name) { return testing_support::scratch_dir("nav-" + name, {"scenes"}); }

TEST(NavGraphScene, BadGraphDataFailsTheLoadSayingWhere) {
  struct Case {
    const char* graph;
    const char* reason;
  };
  const Case cases[] = {
      {R"("points": [{"name": "Hall", "at": [0, 0]}])", "field \"points\": entry 0: point \"Hall\": at: expected an array of 3 numbers"},
      {R"("points": [{"name": "Hall", "at": [0, 0, 0], "kind": "attic"}])", "kind: expected room, doorway, stairs, landing or spot"},
      {R"("points": [{"at": [0, 0, 0]}])", "name: expected the point's name"},
      {R"("points": [{"name": "Hall", "at": [0, 0, 0], "size": 3}])", "unknown key \"size\" (known: name, at, kind)"},
      {R"("points": [{"name": "Hall", "at": [0, 0, 0]}], "links": [{"a": "Hall", "b": "Kitchen"}])",
       "links: entry 0: no point \"Kitchen\""},
      {R"("links": [{"a": "Hall"}])", "field \"links\": entry 0: b: expected a point's name"},
      {R"("points": [{"name": "A", "at": [0, 0, 0]}, {"name": "B", "at": [1, 0, 0]}],
          "links": [{"a": "A", "b": "B", "door": "Nowhere"}])", "Nowhere"},
  };
  int n = 0;
  for (const Case& c : cases) {
    const fs::path root = scratch("bad-" + std::to_string(n++));
    std::ofstream(root / "scenes/build.json") << R"({"scenes": ["Bad"]})";
    std::ofstream(root / "scenes/Bad.json")
        << R"({"name": "Bad", "objects": [{"name": "Nav", "components": [{"type": "NavGraph", )" << c.graph << "}]}]}";
    testing_support::TestWorld test_world(root.string(), {}, testing_support::TestWorld::Start::None);
    eng::Program& program = test_world.program;
    EXPECT_FALSE(program.scenes().load_now("Bad")) << c.graph;
    EXPECT_GE(program.log().count_containing(c.reason), 1u) << c.graph << "\n" << program.log().captured().back().text;
  }
}

// --- Walking the fixture house ---

class NavWalk : public ::testing::Test {
 protected:
  static eng::ProgramOptions options() {
    return testing_support::test_options(PH_FIXTURES_DIR "/nav");
  }
  void SetUp() override { ASSERT_TRUE(program_.scenes().load_now("House")); }
  std::string walk_to(const char* path) {
    eng::SceneObject* target = world.find_path(path);
    EXPECT_NE(target, nullptr) << path;
    return app::NavScenarioDriver::walk(program_, *target, [&] {
      program_.frame(1.0 / 60.0);
      return true;
    });
  }
  testing_support::TestWorld test_world_{options(), testing_support::TestWorld::Start::None};
  eng::Program& program_ = test_world_.program;
  eng::World& world = test_world_.world;
};

TEST_F(NavWalk, AShutDoorWithoutItsButtonIsWhereTheWalkStops) {
  world.find_path("Canvas/Action")->set_active(false);
  const std::string why = walk_to("Kitchen");
  EXPECT_NE(why.find("on the way to \"Kitchen/door3\": the action button did not show while facing door \"KitchenDoor\""),
            std::string::npos)
      << why;
  EXPECT_LT(world.find_path("Player")->transform().position().x, 0.0f);  // still in the hall
}

TEST_F(NavWalk, SomethingInTheWayIsNamedWhenTheWalkGetsNoFurther) {
  // A crate across the whole corridor between the hall and the stairs.
  eng::SceneObject& crate = world.create_object("Crate", world.active_scene()->id);
  crate.transform().set_position({-5.5f, 1.0f, -1.0f});
  world.add_component<eng::BoxShape>(crate).size = {1.0f, 2.0f, 8.0f};
  const std::string why = walk_to("Landing/Chest");
  EXPECT_NE(why.find("no headway for 2 s, \"Crate\" is in the way"), std::string::npos) << why;
}

TEST_F(NavWalk, ADoorLeafOpenAcrossTheWayIsSteppedRound) {
  // A leaf swings open across the hall once the walk has set off, so the route never knew of it.
  eng::SceneObject* leaf = nullptr;
  eng::SceneObject& player = *world.find_path("Player");
  const std::string why = app::NavScenarioDriver::walk(program_, *world.find_path("Kitchen"), [&] {
    program_.frame(1.0 / 60.0);
    const glm::vec3 at = player.transform().position();
    if (leaf == nullptr && at.x > -2.9f && std::fabs(at.z) < 0.1f) {  // from the hall's middle to its door
      leaf = &world.create_object("Leaf", world.active_scene()->id);
      leaf->transform().set_position({at.x + 1.0f, 1.1f, 0.0f});
      world.add_component<eng::BoxShape>(*leaf).size = {0.1f, 2.2f, 1.2f};
    }
    return true;
  });
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(why, "");
  EXPECT_LT(glm::length(player.transform().position() - world.find_path("Kitchen")->transform().position()), 0.6f);
}

TEST_F(NavWalk, WithoutControlsOrAGraphThereIsNoWalk) {
  world.find_path("Nav")->set_active(false);
  EXPECT_EQ(walk_to("Kitchen"),
            "the scene has no active NavGraph to walk by, and the straight way to \"Kitchen\" is blocked");
  world.find_path("Canvas/Stick")->set_active(false);
  EXPECT_EQ(walk_to("Kitchen"), "no move stick is switched on");
}

}  // namespace
