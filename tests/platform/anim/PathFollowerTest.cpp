// The path follower: arrival times on game time, facing, looping and stopping, pause, bad paths.
#include "platform/anim/AnimTestSupport.h"
#include "platform/anim/PathFollower.h"

namespace {

using anim_test::AnimFixture;

// Walks an object along waypoints and checks where it stands, which way it faces and whether it
// has finished after given stretches of time. The walker and its follower are made with the
// fixture; a test fills in the path and options first and then calls start(), since the follower
// sets off when it is enabled unless startOnEnable is off. The last test makes followers of its
// own in a running world, and switches their objects off while it sets them up.
class PathFollowerTest : public AnimFixture {
 protected:
  eng::SceneObject& walker = object("Teacher");
  eng::PathFollower& path = world.add_component<eng::PathFollower>(walker);

  // An L: 2 units ahead (+Z), then 2 to the right (+X).
  void l_path() {
    path.waypoints.push_back(eng::Ref<eng::SceneObject>(point("P0", {0, 0, 2})));
    path.waypoints.push_back(eng::Ref<eng::SceneObject>(point("P1", {2, 0, 2})));
    // Both legs are 2 units long, so at this speed each takes one second.
    path.speed = 2.0f;
  }
  eng::SceneObject& point(const std::string& name, glm::vec3 at) {
    eng::SceneObject& p = object(name);
    p.transform().set_local_position(at);
    return p;
  }
  [[nodiscard]] glm::vec3 pos() const { return walker.transform().position(); }
  [[nodiscard]] float facing_error(glm::vec3 dir) const {
    // The length of the difference between two unit vectors: 0 for the same direction, 2 for the
    // opposite one. The direction passed in must not be zero, as it is normalized.
    return glm::length(walker.transform().forward() - glm::normalize(dir));
  }
};

TEST_F(PathFollowerTest, ReachesEachWaypointOnTimeFacingItsWayThenStops) {
  l_path();
  start();
  struct Row {
    double at;
    glm::vec3 where;
    glm::vec3 facing;
    bool finished;
  };
  // The whole path is 4 units, which takes 2 s at speed 2. At 1.0 the walker stands on P0 but
  // still faces along the leg it has just walked.
  const Row rows[] = {
      {0.5, {0, 0, 1}, {0, 0, 1}, false},
      {1.0, {0, 0, 2}, {0, 0, 1}, false},  // at P0
      {1.5, {1, 0, 2}, {1, 0, 0}, false},  // turned right towards P1
      {2.0, {2, 0, 2}, {1, 0, 0}, true},
      {4.0, {2, 0, 2}, {1, 0, 0}, true},  // stays at the last one
  };
  double now = 0;
  for (const Row& r : rows) {
    seconds(r.at - now);
    now = r.at;
    SCOPED_TRACE(r.at);
    EXPECT_NEAR(glm::length(pos() - r.where), 0.0f, 1e-3f);
    EXPECT_NEAR(facing_error(r.facing), 0.0f, 1e-3f);
    EXPECT_EQ(path.is_finished(), r.finished);
  }
  EXPECT_EQ(errors(), 0u);
}

TEST_F(PathFollowerTest, ALeftoverStepCarriesPastAWaypoint) {
  l_path();
  // Frames are a sixtieth of a second, so two of them cover 3 units; the part of the second step
  // left over at P0 must go into the next leg.
  path.speed = 60.0f * 1.5f;  // 1.5 units a frame
  start();
  frames(2);  // 2 ahead to P0, then 1 towards P1
  EXPECT_NEAR(glm::length(pos() - glm::vec3(1, 0, 2)), 0.0f, 1e-3f);
  EXPECT_EQ(path.target_index(), 1u);
}

TEST_F(PathFollowerTest, LoopingHeadsBackToTheFirstWaypoint) {
  l_path();
  path.loop = true;
  start();
  // 5 units in all: 4 to reach P1, then 1 straight back towards P0, not towards the place where
  // the walk began.
  seconds(2.5);  // P1, then halfway back to P0
  EXPECT_NEAR(glm::length(pos() - glm::vec3(1, 0, 2)), 0.0f, 1e-2f);
  EXPECT_NEAR(facing_error({-1, 0, 0}), 0.0f, 1e-3f);
  EXPECT_FALSE(path.is_finished());
  EXPECT_EQ(path.target_index(), 0u);
}

TEST_F(PathFollowerTest, TurnToFaceOffKeepsItsRotation) {
  l_path();
  path.turnToFace = false;
  // A yaw of 45 matches neither leg of the path, so a turn on either one would show.
  walker.transform().set_euler_angles({0, 45, 0});
  const glm::vec3 before = walker.transform().forward();
  start();
  seconds(1.5);
  EXPECT_NEAR(glm::length(walker.transform().forward() - before), 0.0f, 1e-5f);
}

TEST_F(PathFollowerTest, PauseTimeScaleZeroAndStartOnEnableHoldItStill) {
  l_path();
  path.startOnEnable = false;
  start();
  seconds(1);
  EXPECT_EQ(pos(), glm::vec3(0));  // waits for resume
  path.resume();
  seconds(0.5);
  EXPECT_NEAR(pos().z, 1.0f, 1e-3f);

  path.pause();
  seconds(1);
  EXPECT_NEAR(pos().z, 1.0f, 1e-3f);
  path.resume();
  world.time().scale = 0.0f;
  seconds(1);
  EXPECT_NEAR(pos().z, 1.0f, 1e-3f);
  // At half scale, one second moves it 2 * 0.5 = 1 unit, from z 1 to 2.
  world.time().scale = 0.5f;
  seconds(1);
  EXPECT_NEAR(pos().z, 2.0f, 1e-3f);
}

TEST_F(PathFollowerTest, BadPathsLogOneLineAndStop) {
  // The fixture's own follower gets a good path, because an empty one would log a line of its own
  // and upset the counts below.
  l_path();
  start();
  eng::SceneObject& p0 = point("Spot", {0, 0, 2});
  struct Case {
    const char* name;
    eng::Table<eng::Ref<eng::SceneObject>> waypoints;
    float speed;
    const char* reason;
  };
  const Case cases[] = {
      {"Empty", {}, 2.0f, "has no waypoints"},
      {"Gap", {eng::Ref<eng::SceneObject>(p0), eng::Ref<eng::SceneObject>()}, 2.0f, "waypoint 1 is empty"},
      {"Backwards", {eng::Ref<eng::SceneObject>(p0)}, -1.0f, "speed -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = errors();
    eng::SceneObject& o = object(c.name);
    // Off while the fields are set; otherwise the follower could start with no waypoints before
    // the case's own values are in place.
    o.set_active(false);
    auto& p = world.add_component<eng::PathFollower>(o);
    p.waypoints = c.waypoints;
    p.speed = c.speed;
    o.set_active(true);
    seconds(2);
    EXPECT_EQ(errors() - before, 1u);
    EXPECT_NE(last_line().find(c.reason), std::string::npos) << last_line();
    EXPECT_NE(last_line().find(c.name), std::string::npos) << last_line();
    EXPECT_TRUE(p.has_failed());
    EXPECT_LT(glm::length(o.transform().position()), 2.0f + 1e-3f);  // stopped at or before the gap

    // Restarted while still broken: one more line, still stopped. Mended and restarted: it walks.
    p.restart();
    seconds(1);
    EXPECT_EQ(errors() - before, 2u);
    EXPECT_TRUE(p.has_failed());
    p.waypoints = {eng::Ref<eng::SceneObject>(p0)};
    p.speed = 2.0f;
    // The Gap case may have walked up to the spot before failing, so the walk is measured from the
    // origin again.
    o.transform().set_position({0, 0, 0});
    p.restart();
    EXPECT_FALSE(p.has_failed());
    seconds(0.5f);
    EXPECT_NEAR(o.transform().position().z, 1.0f, 1e-3f);
    seconds(1);
    EXPECT_TRUE(p.is_finished());
    EXPECT_EQ(errors() - before, 2u);
  }
}

}  // namespace
