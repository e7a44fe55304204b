// A level's root of a couple of thousand colliders switched on at once: the broadphase stays
// shallow (a row of neighbours inserted one by one used to make a chain as long as the row), and
// rays, trigger reports and switching off behave as they do for a single collider.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <string>

#include "PhysicsTestSupport.h"

namespace {

using physics_test::PhysicsFixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int kBoxes = 2000;
constexpr int kZones = 80;  // more trigger volumes than a moved collider could test one by one

class BulkSwitchTest : public ::testing::TestWithParam<bool>, public PhysicsFixture {
 protected:
  // Boxes in a row along x, 1.5 m apart; trigger zones above every 25th one; a probed mover in
  // zone 7. With a dynamic body Bullet steps too, and moves what rests into its other tree.
  void SetUp() override {
    root_ = &object("Level", {0, 0, 0});
    root_->set_active(false);
    for (int i = 0; i < kBoxes; ++i) box(object("Box" + std::to_string(i), {i * 1.5f, 0, 0}, root_), {1, 1, 1});
    for (int z = 0; z < kZones; ++z)
      box(probed(object("Zone" + std::to_string(z), {z * 25 * 1.5f, 5, 0}, root_)), {1, 1, 1}, true);
    mover_ = &probed(object("Mover", {7 * 25 * 1.5f, 5, 0}, root_));
    box(*mover_, {0.5f, 0.5f, 0.5f});
    if (GetParam()) {
      eng::SceneObject& crate = object("Crate", {-50, 0, 0});
      box(crate, {1, 1, 1});
      world().add_component<eng::PhysicsBody>(crate).gravityOn = false;
    }
    frames(1);
  }

  // The box a ray straight down onto box i hits, or "" for none.
  std::string hit_below(int i) {
    const auto hit = physics().raycast({i * 1.5f, 3, 0}, {0, -1, 0}, 10.0f);
    return hit ? hit->object->name() : std::string();
  }

  eng::SceneObject* root_ = nullptr;
  eng::SceneObject* mover_ = nullptr;
};

TEST_P(BulkSwitchTest, SwitchedOnTogetherStaysShallowAndReportsLikeOne) {
  root_->set_active(true);
  EXPECT_EQ(hit_below(1234), "Box1234");  // seen at once, before any step
  frames(1);
  EXPECT_THAT(lines(), ElementsAre("Zone7 enter Mover", "Mover enter Zone7"));
  lines().clear();
  // Past the steps in which Bullet moves resting proxies into its other tree.
  frames(4);
  EXPECT_THAT(lines(), IsEmpty());
  EXPECT_LE(physics().broadphase_depth(), 40);
  for (const int i : {0, 999, kBoxes - 1}) EXPECT_EQ(hit_below(i), "Box" + std::to_string(i));

  // A zone that moved is found where it is now, by a mover and by a resting box alike.
  eng::SceneObject* zone = world().find_path("Level/Zone3");
  zone->transform().set_position({1, 0, 0});  // over Box0 and Box1
  mover_->transform().set_position({1, 0.5f, 0});
  frames(1);
  EXPECT_THAT(lines(), ElementsAre("Zone3 enter Box0", "Zone3 enter Box1", "Zone3 enter Mover", "Mover enter Zone3",
                                   "Zone7 exit Mover", "Mover exit Zone7"));
  lines().clear();

  root_->set_active(false);
  frames(1);
  EXPECT_THAT(lines(), IsEmpty());  // both sides of every pair are off
  EXPECT_EQ(hit_below(1234), "");
  EXPECT_EQ(physics().collider_count(), GetParam() ? 1u : 0u);
}

TEST_P(BulkSwitchTest, SwitchedOffBeforeAStepLeavesNothingBehind) {
  root_->set_active(true);
  root_->set_active(false);
  EXPECT_EQ(hit_below(5), "");
  frames(2);
  EXPECT_THAT(lines(), IsEmpty());
  root_->set_active(true);
  world().destroy(*root_);
  frames(2);
  EXPECT_EQ(hit_below(5), "");
  EXPECT_EQ(physics().collider_count(), GetParam() ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutADynamicBody, BulkSwitchTest, ::testing::Bool());

}  // namespace
