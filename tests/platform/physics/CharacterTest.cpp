/*
 * Walks a first-person character through a small scene and checks where it ends up. Each test
 * feeds stick and look values into the program's ControlState through walk(), lets frames run and
 * reads the player's position, grounded flag or pivot angles. Sixty frames count as one second, so
 * at speed 3 a free walk of that length covers about 3 units, and the expected positions follow
 * from that.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "PhysicsTestSupport.h"
#include "platform/input/ControlState.h"
#include "platform/physics/FirstPersonController.h"

namespace {

using physics_test::PhysicsFixture;

// A floor at y = 0, a wall on the right (x from 1.5), and the player standing at the origin.
class CharacterTest : public ::testing::Test, public PhysicsFixture {
 protected:
  // The player's origin is its middle: at height 1.8, y 0.9 puts the feet exactly on the floor's
  // top at y 0.
  void SetUp() override {
    box_object("Floor", {0, -0.5f, 0}, {40, 1, 40});
    box_object("Wall", {2, 1.5f, 0}, {1, 3, 40});
    player_ = &object("Player", {0, 0.9f, 0});
    fpc_ = &world().add_component<eng::FirstPersonController>(*player_);
    fpc_->radius = 0.4f;
    fpc_->height = 1.8f;
    fpc_->speed = 3.0f;
    pivot_ = &object("Pivot", {0, 1.6f, 0}, player_);
    fpc_->cameraPivot = pivot_;
    frames(1);
  }
  // Holds the same input for n frames, then resets it so that later frames() calls run with the
  // stick at rest. Tests that turn pass n = 1, which makes the expected angle that of a single
  // frame.
  void walk(glm::vec2 stick, int n, glm::vec2 look = {0, 0}) {
    auto& cs = program().state<eng::ControlState>();
    cs.move = stick;
    cs.look = look;
    frames(n);
    cs = eng::ControlState{};
  }
  glm::vec3 pos() const { return player_->transform().position(); }

  eng::SceneObject* player_ = nullptr;
  eng::FirstPersonController* fpc_ = nullptr;
  eng::SceneObject* pivot_ = nullptr;
};

TEST_F(CharacterTest, SlidesAlongAWallAndKeepsItsFeetOnTheFloor) {
  walk({1, 1}, 60);  // one second diagonally into the wall
  EXPECT_NEAR(pos().x, 1.5f - 0.4f, 0.02f);
  // Even with the diagonal held to speed 3, its forward share over one second is 3 / sqrt(2),
  // about 2.12.
  EXPECT_GT(pos().z, 1.9f);  // the forward part of the move goes on along the wall
  EXPECT_NEAR(pos().y, 0.9f, 0.02f);
  EXPECT_TRUE(fpc_->grounded());
}

TEST_F(CharacterTest, StopsAtAClosedDoorAndPassesWhenItOpens) {
  struct Case {
    const char* what;
    bool kinematic;
  };
  for (const Case c : {Case{"static door", false}, Case{"kinematic door", true}}) {
    SCOPED_TRACE(c.what);
    // The previous case left the player beyond the doorway, so each one starts again from the
    // origin.
    player_->transform().set_position({0, 0.9f, 0});
    eng::SceneObject& door = box_object("Door", {0, 1, 3}, {1.2f, 2, 0.1f});
    if (c.kinematic) world().add_component<eng::PhysicsBody>(door).kinematicBody = true;
    frames(1);
    walk({0, 1}, 90);
    EXPECT_NEAR(pos().z, 3.0f - 0.05f - 0.4f, 0.02f);
    EXPECT_NEAR(pos().x, 0.0f, 0.02f);

    // Swung open (turned away on its hinge side), the way is free.
    door.transform().set_position({0.6f, 1, 3.6f});
    // Turned, the door's 1.2 width runs along z from 3.0 to 4.2 and its near side is at x 0.55,
    // clear of the player's radius of 0.4.
    door.transform().set_euler_angles({0, 90, 0});
    walk({0, 1}, 60);
    EXPECT_GT(pos().z, 4.0f);
    world().destroy(door);
    frames(1);
  }
}

TEST_F(CharacterTest, TriggerVolumesDoNotBlockButReport) {
  probed(*player_);
  probed(box_object("Zone", {0, 1.1f, 2}, {2, 2, 1}, true));  // clear of the floor
  // The zone ends at z 2.5. After about 3 units the player's back is near z 2.6, just far enough
  // for the exit to be reported too.
  walk({0, 1}, 60);
  EXPECT_GT(pos().z, 2.9f);
  EXPECT_THAT(lines(), ::testing::ElementsAre("Zone enter Player", "Player enter Zone", "Zone exit Player",
                                              "Player exit Zone"));
}

TEST_F(CharacterTest, FallsUntilItStandsAndWithoutGravityKeepsItsHeight) {
  player_->transform().set_position({0, 4, 0});
  frames(90);
  EXPECT_NEAR(pos().y, 0.9f, 0.02f);
  EXPECT_TRUE(fpc_->grounded());

  fpc_->gravityOn = false;
  player_->transform().set_position({0, 4, 0});
  walk({0, 1}, 30);
  EXPECT_FLOAT_EQ(pos().y, 4.0f);
  EXPECT_GT(pos().z, 1.0f);
}

TEST_F(CharacterTest, LookTurnsTheBodyAndPitchesThePivotWithinLimits) {
  fpc_->lookSensitivity = 0.5f;
  walk({0, 0}, 1, {60, 0});  // 30 degrees to the right
  EXPECT_NEAR(player_->transform().euler_angles().y, 30.0f, 1e-3f);
  walk({0, 1}, 20);  // walks the way it faces
  // The ratio depends on the heading alone, not on the distance walked, because the walk starts at
  // x = z = 0.
  EXPECT_NEAR(pos().x / pos().z, std::tan(glm::radians(30.0f)), 1e-3f);

  walk({0, 0}, 1, {0, 40});  // look up 20 degrees: pitch -20
  EXPECT_NEAR(pivot_->transform().local_euler_angles().x, 340.0f, 1e-3f);
  // 1000 at sensitivity 0.5 asks for 500 degrees; the pitch stops at -80, which reads back as 280.
  walk({0, 0}, 1, {0, 1000});
  EXPECT_NEAR(pivot_->transform().local_euler_angles().x, 360.0f - 80.0f, 1e-3f);
  walk({0, 0}, 1, {0, -2000});
  EXPECT_NEAR(pivot_->transform().local_euler_angles().x, 80.0f, 1e-3f);
  // The body never tilts.
  EXPECT_NEAR(player_->transform().euler_angles().x, 0.0f, 1e-3f);
}

}  // namespace
