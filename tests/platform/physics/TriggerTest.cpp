#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <algorithm>

#include "PhysicsTestSupport.h"

namespace {

using physics_test::PhysicsFixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TriggerTest : public ::testing::Test, public PhysicsFixture {
 protected:
  void SetUp() override {
    zone_ = &probed(box_object("Zone", {0, 0, 0}, {2, 2, 2}, true));
    mover_ = &probed(box_object("Mover", {-5, 0, 0}, {1, 1, 1}));
    frames(1);
  }
  eng::SceneObject* zone_ = nullptr;
  eng::SceneObject* mover_ = nullptr;
};

TEST_F(TriggerTest, EnterAndExitOnceEachForBothObjects) {
  // Walk through the zone in small steps: enter once, stay quiet inside, exit once.
  for (float x = -5.0f; x <= 5.0f; x += 0.25f) {
    mover_->transform().set_local_position({x, 0, 0});
    frames(1);
  }
  EXPECT_THAT(lines(), ElementsAre("Zone enter Mover", "Mover enter Zone", "Zone exit Mover", "Mover exit Zone"));
}

TEST_F(TriggerTest, TouchingCountsAndStaticPairsNeedNoBody) {
  mover_->transform().set_local_position({1.5f, 0, 0});  // faces meet at x = 1
  frames(1);
  EXPECT_THAT(lines(), ElementsAre("Zone enter Mover", "Mover enter Zone"));
}

TEST_F(TriggerTest, SwitchedOnInsideEntersSwitchedOffInsideExitsToTheOther) {
  mover_->set_active(false);
  mover_->transform().set_local_position({0.0f, 0, 0});
  frames(2);
  EXPECT_THAT(lines(), IsEmpty());

  mover_->set_active(true);
  frames(1);
  EXPECT_THAT(lines(), ElementsAre("Zone enter Mover", "Mover enter Zone"));
  lines().clear();

  mover_->set_active(false);
  frames(1);
  EXPECT_THAT(lines(), ElementsAre("Zone exit Mover"));  // the switched-off one gets nothing
  lines().clear();

  // The zone itself switched off around an active collider: the collider hears exit.
  mover_->set_active(true);
  frames(1);
  lines().clear();
  zone_->set_active(false);
  frames(1);
  EXPECT_THAT(lines(), ElementsAre("Mover exit Zone"));
  lines().clear();
  frames(3);
  EXPECT_THAT(lines(), IsEmpty());
}

TEST_F(TriggerTest, DisabledColliderExitsToBothAndOffOnBeforeAStepGivesExitThenEnter) {
  mover_->transform().set_local_position({0.0f, 0, 0});
  frames(1);
  lines().clear();
  auto* c = mover_->get_component<eng::BoxShape>();
  c->set_enabled(false);
  frames(1);
  EXPECT_THAT(lines(), ElementsAre("Zone exit Mover", "Mover exit Zone"));
  lines().clear();
  c->set_enabled(true);
  frames(1);
  lines().clear();

  mover_->set_active(false);
  mover_->set_active(true);
  frames(1);
  // Both are active when the step reports, so both hear both.
  EXPECT_THAT(lines(), ElementsAre("Zone exit Mover", "Mover exit Zone", "Zone enter Mover", "Mover enter Zone"));
}

TEST_F(TriggerTest, DestroyedInsideReportsExitToTheSurvivor) {
  mover_->transform().set_local_position({0.0f, 0, 0});
  frames(1);
  lines().clear();
  world().destroy(*zone_);
  frames(1);  // destroyed at the end of this frame
  EXPECT_THAT(lines(), ElementsAre("Mover exit Zone"));
  lines().clear();
  frames(2);
  EXPECT_THAT(lines(), IsEmpty());
}

TEST_F(TriggerTest, TwoSolidsDoNotReportAndTriggersReachDisabledBehaviours) {
  eng::SceneObject& wall = probed(box_object("Wall", {-5, 0, 0}, {1, 1, 1}));
  frames(1);
  EXPECT_THAT(lines(), IsEmpty());  // Mover and Wall overlap; neither is a trigger

  wall.get_component<physics_test::TriggerProbe>()->set_enabled(false);
  wall.transform().set_local_position({0, 0, 0});
  frames(1);
  EXPECT_THAT(lines(), ElementsAre("Zone enter Wall", "Wall enter Zone"));
}

TEST_F(TriggerTest, SpheresAndCapsulesInVolumes) {
  struct Case {
    const char* what;
    glm::vec3 pos;
    bool inside;
  };
  // A sphere of radius 0.5 near the zone (cube of half size 1 at the origin).
  const Case cases[] = {{"clear of a face", {1.6f, 0, 0}, false},
                        {"into a face", {1.4f, 0, 0}, true},
                        {"clear of an edge", {1.4f, 1.4f, 0}, false},  // 0.566 from the edge
                        {"deep inside", {0, 0, 0}, true}};
  eng::SceneObject& ball = probed(object("Ball", {20, 0, 0}));
  world().add_component<eng::SphereShape>(ball).radius = 0.5f;
  frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lines().clear();
    ball.transform().set_local_position(c.pos);
    frames(1);
    const auto near = physics().overlap_sphere(c.pos, 0.5f);
    const bool inside = std::find(near.begin(), near.end(), zone_->get_component<eng::Collider>()) != near.end();
    EXPECT_EQ(inside, c.inside);
    ball.transform().set_local_position({20, 0, 0});
    frames(1);
    if (c.inside) EXPECT_THAT(lines(), ElementsAre("Zone enter Ball", "Ball enter Zone", "Zone exit Ball", "Ball exit Zone"));
    else EXPECT_THAT(lines(), IsEmpty());
  }

  eng::SceneObject& pill = probed(object("Pill", {0, 3.4f, 0}));
  auto& cap = world().add_component<eng::CapsuleShape>(pill);
  cap.radius = 0.5f;
  cap.height = 3.0f;  // lower cap reaches y = 1.9: clear of the zone's top at 1
  lines().clear();
  frames(1);
  EXPECT_THAT(lines(), IsEmpty());
  pill.transform().set_local_position({0, 2.4f, 0});  // lower cap down to 0.9
  frames(1);
  EXPECT_THAT(lines(), ElementsAre("Zone enter Pill", "Pill enter Zone"));
}

}  // namespace
