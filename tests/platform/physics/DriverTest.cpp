/*
 * Exercises the scenario driver that turns the player's view onto a target, looks for open sky or
 * moves the player to a spot. Its calls return a message that says what went wrong. The result of
 * an aim is judged from outside, by casting a ray through the middle of the main camera's view and
 * seeing what it hits.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "app/PhysicsScenarioDriver.h"
#include "platform/physics/FirstPersonController.h"
#include "platform/render/Camera.h"

namespace {

using app::PhysicsScenarioDriver;
using physics_test::PhysicsFixture;

// The player: a character with a camera pivot a little off its yaw axis, like a head.
class DriverTest : public ::testing::Test, public PhysicsFixture {
 protected:
  // The driver finds the player by the "Player" tag, and centre_ray finds the head by
  // "MainCamera". As the head sits 0.1 in front of the yaw axis, turning the body also moves the
  // eye, and an aim has to allow for that.
  void SetUp() override {
    box_object("Floor", {0, -0.5f, 0}, {40, 1, 40});
    player_ = &object("Player", {0, 0.9f, 0});
    player_->set_tag("Player");
    auto& fpc = world().add_component<eng::FirstPersonController>(*player_);
    eng::SceneObject& head = object("Head", {0, 1.6f, 0.1f}, player_);
    head.set_tag("MainCamera");
    world().add_component<eng::Camera>(head);
    fpc.cameraPivot = &head;
    frames(1);
  }
  // Needs an active camera tagged "MainCamera", since main's result is used directly. The sync
  // comes first so that objects placed since the last frame are where the ray expects them.
  std::optional<eng::RaycastHit> centre_ray(float reach) {
    physics().sync_transforms();
    const eng::Ray r = eng::Camera::main(program())->ray_through_viewport({0.5f, 0.5f});
    return physics().raycast(r.origin, r.direction, reach);
  }
  eng::SceneObject* player_ = nullptr;
};

TEST_F(DriverTest, AimTurnsTheViewOntoTheTargetsColliderCentre) {
  struct Case {
    const char* what;
    glm::vec3 pos;
  };
  const Case cases[] = {{"behind and low", {-1.5f, 0.3f, -2}}, {"right and high", {2, 3, 1}}, {"ahead", {0, 1.6f, 2.5f}}};
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::SceneObject& key = box_object("Key" + std::to_string(i++), c.pos, {0.2f, 0.2f, 0.2f});
    key.set_tag("key");
    ASSERT_EQ(PhysicsScenarioDriver::aim_at(program(), &key), "");
    frames(1);  // the character keeps the view it was given
    auto hit = centre_ray(10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, &key);
    // Takes this key out of the way, so it can't block the ray to the next one.
    key.set_active(false);
  }
  EXPECT_NEAR(player_->transform().euler_angles().x, 0.0f, 1e-3f);  // yaw only on the body
}

TEST_F(DriverTest, AimNoneFindsEmptySkyOrSaysWhy) {
  // Spans x -5 to 5 and y -4 to 6 in front of the player, so keeping the current view would not
  // pass.
  box_object("Ahead", {0, 1, 3}, {10, 10, 1});
  ASSERT_EQ(PhysicsScenarioDriver::aim_at(program(), nullptr), "");
  EXPECT_FALSE(centre_ray(1000.0f).has_value());

  box_object("Lid", {0, 5, 0}, {40, 1, 40});  // with the floor, walls and a lid: a closed box
  // The walls run from y -1 to 5, overlapping the floor's top at 0 and the lid's underside at 4.5,
  // which leaves no gap for a ray.
  box_object("W1", {0, 2, 20}, {40, 6, 1});
  box_object("W2", {0, 2, -20}, {40, 6, 1});
  box_object("W3", {20, 2, 0}, {1, 6, 40});
  box_object("W4", {-20, 2, 0}, {1, 6, 40});
  EXPECT_EQ(PhysicsScenarioDriver::aim_at(program(), nullptr), "every direction tried hits a collider within 1000 units");
}

TEST_F(DriverTest, AimAndTeleportErrors) {
  // An object without a collider (a marker) is aimed at by its position.
  eng::SceneObject& bare = object("Bare", {0, 0, 5});
  EXPECT_EQ(PhysicsScenarioDriver::aim_at(program(), &bare), "");
  eng::SceneObject& spot = object("Spot", {7, 0.9f, -3});
  ASSERT_EQ(PhysicsScenarioDriver::teleport_to(program(), spot), "");
  EXPECT_EQ(player_->transform().position(), glm::vec3(7, 0.9f, -3));
  // The camera keeps its own tag, so both refusals below come from the missing player alone.
  player_->set_tag("Untagged");
  EXPECT_EQ(PhysicsScenarioDriver::teleport_to(program(), spot), "no active object is tagged \"Player\"");
  EXPECT_EQ(PhysicsScenarioDriver::aim_at(program(), &spot), "no active object is tagged \"Player\"");
}

}  // namespace
