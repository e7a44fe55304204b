/*
 * Casts rays at boxes, spheres and capsules and checks which object is hit, how far away and with
 * what normal. The later tests cover how the physics world keeps up with the scene: switching an
 * object on or off counts at once, while moved transforms and edited fields are taken in by
 * sync_transforms() or by running frames. Colliders with unusable sizes are logged and stay out
 * until they are corrected. Objects are spread far apart, so a test's own shapes don't get in the
 * way of those from SetUp.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"

namespace {

using physics_test::PhysicsFixture;

class RaycastTest : public ::testing::Test, public PhysicsFixture {
 protected:
  void SetUp() override {
    // Along +Z from the origin: a wall at 5, a trigger volume in front of it at 2, a sphere at 8.
    box_object("Wall", {0, 0, 5}, {4, 4, 1});
    box_object("Zone", {0, 0, 2}, {1, 1, 1}, true);
    eng::SceneObject& ball = object("Ball", {0, 0, 8});
    // The near side of the ball is at z 7.5, hidden behind the wall until that is switched off.
    world().add_component<eng::SphereShape>(ball).radius = 0.5f;
    physics().sync_transforms();
  }
};

TEST_F(RaycastTest, FirstHitWithinDistance) {
  struct Case {
    const char* what;
    float reach;
    bool triggers;
    const char* expect;  // nullptr: no hit
    float distance;
  };
  // Faces lie half a thickness before the centres: the zone's at 2 - 0.5 = 1.5 and the wall's at 5
  // - 0.5 = 4.5. The reach is inclusive, so 1.5 still touches the zone while 1.4 does not.
  const Case cases[] = {
      {"trigger first by default", 10.0f, true, "Zone", 1.5f},
      {"triggers left out", 10.0f, false, "Wall", 4.5f},
      {"short of the trigger", 1.4f, true, nullptr, 0.0f},
      {"exactly at the trigger face", 1.5f, true, "Zone", 1.5f},
      {"short of the wall without triggers", 4.0f, false, nullptr, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto hit = physics().raycast({0, 0, 0}, {0, 0, 1}, c.reach, c.triggers);
    if (c.expect == nullptr) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name(), c.expect);
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    EXPECT_NEAR(hit->point.z, c.distance, 1e-4f);
    // The normal points back against the ray, out of the face that was hit.
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
    EXPECT_EQ(&hit->collider->game_object(), hit->object);
  }
}

TEST_F(RaycastTest, InactiveDisabledAndStartingInsideAreNotHit) {
  // No sync follows this or the switches below: going inactive or disabled takes effect for the
  // very next ray.
  world().find_path("Zone")->set_active(false);
  auto hit = physics().raycast({0, 0, 0}, {0, 0, 1}, 10.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->name(), "Wall");

  world().find_path("Wall")->get_component<eng::BoxShape>()->set_enabled(false);
  hit = physics().raycast({0, 0, 0}, {0, 0, 1}, 10.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->name(), "Ball");
  EXPECT_NEAR(hit->distance, 7.5f, 1e-4f);

  // From inside the sphere: nothing behind it either.
  EXPECT_FALSE(physics().raycast({0, 0, 8}, {0, 0, 1}, 10.0f).has_value());

  world().find_path("Zone")->set_active(true);  // back in at once
  hit = physics().raycast({0, 0, 0}, {0, 0, 1}, 10.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->name(), "Zone");
}

TEST_F(RaycastTest, FollowsRotationScaleAndParent) {
  // A child box, scaled by its parent and turned 90 degrees: size (1, 1, 4) becomes 8 long on X.
  eng::SceneObject& parent = object("Parent", {0, 10, 0});
  parent.transform().set_local_scale(glm::vec3(2.0f));
  eng::SceneObject& child = object("Stick", {0, 10, 0}, &parent);
  child.transform().set_euler_angles({0, 90, 0});
  box(child, {1, 1, 4});
  physics().sync_transforms();
  auto hit = physics().raycast({-10, 10, 0}, {1, 0, 0}, 20.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->name(), "Stick");
  // The turned stick reaches from x -4 to 4, so a ray from x -10 meets it after 6 units.
  EXPECT_NEAR(hit->distance, 6.0f, 1e-3f);
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-3f);

  // Moving the parent moves the collider at the next sync.
  parent.transform().set_local_position({0, 20, 0});
  physics().sync_transforms();
  // The child went up with its parent to y 20, which leaves nothing at the old height.
  EXPECT_FALSE(physics().raycast({-10, 10, 0}, {1, 0, 0}, 20.0f).has_value());
  EXPECT_TRUE(physics().raycast({-10, 20, 0}, {1, 0, 0}, 20.0f).has_value());
}

TEST_F(RaycastTest, CapsuleSidesAndCaps) {
  eng::SceneObject& g = object("Pill", {0, 20, 0});
  auto& cap = world().add_component<eng::CapsuleShape>(g);
  cap.radius = 0.5f;
  // The height includes both caps: half of 3 less the radius 0.5 puts each cap centre 1 unit from
  // the middle, and the tips at y 18.5 and 21.5.
  cap.height = 3.0f;  // caps' centres at y 19 and 21
  physics().sync_transforms();
  // At y 20.9 the ray still meets the straight side, just below the cap's centre at 21, so the hit
  // is at x -0.5.
  auto side = physics().raycast({-5, 20.9f, 0}, {1, 0, 0}, 10.0f);
  ASSERT_TRUE(side.has_value());
  EXPECT_NEAR(side->distance, 4.5f, 1e-3f);
  auto top = physics().raycast({0, 30, 0}, {0, -1, 0}, 20.0f);
  ASSERT_TRUE(top.has_value());
  EXPECT_NEAR(top->distance, 30.0f - 21.5f, 1e-3f);
  EXPECT_NEAR(top->normal.y, 1.0f, 1e-3f);
  // 21.6 is just above the tip at 21.5. A shape that added the caps on top of the height would be
  // hit here.
  EXPECT_FALSE(physics().raycast({-5, 21.6f, 0}, {1, 0, 0}, 10.0f).has_value());
}

TEST_F(RaycastTest, SizesChangedAtRunTimeArePickedUpWithinAFewSteps) {
  // Lets the colliders settle first, so the new size can't be picked up merely because the zone is
  // fresh.
  frames(eng::PhysicsWorld::kFieldRounds + 1);  // long settled
  auto& zone = *world().find_path("Zone")->get_component<eng::BoxShape>();
  zone.size = {1, 1, 3};  // front face from z 1.5 to 0.5
  // Writing a field directly announces nothing; within this many frames the physics world has
  // looked at the collider again and noticed the change.
  frames(eng::PhysicsWorld::kFieldRounds);
  auto hit = physics().raycast({0, 0, 0}, {0, 0, 1}, 10.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, 0.5f, 1e-4f);
  zone.triggerVolume = false;
  physics().sync_transforms();  // at once
  // With triggers left out, the zone can be the first hit only if it now counts as solid;
  // otherwise the wall behind it would answer.
  hit = physics().raycast({0, 0, 0}, {0, 0, 1}, 10.0f, false);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->name(), "Zone");
}

TEST_F(RaycastTest, DegenerateRaysMiss) {
  // A direction of zero length, a reach of zero and a negative reach each give no hit.
  EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 0}, 10.0f).has_value());
  EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 1}, 0.0f).has_value());
  EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 1}, -1.0f).has_value());
  // Unnormalised directions are fine.
  auto hit = physics().raycast({0, 0, 0}, {0, 0, 7}, 10.0f);
  ASSERT_TRUE(hit.has_value());
  // Distance is measured in world units, not in multiples of the direction passed in: 1.5, not 1.5
  // / 7.
  EXPECT_NEAR(hit->distance, 1.5f, 1e-4f);
}

TEST_F(RaycastTest, BadSizesAreReportedAndIgnored) {
  struct Case {
    const char* name;
    int kind;  // 0 box, 1 sphere, 2 capsule
    // Boxes use all three values, spheres take the radius from x, and capsules take the radius
    // from x and the height from y.
    glm::vec3 dims;
  };
  const Case cases[] = {{"FlatBox", 0, {1, 0, 1}}, {"NegBox", 0, {1, 1, -2}}, {"NoBall", 1, {0, 0, 0}},
                        {"NegBall", 1, {-1, 0, 0}}, {"ThinPill", 2, {0, 2, 0}}, {"ShortPill", 2, {0.5f, -1, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::SceneObject& g = object(c.name, {0, -50, 0});
    if (c.kind == 0) box(g, c.dims);
    if (c.kind == 1) world().add_component<eng::SphereShape>(g).radius = c.dims.x;
    if (c.kind == 2) {
      auto& k = world().add_component<eng::CapsuleShape>(g);
      k.radius = c.dims.x;
      k.height = c.dims.y;
    }
    physics().sync_transforms();
    g.transform().set_position({0, -49, 0});  // moving it does not bring it in either
    physics().sync_transforms();  // reported once, not every step
    // Two syncs have run by now, yet the log holds one line. The count covers the whole log, so
    // each case needs an object name of its own.
    EXPECT_EQ(program().log().count_containing(std::string("Collider ignored: object \"") + g.path() + "\""), 1u);
    EXPECT_FALSE(g.get_component<eng::Collider>()->in_world());
    EXPECT_FALSE(physics().raycast({0, -40, 0}, {0, -1, 0}, 20.0f).has_value());
    g.set_active(false);
  }
  // Fixing the size brings it in.
  eng::SceneObject* flat = world().find_path("FlatBox");
  flat->set_active(true);
  // Correcting the field is enough; the next sync accepts the collider without it being added
  // again.
  flat->get_component<eng::BoxShape>()->size = {1, 1, 1};
  physics().sync_transforms();
  EXPECT_TRUE(flat->get_component<eng::Collider>()->in_world());
  EXPECT_TRUE(physics().raycast({0, -40, 0}, {0, -1, 0}, 20.0f).has_value());
}

TEST_F(RaycastTest, OnlyWhatMovedIsBroughtUpToDateAndSubtreesFollowTheirRoot) {
  // A leaf two levels under a hinge, like a door leaf under an animated hinge.
  eng::SceneObject& hinge = object("Hinge", {0, 100, 0});
  eng::SceneObject& arm = object("Arm", {0, 100, 0}, &hinge);
  eng::SceneObject& leaf = object("Leaf", {0, 100, 30}, &arm);
  box(leaf, {1, 1, 1});
  // Two units apart and one wide, the crates don't touch, and at y -20 they are clear of the rays
  // below. They are here to make needless updates show up in the count.
  for (int i = 0; i < 200; ++i) box_object("Crate", {static_cast<float>(2 * i), -20, 0}, {1, 1, 1});
  // New colliders are still being looked at during the first rounds, so the baseline is taken
  // after these have passed.
  frames(eng::PhysicsWorld::kFieldRounds + 2);
  const auto settled = physics().collider_updates();
  frames(30);
  EXPECT_EQ(physics().collider_updates(), settled) << "resting colliders are not brought up to date";

  hinge.transform().set_euler_angles({0, 90, 0});
  frames(1);
  // The hinge and the arm turned as well but carry no colliders, so the count goes up by one for
  // the leaf.
  EXPECT_EQ(physics().collider_updates(), settled + 1) << "only the leaf moved";
  EXPECT_FALSE(physics().raycast({0, 110, 30}, {0, -1, 0}, 20.0f).has_value());
  // A yaw of 90 degrees takes +Z to +X, so the leaf swings from (0, 100, 30) to (30, 100, 0).
  auto hit = physics().raycast({30, 110, 0}, {0, -1, 0}, 20.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, &leaf);

  // The leaf's local offset (0, 0, 30) now counts from the world's origin. Its top is at y 0.5,
  // hence 9.5 from a ray that starts at y 10.
  leaf.set_parent(nullptr, false);  // its local pose is now its world pose
  frames(1);
  hit = physics().raycast({0, 10, 30}, {0, -1, 0}, 20.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, &leaf);
  EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
}

}  // namespace
