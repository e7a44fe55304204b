/*
 * Checks how a camera is picked from the scene and how viewport points turn into world rays. Main
 * goes by tag, while live goes by depth and then by which camera was switched on last; both skip
 * cameras that are disabled or sit on inactive objects. The ray tests place a camera, ask it for a
 * ray and compare it with hand-worked geometry, and the last one passes such a ray on to the
 * physics raycast.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.h"
#include "platform/render/Camera.h"

namespace {

using physics_test::PhysicsFixture;

class CameraTest : public ::testing::Test, public PhysicsFixture {
 protected:
  eng::Camera& camera(const std::string& name, const std::string& tag, float depth = 0.0f) {
    eng::SceneObject& g = object(name, {0, 0, 0});
    g.set_tag(tag);
    auto& c = world().add_component<eng::Camera>(g);
    c.depth = depth;
    return c;
  }
};

TEST_F(CameraTest, MainIsTheFirstActiveEnabledTaggedCamera) {
  EXPECT_EQ(eng::Camera::main(program()), nullptr);
  camera("Side", "Untagged");
  EXPECT_EQ(eng::Camera::main(program()), nullptr);
  auto& a = camera("A", "MainCamera");
  auto& b = camera("B", "MainCamera");
  EXPECT_EQ(eng::Camera::main(program()), &a);
  a.set_enabled(false);
  EXPECT_EQ(eng::Camera::main(program()), &b);
  a.set_enabled(true);
  // Here the component stays enabled and its object goes inactive, which rules the camera out just
  // as disabling it did.
  a.game_object().set_active(false);
  EXPECT_EQ(eng::Camera::main(program()), &b);
  b.game_object().set_tag("Untagged");
  EXPECT_EQ(eng::Camera::main(program()), nullptr);
}

TEST_F(CameraTest, LiveIsTheHighestDepthAndSwitchingCuts) {
  EXPECT_EQ(eng::Camera::live(program()), nullptr);
  auto& player = camera("PlayerCam", "MainCamera", 0.0f);
  auto& cut = camera("CutCam", "Untagged", 0.0f);
  cut.game_object().set_active(false);
  EXPECT_EQ(eng::Camera::live(program()), &player);

  // "Camera off; Camera2 on", and the other way round: either order ends on the one left on.
  player.game_object().set_active(false);
  cut.game_object().set_active(true);
  EXPECT_EQ(eng::Camera::live(program()), &cut);
  player.game_object().set_active(true);  // a tie goes to the one switched on last
  EXPECT_EQ(eng::Camera::live(program()), &player);
  // The player camera was switched on last, but recency settles ties alone: depth 5 beats depth 0.
  cut.depth = 5.0f;
  EXPECT_EQ(eng::Camera::live(program()), &cut);
  cut.set_enabled(false);
  EXPECT_EQ(eng::Camera::live(program()), &player);
}

TEST_F(CameraTest, ViewportRaysFollowTheViewAndTheScreenAspect) {
  auto& c = camera("Cam", "MainCamera");
  c.nearPlane = 0.5f;
  c.transform().set_position({1, 2, 3});
  c.transform().set_euler_angles({0, 90, 0});  // looking along +X
  const float aspect = 1280.0f / 720.0f;
  EXPECT_NEAR(c.aspect(), aspect, 1e-5f);

  const eng::Ray centre = c.ray_through_viewport({0.5f, 0.5f});
  EXPECT_NEAR(glm::distance(centre.direction, glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
  // Rays start on the near plane, not at the eye: x 1 plus the near distance 0.5 along +X gives
  // 1.5.
  EXPECT_NEAR(glm::distance(centre.origin, glm::vec3(1.5f, 2, 3)), 0.0f, 1e-5f);

  // Half of a 60 degree vertical field of view, which the test leaves at its default.
  const float half = glm::radians(30.0f);
  const eng::Ray top = c.ray_through_viewport({0.5f, 1.0f});
  EXPECT_NEAR(std::asin(top.direction.y), half, 1e-4f);
  // The aspect widens the tangent, not the angle: tan 30 is 0.577, times 1.778 is 1.026, so the
  // right edge lies about 45.7 degrees out.
  const eng::Ray right = c.ray_through_viewport({1.0f, 0.5f});
  // Right of a view along +X is -Z.
  EXPECT_NEAR(std::atan2(-right.direction.z, right.direction.x), std::atan(std::tan(half) * aspect), 1e-4f);
  EXPECT_NEAR(glm::length(right.direction), 1.0f, 1e-5f);
}

TEST_F(CameraTest, CentreRayFindsWhatIsInFrontWithinReach) {
  auto& c = camera("Cam", "MainCamera");
  // A depth of 0.2 centred on z 2.5 puts the near face at z 2.4.
  box_object("Door", {0, 0, 2.5f}, {1, 2, 0.2f}).set_tag("door3");
  physics().sync_transforms();
  const eng::Ray r = c.ray_through_viewport({0.5f, 0.5f});
  auto hit = physics().raycast(r.origin, r.direction, 3.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->tag(), "door3");
  c.transform().set_position({0, 0, -1});  // now 3.2 from the near plane: out of reach
  const eng::Ray far = c.ray_through_viewport({0.5f, 0.5f});
  EXPECT_FALSE(physics().raycast(far.origin, far.direction, 3.0f).has_value());
}

}  // namespace
