#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "PhysicsTestSupport.h"
#include "app/PhysicsScenarioDriver.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

namespace {

// The front door of the first level, from scene data: a chain hanging on the door until gravity is
// switched on, a hide zone, a crate with a broken size, and the player.
class SceneDataTest : public ::testing::Test {
 protected:
  void frames(int n) { test_world_.frames(n); }
  eng::SceneObject& find(const char* path) {
    eng::SceneObject* g = program_->world().find_path(path);
    if (g == nullptr) throw std::runtime_error(std::string("no ") + path);
    return *g;
  }
  testing_support::TestWorld test_world_{std::string(PH_FIXTURES_DIR) + "/physics", {physics_test::register_probe}, testing_support::TestWorld::Start::None};
  eng::Program* program_ = &test_world_.program;
};

TEST_F(SceneDataTest, FrontDoorChainFallsAndTheZoneReportsThePlayer) {
  ASSERT_TRUE(program_->scenes().load_now("FrontDoor"));
  eng::Log& log = program_->log();
  EXPECT_EQ(log.count_containing("Collider ignored: object \"BrokenCrate\" (scene \"FrontDoor\"), BoxShape: size"), 1u);
  EXPECT_EQ(log.count_containing("unknown mesh \"crate\""), 1u);

  // The player looks straight at the door: the aim ray (3 units) finds a half of it.
  frames(1);
  eng::Camera* cam = eng::Camera::main(*program_);
  ASSERT_NE(cam, nullptr);
  const eng::Ray r = cam->ray_through_viewport({0.5f, 0.5f});
  auto hit = eng::PhysicsWorld::of(*program_).raycast(r.origin, r.direction, 3.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_THAT(hit->object->tag(), ::testing::AnyOf("maindoorleft", "maindoorright"));

  eng::SceneObject& chain = find("MainDoor/ChainLock");
  frames(30);
  EXPECT_NEAR(chain.transform().position().y, 1.25f, 1e-4f);
  chain.get_component<eng::PhysicsBody>()->gravityOn = true;
  frames(120);
  EXPECT_NEAR(chain.transform().position().y, 0.3f, 0.06f);

  ASSERT_EQ(app::PhysicsScenarioDriver::teleport_to(*program_, find("HideZone")), "");
  frames(1);
  EXPECT_THAT(program_->state<physics_test::TriggerLines>().lines,
              ::testing::ElementsAre("HideZone enter Player", "Player enter HideZone"));
}

}  // namespace
