// The character on stairs of the house's measure (risers 0.17 m, treads 0.28 m, 16 of them to the
// upper floor at 2.72 m), a single 0.25 m sill and a 0.45 m ledge, from tests/fixtures/physics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/Program.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/ControlState.h"
#include "platform/physics/FirstPersonController.h"
#include "support/TestWorld.h"

namespace {

constexpr float kUpperFloor = 16 * 0.17f;

class StairsTest : public ::testing::Test {
 protected:
  StairsTest() { EXPECT_TRUE(test_world_.load("Stairs")); }
  // A schoolboy: 1.45 m tall, walking at 1.6 m/s, his feet on the floor at (x, 0, 0).
  eng::FirstPersonController& boy(float x, float step_height) {
    eng::SceneObject& o = program_->world().create_object("Boy");
    o.transform().set_position({x, 0.725f, 0.0f});
    auto& c = program_->world().add_component<eng::FirstPersonController>(o);
    c.radius = 0.25f;
    c.height = 1.45f;
    c.speed = 1.6f;
    c.stepHeight = step_height;
    frames(5);  // settles on the floor
    return c;
  }
  void walk(glm::vec2 stick, float seconds) {
    auto& cs = program_->state<eng::ControlState>();
    cs.move = stick;
    frames(static_cast<int>(seconds * 60.0f));
    cs = eng::ControlState{};
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) program_->frame(1.0 / 60.0);
  }
  static float feet(const eng::FirstPersonController& c) { return c.transform().position().y - 0.725f; }
  testing_support::TestWorld test_world_{std::string(PH_FIXTURES_DIR) + "/physics", {}, testing_support::TestWorld::Start::None};
  eng::Program* program_ = &test_world_.program;
};

TEST_F(StairsTest, StepsUpWhatIsNoHigherThanTheStepHeightAndStopsAtWhatIs) {
  struct Case {
    const char* what;
    float x;            // the lane
    float step_height;
    float seconds;
    float feet_at;      // where the feet end
    float z_at_least;   // how far it got
    float z_at_most;
  };
  const Case cases[] = {
      {"the stairs up to the landing", 0.0f, 0.3f, 4.0f, kUpperFloor, 5.6f, 7.5f},
      {"a 0.25 m sill onto a landing", 3.0f, 0.3f, 2.0f, 0.25f, 2.0f, 4.0f},
      {"a 0.45 m ledge is a wall", 6.0f, 0.3f, 2.0f, 0.0f, 0.0f, 1.0f - 0.25f + 0.02f},
      // Pressed against the riser, the rounded bottom rides a little way up its edge and drops back
      // from frame to frame: up to 4 cm past where a flat wall would stop it.
      {"no step height: the first riser is a wall", 0.0f, 0.0f, 2.0f, 0.0f, 0.0f, 1.0f - 0.25f + 0.04f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::FirstPersonController& b = boy(c.x, c.step_height);
    walk({0, 1}, c.seconds);
    const glm::vec3 p = b.transform().position();
    EXPECT_NEAR(feet(b), c.feet_at, 0.03f);
    EXPECT_GE(p.z, c.z_at_least);
    EXPECT_LE(p.z, c.z_at_most);
    EXPECT_NEAR(p.x, c.x, 0.01f);
    if (c.step_height > 0.0f) {
      EXPECT_TRUE(b.grounded());  // without, it judders against the edge
    }
    program_->world().destroy(b.game_object());
    frames(1);
  }
}

TEST_F(StairsTest, ClimbsAtWalkingPaceAndComesDownTreadByTreadWithoutFalling) {
  eng::FirstPersonController& b = boy(0.0f, 0.3f);
  // Up: the flight is 16 x 0.28 m from z = 1, so at 1.6 m/s the landing is reached in about 3.4 s.
  walk({0, 1}, 3.5f);
  EXPECT_NEAR(feet(b), kUpperFloor, 0.03f);
  // Down again, backwards: on the ground every frame of the way, the feet never below the tread.
  auto& cs = program_->state<eng::ControlState>();
  cs.move = {0, -1};
  int airborne = 0;
  float lowest_gap = 1.0f;
  for (int i = 0; i < 4 * 60; ++i) {
    frames(1);
    if (!b.grounded()) ++airborne;
    const float z = b.transform().position().z;
    const int tread = std::clamp(static_cast<int>(std::floor((z - 1.0f) / 0.28f)) + 1, 0, 16);
    lowest_gap = std::min(lowest_gap, feet(b) - tread * 0.17f + 0.17f);  // at most one riser below
  }
  cs = eng::ControlState{};
  EXPECT_EQ(airborne, 0);
  EXPECT_GE(lowest_gap, -0.02f);
  EXPECT_NEAR(feet(b), 0.0f, 0.03f);
  EXPECT_LT(b.transform().position().z, 1.0f);
}

}  // namespace
