#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"

namespace {

using physics_test::PhysicsFixture;

class BodyTest : public ::testing::Test, public PhysicsFixture {
 protected:
  void SetUp() override {
    box_object("Floor", {0, -0.5f, 0}, {20, 1, 20});
    chain_ = &box_object("Chain", {0, 3, 0}, {0.2f, 0.6f, 0.2f});
    body_ = &world().add_component<eng::PhysicsBody>(*chain_);
    body_->gravityOn = false;
  }
  eng::SceneObject* chain_ = nullptr;
  eng::PhysicsBody* body_ = nullptr;
};

TEST_F(BodyTest, GravitySwitchedOnMakesARestingBodyFallOntoTheFloor) {
  frames(60);
  EXPECT_NEAR(chain_->transform().position().y, 3.0f, 1e-4f);  // hangs where it was put

  body_->gravityOn = true;
  frames(10);
  const float y = chain_->transform().position().y;
  EXPECT_LT(y, 2.9f);
  frames(170);
  // At rest on the floor: its half height (0.3) above y = 0, within Bullet's margins.
  EXPECT_NEAR(chain_->transform().position().y, 0.3f, 0.06f);
  EXPECT_NEAR(body_->velocity().y, 0.0f, 0.05f);
}

TEST_F(BodyTest, KinematicStopsAndFollowsItsTransform) {
  body_->gravityOn = true;
  frames(20);
  body_->kinematicBody = true;
  frames(1);
  const float y = chain_->transform().position().y;
  frames(30);
  EXPECT_FLOAT_EQ(chain_->transform().position().y, y);
  EXPECT_EQ(body_->velocity(), glm::vec3(0.0f));

  // Moved by hand, its collider goes along (a ray finds it there).
  chain_->transform().set_position({5, 1, 0});
  frames(1);
  EXPECT_FLOAT_EQ(chain_->transform().position().x, 5.0f);
  auto hit = physics().raycast({5, 5, 0}, {0, -1, 0}, 10.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, chain_);

  // Dynamic again: it falls from there.
  body_->kinematicBody = false;
  frames(60);
  EXPECT_NEAR(chain_->transform().position().y, 0.3f, 0.06f);
  EXPECT_NEAR(chain_->transform().position().x, 5.0f, 0.05f);
}

TEST_F(BodyTest, TeleportingADynamicBodyAndSwitchingItOff) {
  body_->gravityOn = true;
  frames(120);
  chain_->transform().set_position({-3, 4, 0});
  frames(1);
  EXPECT_NEAR(chain_->transform().position().x, -3.0f, 1e-3f);
  EXPECT_GT(chain_->transform().position().y, 3.9f);
  frames(1);
  chain_->transform().set_position({3, 4, 0});  // right after a step, brought up to date at once
  physics().sync_transforms();
  frames(1);
  EXPECT_NEAR(chain_->transform().position().x, 3.0f, 1e-3f);
  EXPECT_GT(chain_->transform().position().y, 3.9f);

  body_->set_enabled(false);  // a plain static collider where it stands
  const glm::vec3 at = chain_->transform().position();
  frames(30);
  EXPECT_EQ(chain_->transform().position(), at);
  body_->set_enabled(true);
  frames(120);
  EXPECT_NEAR(chain_->transform().position().y, 0.3f, 0.06f);
}

TEST_F(BodyTest, CollidersJoiningLeavingAndResizingABody) {
  body_->gravityOn = true;
  auto& ball = world().add_component<eng::SphereShape>(*chain_);
  ball.radius = 0.5f;  // now the lowest part: rests on it
  auto* box = chain_->get_component<eng::BoxShape>();
  box->size = {0.2f, 0.4f, 0.2f};
  frames(120);
  EXPECT_NEAR(chain_->transform().position().y, 0.5f, 0.06f);
  ball.set_enabled(false);  // back on the box alone
  frames(120);
  EXPECT_NEAR(chain_->transform().position().y, 0.2f, 0.06f);
  physics().sync_transforms();
  world().destroy(*chain_);
  frames(5);
  EXPECT_FALSE(physics().raycast({0, 5, 0}, {0, -1, 0}, 10.0f).has_value() &&
               physics().raycast({0, 5, 0}, {0, -1, 0}, 10.0f)->object->name() == "Chain");
}

TEST_F(BodyTest, NoStepsWhileTimeStandsStill) {
  body_->gravityOn = true;
  world().time().scale = 0.0f;
  const auto steps = physics().steps();
  frames(30);
  EXPECT_EQ(physics().steps(), steps);
  EXPECT_NEAR(chain_->transform().position().y, 3.0f, 1e-4f);
  world().time().scale = 1.0f;
  frames(3);
  EXPECT_EQ(physics().steps(), steps + 3);
  // A long frame takes a few steps, not dozens.
  program().frame(1.0);
  EXPECT_EQ(physics().steps(), steps + 3 + eng::PhysicsWorld::kMaxStepsPerFrame);
}

}  // namespace
