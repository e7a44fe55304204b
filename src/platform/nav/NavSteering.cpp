/*
 * Walks a body along a NavRoute by answering each frame with a NavCommand of turn, tilt, stick and
 * button press. start() takes the route, and step() then runs walk() or open(): a door across the
 * current leg switches from Walking to Opening, and a cleared way switches back. The walk ends in
 * Arrived, or in Failed with the reason in problem_, and step() then returns empty commands. A
 * press that open() asks for stands until pressed(true) is called.
 */
#include "platform/nav/NavSteering.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/FirstPersonController.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

namespace {

// How far below the body's centre its feet are.
float feet_offset(const SceneObject& body) {
  if (const auto* c = body.get_component<FirstPersonController>()) {
    // The capsule's lowest point is its centre less half the segment less the radius. With the
    // object at 1.0, the centre at 0.9, a half segment of 0.6 and a radius of 0.3, the feet are at
    // 0 and the offset is 1.0.
    const WorldShape ws = c->world_shape();
    return body.transform().position().y - (ws.center.y - ws.half_segment - ws.radius);
  }
  // Without a controller the object's position is taken as its feet.
  return 0.0f;
}

// Where the body's rays start: the middle of its capsule (its object may stand at its feet).
glm::vec3 chest_of(const SceneObject& body) {
  if (const auto* c = body.get_component<FirstPersonController>()) return c->world_shape().center;
  return body.transform().position();
}

// How far ahead on its leg's line the body steers for.
constexpr float kLookAhead = 0.8f;

float wrap_degrees(float d) {
  // The result runs from -180 up to but not including 180: 350 becomes 530, then 170, then -10.
  // fmod keeps the sign of its input, hence the correction for a negative remainder.
  d = std::fmod(d + 180.0f, 360.0f);
  if (d < 0.0f) d += 360.0f;
  return d - 180.0f;
}

// 0 along +z and 90 along +x; height plays no part.
float heading_of(const glm::vec3& dir) { return glm::degrees(std::atan2(dir.x, dir.z)); }

float flat_distance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(b.x - a.x, b.z - a.z)); }

// Looks through the hit object's parents, so a hit on a child counts as its root. A null root
// matches nothing, so without a goal or body no hit is excused.
bool within(const SceneObject* hit, const SceneObject* root) {
  for (const SceneObject* o = hit; o != nullptr; o = o->parent())
    if (o == root) return true;
  return false;
}

std::string point_text(const glm::vec3& p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                static_cast<double>(p.z));
  return buf;
}

}  // namespace

NavGraph::ClearWay walk_check(PhysicsWorld& physics, const SceneObject* body, const SceneObject* goal) {
  // The returned function keeps the physics world by reference and both objects as plain pointers,
  // so it must not outlive them.
  return [&physics, body, goal](const glm::vec3& a, const glm::vec3& b) {
    // Walking height: above knee-high clutter, below door lintels; half a body's width each side.
    constexpr float kChest = 1.0f;
    constexpr float kHalfWidth = 0.3f;
    constexpr float kSeat = 0.6f;
    if (std::fabs(a.y - b.y) > 0.5f) return false;  // a storey apart: only the graph knows the stairs
    glm::vec3 d = b - a;
    d.y = 0.0f;
    const float len = glm::length(d);
    // Also keeps a zero vector away from normalize() below.
    if (len < 1e-3f) return true;
    const glm::vec3 up(0.0f, kChest, 0.0f);
    const glm::vec3 side = glm::normalize(glm::vec3(d.z, 0.0f, -d.x)) * kHalfWidth;
    for (const glm::vec3& off : {glm::vec3(0.0f), side, -side}) {
      const auto hit = physics.raycast(a + up + off, d, len, false);
      if (hit && !within(hit->object, goal) && !within(hit->object, body)) return false;
    }
    // A sofa's back or a table top below the chest stands in the way all the same.
    const auto low = physics.raycast(a + glm::vec3(0.0f, kSeat, 0.0f), d, len, false);
    return !low || within(low->object, goal) || within(low->object, body);
  };
}

void NavSteering::start(NavRoute route, const SceneObject* goal_object, std::string goal_name) {
  route_ = std::move(route);
  goal_object_ = goal_object;
  goal_name_ = std::move(goal_name);
  leg_ = 0;
  have_from_ = false;
  problem_.clear();
  failed_door_ = nullptr;
  // Far larger than a real leg, so that the first distance measured counts as headway.
  best_ = 1e9f;
  since_headway_ = 0.0f;
  detours_ = 0;
  state_ = route_.found && !route_.legs.empty() ? State::Walking : State::Failed;
  if (!route_.found) problem_ = "no way to " + (goal_name_.empty() ? std::string("the goal") : goal_name_) + " on the walkable graph";
}

std::string NavSteering::leg_name() const {
  // Adding to leg_ rather than subtracting from size() avoids an unsigned wrap on a route without
  // legs.
  if (leg_ + 1 >= route_.legs.size()) return goal_name_.empty() ? "the goal" : goal_name_;
  return "\"" + route_.legs[leg_].name + "\"";
}

void NavSteering::fail(const SceneObject& body, const std::string& why) {
  state_ = State::Failed;
  problem_ = "stuck at " + point_text(body.transform().position()) + " on the way to " + leg_name() + ": " + why;
}

// Gives the turn and tilt that bring the eye towards `target`, each limited to `max_degrees` per
// call. Positive tilt is downwards, since both pitches are negated. From heading 170 to -170 the
// raw difference of -340 wraps to 20, so the turn goes the short way round. A target at the eye
// itself gives an empty command.
NavCommand NavSteering::face(const SceneObject& body, const SceneObject& eye, const glm::vec3& target, float max_degrees) {
  (void)body;
  NavCommand c;
  const glm::vec3 from = eye.transform().position();
  const glm::vec3 d = target - from;
  const float len = glm::length(d);
  if (len < 1e-4f) return c;
  const glm::vec3 f = eye.transform().forward();
  const float yaw_error = wrap_degrees(heading_of(d) - heading_of(f));
  const float pitch_error = glm::degrees(-std::asin(std::clamp(d.y / len, -1.0f, 1.0f))) -
                            glm::degrees(-std::asin(std::clamp(f.y, -1.0f, 1.0f)));
  c.turn = std::clamp(yaw_error, -max_degrees, max_degrees);
  c.tilt = std::clamp(pitch_error, -max_degrees, max_degrees);
  return c;
}

NavCommand NavSteering::step(const SceneObject& body, const SceneObject& eye, PhysicsWorld& physics, float dt) {
  switch (state_) {
    case State::Walking: return walk(body, eye, physics, dt);
    case State::Opening: return open(body, eye, physics, dt);
    default: return {};
  }
}

// True when the leg's door is what a level ray from the chest meets first, within reach and before
// the end of the leg. A door that has swung aside, or one with something else in front of it,
// gives false, and hit_point is then left as it was.
bool NavSteering::door_in_way(const SceneObject& body, PhysicsWorld& physics, glm::vec3& hit_point) const {
  const NavLeg& leg = route_.legs[leg_];
  const SceneObject* door = leg.door.get();
  if (door == nullptr) return false;
  const glm::vec3 chest = chest_of(body);
  glm::vec3 to = leg.to - chest;
  to.y = 0.0f;
  const float h = glm::length(to);
  if (h < 1e-3f) return false;
  const auto hit = physics.raycast(chest, to, std::min(h, settings_.reach), false);
  if (!hit || !within(hit->object, door)) return false;
  hit_point = hit->point;
  return true;
}

NavCommand NavSteering::walk(const SceneObject& body, const SceneObject& eye, PhysicsWorld& physics, float dt) {
  const float max_turn = settings_.turn_speed * dt;
  // Loops so that reaching a point moves on to the next leg within the same frame. `leg` refers
  // into route_.legs, where step_round() inserts, so each pass has to fetch it afresh.
  for (;;) {
    const NavLeg& leg = route_.legs[leg_];
    const glm::vec3 pos = chest_of(body);
    const glm::vec3 feet = body.transform().position() - glm::vec3(0.0f, feet_offset(body), 0.0f);
    const bool last = leg_ + 1 == route_.legs.size();
    const float h = flat_distance(feet, leg.to);
    // On the way, a point is on the body's floor; the goal may stand on a table, but not a storey up.
    const bool level = std::fabs(leg.to.y - feet.y) < (last ? 2.0f : 0.8f);
    bool reached = h <= (last ? settings_.goal_radius : settings_.pass_radius) && level;
    if (!reached && last && level && goal_object_ != nullptr && h < 1.5f) {
      // Pressed against the goal itself (an item on a table): as near as a person gets.
      glm::vec3 dir = leg.to - pos;
      dir.y = 0.0f;
      const auto hit = physics.raycast(pos, dir, h + 0.1f, false);
      reached = hit.has_value() && within(hit->object, goal_object_) && hit->distance < 1.0f;
    }
    if (reached) {
      if (last) {
        state_ = State::Arrived;
        return {};
      }
      leg_from_ = leg.to;
      ++leg_;
      best_ = 1e9f;
      since_headway_ = 0.0f;
      continue;
    }
    glm::vec3 door_hit;
    if (door_in_way(body, physics, door_hit)) {
      // The counters start again for each door, so an earlier door's presses do not count against
      // this one.
      state_ = State::Opening;
      door_point_ = door_hit;
      door_time_ = 0.0f;
      since_press_ = 0.0f;
      presses_ = 0;
      unanswered_ = 0.0f;
      want_press_ = false;
      return open(body, eye, physics, dt);
    }

    // Headway means more than 5 cm nearer than the best so far: after 2.00 m, 1.94 counts and 1.96
    // does not. Without it, one timer serves two limits. Close to the goal the second condition
    // has already added dt, so the third adds zero there rather than count the frame twice.
    if (h < best_ - 0.05f) {
      best_ = h;
      since_headway_ = 0.0f;
    } else if (last && level && h < settings_.reach_goal && (since_headway_ += dt) > 0.5f) {
      // Up against what the goal stands on (a desk, a bench): near enough to reach it from here.
      state_ = State::Arrived;
      return {};
    } else if ((since_headway_ += last && level && h < settings_.reach_goal ? 0.0f : dt) > settings_.stuck_seconds) {
      glm::vec3 dir = leg.to - pos;
      dir.y = 0.0f;
      const auto hit = physics.raycast(pos, dir, std::max(h, 0.1f), false);
      // Something standing across the way (a door leaf swung open into it): step round it.
      if (hit && detours_ < settings_.detours && step_round(body, physics, feet, *hit->object)) continue;
      fail(body, "no headway for " + std::to_string(static_cast<int>(settings_.stuck_seconds)) + " s" +
                     (hit ? ", \"" + hit->object->path() + "\" is in the way" : std::string()));
      return {};
    }

    NavCommand c;
    // Follow the leg's line, not only its end: a point a little ahead on it (on stairs and through
    // doorways the body must not drift off to one side).
    if (!have_from_) {
      leg_from_ = feet;
      have_from_ = true;
    }
    const glm::vec2 a2(leg_from_.x, leg_from_.z), b2(leg.to.x, leg.to.z), p2(feet.x, feet.z);
    const glm::vec2 ab = b2 - a2;
    const float len2 = glm::dot(ab, ab);
    glm::vec2 aim = b2;
    // Projects the feet onto the leg and aims kLookAhead further along it. On a 4 m leg with the
    // body 1 m along, 0.25 + 0.8 / 4 = 0.45, so it steers for the spot at 1.8 m, which draws it
    // back to the line from either side. A leg of almost no length would divide by zero, so its
    // end stays the aim.
    if (len2 > 1e-4f) {
      const float along = std::clamp(glm::dot(p2 - a2, ab) / len2, 0.0f, 1.0f);
      aim = a2 + ab * std::min(1.0f, along + kLookAhead / std::sqrt(len2));
    }
    const glm::vec3 f = body.transform().forward();
    const float error = wrap_degrees(heading_of(glm::vec3(aim.x - pos.x, 0.0f, aim.y - pos.z)) - heading_of(f));
    c.turn = std::clamp(error, -max_turn, max_turn);
    const float off = std::fabs(error);
    // Full speed up to 20 degrees off, half at 40 and none from 60, so that a body facing the
    // wrong way turns before it walks.
    float push = off < 20.0f ? 1.0f : std::max(0.0f, 1.0f - (off - 20.0f) / 40.0f);
    // Slows down over the last 0.7 m; at 0.2 m the stick is halved.
    if (last) push *= std::min(1.0f, 0.3f + h);
    c.stick = {0.0f, push};
    // Look ahead, level, while walking.
    const glm::vec3 ef = eye.transform().forward();
    const float pitch = glm::degrees(-std::asin(std::clamp(ef.y, -1.0f, 1.0f)));
    c.tilt = std::clamp(-pitch, -max_turn * 0.5f, max_turn * 0.5f);
    return c;
  }
}

// Puts a short extra leg before the current one, leading to a clear spot beside the body, after
// which the interrupted leg goes on with its door. Returns false, with nothing changed, when no
// spot serves. detours_ is reset only by start(), so the limit tested in walk() holds for the
// whole route.
bool NavSteering::step_round(const SceneObject& body, PhysicsWorld& physics, const glm::vec3& feet,
                             const SceneObject& obstacle) {
  const NavLeg leg = route_.legs[leg_];
  glm::vec3 dir = leg.to - feet;
  dir.y = 0.0f;
  if (glm::length(dir) < 1e-3f) return false;
  dir = glm::normalize(dir);
  const glm::vec3 side(dir.z, 0.0f, -dir.x);
  const NavGraph::ClearWay clear = walk_check(physics, &body, goal_object_);
  glm::vec3 end = leg.to;
  // walk_check() refuses ends more than half a metre apart in height, and the goal may stand on a
  // table.
  end.y = feet.y;
  // A point beside where the body stands, from which the way on is clear: the least step aside
  // first, to the one side, then the other.
  for (const float aside : {0.7f, 1.0f, 1.4f, 1.8f})
    for (const float sign : {1.0f, -1.0f}) {
      const glm::vec3 p = feet + side * (aside * sign);
      if (!clear(feet, p) || !clear(p, end)) continue;
      ++detours_;
      NavLeg round;
      round.to = p;
      round.name = "a step round \"" + obstacle.path() + "\"";
      // Inserted at leg_ itself, so the index now means the new leg without being changed.
      route_.legs.insert(route_.legs.begin() + static_cast<std::ptrdiff_t>(leg_), std::move(round));
      leg_from_ = feet;
      have_from_ = true;
      best_ = 1e9f;
      since_headway_ = 0.0f;
      return true;
    }
  return false;
}

// Faces the door, asks for the action button once the eye's ray meets it, and waits for the way to
// clear. Each call tests the way first, so the state ends as soon as the door is out of the way,
// whatever moved it.
NavCommand NavSteering::open(const SceneObject& body, const SceneObject& eye, PhysicsWorld& physics, float dt) {
  door_time_ += dt;
  glm::vec3 hit_point;
  if (!door_in_way(body, physics, hit_point)) {
    state_ = State::Walking;
    // Time spent at the door is not lack of headway, so the count starts again.
    best_ = 1e9f;
    since_headway_ = 0.0f;
    return walk(body, eye, physics, dt);
  }
  const SceneObject* door = route_.legs[leg_].door.get();
  const std::string name = door != nullptr ? "door \"" + door->path() + "\"" : std::string("the door");
  // Aims at the spot hit when Opening began, which stays put while the door moves, and not at this
  // frame's hit.
  NavCommand c = face(body, eye, door_point_, settings_.turn_speed * dt);
  const glm::vec3 from = eye.transform().position();
  const auto aim = physics.raycast(from, eye.transform().forward(), settings_.reach + 0.5f, false);
  const bool aimed = aim.has_value() && within(aim->object, door);

  if (presses_ > 0) since_press_ += dt;
  // The first press is wanted as soon as the door is faced, the second if the door still blocks
  // the way door_seconds after the first.
  if (aimed && !want_press_ && (presses_ == 0 || (presses_ == 1 && since_press_ > settings_.door_seconds)))
    want_press_ = true;
  if (want_press_) {
    c.press_action = true;
    // Runs only while a press is wanted, so it measures how long the button has been missing.
    if ((unanswered_ += dt) > settings_.button_seconds) {
      failed_door_ = door;
      fail(body, "the action button did not show while facing " + name);
      return {};
    }
  }
  if (presses_ >= 2 && since_press_ > settings_.door_seconds) {
    failed_door_ = door;
    fail(body, name + " did not open after two presses of the action button");
    return {};
  }
  // door_time_ counts from the start of Opening, so a door lost from view late on ends the walk
  // here at once.
  if (!aimed && door_time_ > settings_.door_seconds) {
    fail(body, "could not turn to face " + name);
    return {};
  }
  return c;
}

void NavSteering::pressed(bool reached) {
  // A press that did not get through leaves the request standing, and open() asks again on the
  // next frame.
  if (!reached) return;
  want_press_ = false;
  unanswered_ = 0.0f;
  // Starts the door_seconds that open() allows the door to answer this press.
  since_press_ = 0.0f;
  ++presses_;
}

}  // namespace eng
