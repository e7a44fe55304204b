#include "platform/anim/PathFollower.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/DataReport.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace eng {

namespace {
// Summed frame steps land a hair short of a waypoint; that much counts as arrived.
constexpr float kArriveEpsilon = 1e-4f;
}  // namespace

void PathFollower::fail(const std::string& why) {
  if (failed_) return;
  failed_ = true;
  world().log().error("PathFollower on \"" + game_object().path() + "\": " + why + "; it stops");
}

bool PathFollower::check_data() {
  if (failed_) return false;
  if (!std::isfinite(speed) || speed < 0.0f) {
    fail("speed " + std::to_string(speed) + " must be 0 or more");
    return false;
  }
  if (waypoints.empty()) {
    fail("it has no waypoints");
    return false;
  }
  return true;
}

void PathFollower::on_enable() {
  if (!check_data()) return;
  if (!begun_ || finished_) {
    begun_ = true;
    target_ = 0;
    finished_ = false;
  }
  if (startOnEnable) paused_ = false;
}

void PathFollower::resume() {
  paused_ = false;
  if (!begun_ && check_data()) begun_ = true;
}

void PathFollower::restart() {
  // A fresh start: the data is looked at again, so a path mended since a failure walks (and a path
  // still broken says so once more).
  failed_ = false;
  target_ = 0;
  finished_ = false;
  begun_ = true;
  paused_ = false;
  (void)check_data();
}

void PathFollower::on_update() {
  if (paused_ || finished_ || failed_ || !begun_) return;
  if (!check_data()) return;
  float budget = speed * world().time().delta;
  if (budget <= 0.0f) return;
  Transform& self = transform();
  glm::vec3 pos = self.position();
  glm::vec3 heading(0.0f);
  // Distance left over at a waypoint carries on to the next, so arrival times do not depend on the
  // frame rate. Bounded: a loop of coincident waypoints must not spin forever.
  for (std::size_t hops = 0; hops <= waypoints.size() + 1 && budget > 0.0f; ++hops) {
    SceneObject* wp = target_ < waypoints.size() ? waypoints[static_cast<std::ptrdiff_t>(target_)].get() : nullptr;
    if (wp == nullptr) {
      fail("waypoint " + std::to_string(target_) + " is empty or destroyed");
      break;
    }
    const glm::vec3 goal = wp->transform().position();
    const glm::vec3 to = goal - pos;
    const float dist = glm::length(to);
    if (dist > 1e-6f) heading = to / dist;
    if (dist > budget + kArriveEpsilon) {
      pos += heading * budget;
      budget = 0.0f;
      break;
    }
    pos = goal;
    budget = std::max(budget - dist, 0.0f);
    if (target_ + 1 < waypoints.size()) {
      ++target_;
    } else if (loop) {
      target_ = 0;
    } else {
      finished_ = true;
      break;
    }
  }
  self.set_position(pos);
  const glm::vec2 flat(heading.x, heading.z);
  if (turnToFace && glm::length(flat) > 1e-5f) {
    const float yaw = glm::degrees(std::atan2(flat.x, flat.y));  // +Z forward, positive yaw turns right
    self.set_rotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
  }
}

void PathFollower::on_check(DataReport& report) const {
  if (waypoints.empty()) report.problem("waypoints", "no waypoints; the figure never walks");
  report.all_set("waypoints", waypoints);
  report.positive("speed", speed, "the figure would stand still");
}

TypeInfo PathFollower::describe() {
  return TypeBuilder<PathFollower>("PathFollower")
      .field("waypoints", &PathFollower::waypoints)
      .field("speed", &PathFollower::speed)
      .field("loop", &PathFollower::loop)
      .field("turnToFace", &PathFollower::turnToFace)
      .field("startOnEnable", &PathFollower::startOnEnable)
      .method("Pause", &PathFollower::pause)
      .method("Resume", &PathFollower::resume)
      .method("Restart", &PathFollower::restart)
      .build();
}

}  // namespace eng
