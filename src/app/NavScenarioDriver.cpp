/*
 * Walks the player to an object or turns the view onto it by working the game's touch controls,
 * the way fingers would. walk() plans a route, lets NavSteering turn it into a command for each
 * frame and passes that to a TouchPilot; look() and look_toward() do the same with a turn alone.
 * The caller's `frame` callback advances the program, so these loops run inside the scenario's or
 * player's own stepping. Results are strings: empty means no problem, other text says what went
 * wrong.
 */
#include "app/NavScenarioDriver.h"

#include <cmath>

#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavGraph.h"
#include "platform/nav/NavSteering.h"
#include "platform/nav/TouchPilot.h"
#include "platform/physics/Collider.h"
#include "platform/physics/FirstPersonController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace app {

namespace {

// Walk time is counted in simulated frames of this length, not by the wall clock, so the caller's
// callback has to advance the program by the same step.
constexpr double kFrame = 1.0 / 60.0;
// A walk goes round at most this many doors that will not open before it gives up.
constexpr int kReroutes = 4;
// How far look-at checks what the centre of the view is on.
constexpr float kLookReach = 10.0f;

// Depth-first search with its own stack, which takes the last entry first: if several active
// graphs exist, one under the last root is found before one under the first. Returns null when
// there is none, and walk() then falls back to a straight line.
eng::NavGraph* find_graph(eng::World& w) {
  std::vector<eng::SceneObject*> todo = w.roots_of_active_scene();
  while (!todo.empty()) {
    eng::SceneObject* o = todo.back();
    todo.pop_back();
    if (auto* g = o->get_component<eng::NavGraph>(); g != nullptr && o->active_in_hierarchy()) return g;
    for (eng::SceneObject* c : o->children()) todo.push_back(c);
  }
  return nullptr;
}

// Where on `target` a walker aims: its collider's centre, else its position.
glm::vec3 aim_point(const eng::SceneObject& target) {
  const eng::Collider* c = target.get_component<eng::Collider>();
  if (c == nullptr) c = target.get_component_in_children<eng::Collider>();
  return c != nullptr ? c->world_shape().center : target.transform().position();
}

// Fills in `body` and `eye` and returns an empty string, or returns the reason. After a failure
// the pointers must not be used, as `eye` may be unset. The loops below call it again for each
// frame, because a frame can replace or remove the controls and the camera.
std::string actors(eng::Program& p, eng::TouchPilot& pilot, eng::SceneObject*& body, eng::SceneObject*& eye) {
  if (std::string why = pilot.find_controls(); !why.empty()) return why;
  body = &pilot.body()->game_object();
  eng::Camera* cam = eng::Camera::main(p);
  if (cam == nullptr) return "no active, enabled camera on an object tagged \"MainCamera\"";
  eye = &cam->game_object();
  return {};
}

}  // namespace

std::string NavScenarioDriver::walk_to(ScenarioContext& ctx, eng::SceneObject& target) {
  return walk(ctx.program(), target, [&] {
    ctx.run_frames(1);
    return true;
  });
}

std::string NavScenarioDriver::look_at(ScenarioContext& ctx, eng::SceneObject& target) {
  return look(ctx.program(), target, [&] {
    ctx.run_frames(1);
    return true;
  });
}

std::string NavScenarioDriver::walk(eng::Program& p, eng::SceneObject& target, const std::function<bool()>& frame,
                                    double max_seconds) {
  eng::TouchPilot pilot(p);
  eng::SceneObject* body = nullptr;
  eng::SceneObject* eye = nullptr;
  if (std::string why = actors(p, pilot, body, eye); !why.empty()) return why;
  eng::NavGraph* graph = find_graph(p.world());
  eng::PhysicsWorld& physics = eng::PhysicsWorld::of(p);
  physics.sync_transforms();

  // Frames run game code that may destroy the target, so the loop asks this reference each time
  // whether it is still there.
  const eng::Ref<eng::SceneObject> goal_ref(target);
  // Height of the body's position above the bottom of its collider. With position and centre both
  // at y 1.0, half segment 0.5 and radius 0.4, the bottom is at 0.1 and this is 0.9, so `start`
  // below lies at 0.1, on the floor.
  const float feet_down = body->transform().position().y - [&] {
    const eng::WorldShape ws = pilot.body()->world_shape();
    return ws.center.y - ws.half_segment - ws.radius;
  }();
  const glm::vec3 goal = target.transform().position();
  // The floor under the goal (without a graph, the walker's own).
  glm::vec3 goal_floor = goal;
  goal_floor.y = graph != nullptr ? graph->floor_under(goal) : body->transform().position().y - feet_down;
  const eng::NavGraph::ClearWay clear = eng::walk_check(physics, body, &target);
  // A door that will not open sends the walker round another way, as a player would go.
  std::vector<const eng::SceneObject*> avoid;
  std::string result;
  double t = 0.0;
  // The first try counts too, so the walker sets out at most four times. Each failure at a door
  // adds that door to `avoid` before the next route is sought.
  for (int attempt = 0; attempt < kReroutes; ++attempt) {
    const glm::vec3 start = body->transform().position() - glm::vec3(0.0f, feet_down, 0.0f);
    eng::NavRoute route;
    if (graph != nullptr) {
      route = graph->route(start, goal_floor, clear, avoid);
    } else if (clear(start, goal_floor)) {
      // An open floor with no graph: a straight walk, when nothing stands in the way.
      route.found = true;
      route.legs.push_back(eng::NavLeg{goal, -1, {}, {}});
      route.length = glm::length(goal - start);
    } else {
      result = "the scene has no active NavGraph to walk by, and the straight way to \"" + target.path() + "\" is blocked";
      break;
    }
    // The route was sought to the floor under the goal; its last leg is now aimed at the goal's
    // own position.
    if (!route.legs.empty()) route.legs.back().to = goal;
    eng::NavSteering steer;
    steer.start(std::move(route), &target, "\"" + target.path() + "\"");
    // Zero or less asks for a limit worked out from the first route: length 20 at speed 4 gives 10
    // + 60 / 4 = 25 s. Speeds under 0.5 count as 0.5, which also rules out a division by zero. `t`
    // is not reset between tries, so detours share this one limit.
    if (attempt == 0 && max_seconds <= 0.0)
      max_seconds = 10.0 + 3.0 * steer.route().length / std::max(0.5f, pilot.body()->speed);
    // A retry that fails before its first step found no route without the avoided doors; `result`
    // still holds the last door's problem, and this adds to it.
    if (!avoid.empty() && steer.state() == eng::NavSteering::State::Failed) {
      result += "; there is no other way round it";
      break;
    }
    std::string stop;
    for (; !steer.done(); t += kFrame) {
      if (t > max_seconds) {
        stop = "did not reach \"" + target.path() + "\" within " + std::to_string(static_cast<int>(max_seconds)) + " s";
        break;
      }
      if (goal_ref.get() == nullptr) {
        stop = "the goal is gone";
        break;
      }
      if (std::string why = actors(p, pilot, body, eye); !why.empty()) {
        stop = why;
        break;
      }
      const eng::NavCommand c = steer.step(*body, *eye, physics, static_cast<float>(kFrame));
      if (steer.done()) break;
      pilot.hold(c.stick, c.turn, c.tilt);
      // The steering is told whether the tap worked; without a graph or a button it hears false.
      if (c.press_action) {
        eng::SceneObject* button = graph != nullptr ? graph->actionButton.get() : nullptr;
        steer.pressed(button != nullptr && pilot.tap(*button));
      }
      // A false from the callback stops the walk without a message of its own: unless the steering
      // has failed, the result is empty as on arrival, so the caller must remember that it asked
      // to stop.
      if (!frame()) break;
    }
    if (!stop.empty()) {
      result = stop;
      break;
    }
    if (steer.state() != eng::NavSteering::State::Failed) {
      result.clear();  // arrived (perhaps round a door that would not open)
      break;
    }
    result = steer.problem();
    // Only a door is worth another route; any other failure is final and its text is returned.
    if (steer.failed_door() == nullptr) break;
    avoid.push_back(steer.failed_door());
  }
  pilot.release();
  (void)frame();  // the fingers lift: the stick is back at rest
  return result;
}

std::string NavScenarioDriver::look(eng::Program& p, eng::SceneObject& target, const std::function<bool()>& frame) {
  return look_toward(p, aim_point(target), frame, "\"" + target.path() + "\"", &target);
}

std::string NavScenarioDriver::look_toward(eng::Program& p, const glm::vec3& point, const std::function<bool()>& frame,
                                           const std::string& what, const eng::SceneObject* target) {
  eng::TouchPilot pilot(p);
  eng::SceneObject* body = nullptr;
  eng::SceneObject* eye = nullptr;
  if (std::string why = actors(p, pilot, body, eye); !why.empty()) return why;
  // 4.5 a frame, so a turn of 180 takes at least 40 of the 300 frames allowed, which are the 5 s
  // in the message.
  constexpr float kTurnPerFrame = 270.0f / 60.0f;
  std::string result = "could not turn the view onto " + what + " within 5 s";
  eng::PhysicsWorld& physics = eng::PhysicsWorld::of(p);
  for (int i = 0; i < 300; ++i) {
    const eng::NavCommand c = eng::NavSteering::face(*body, *eye, point, kTurnPerFrame);
    // Done when the centre of the view is on it (its collider, trigger volumes too, as the aim
    // ray sees them), or, for a thing without one, on its centre.
    bool on_target = false;
    if (target != nullptr) {
      const auto hit = physics.raycast(eye->transform().position(), eye->transform().forward(), kLookReach);
      // Climbs from the object hit through its parents, so hitting a collider on a child of the
      // target counts as well.
      for (const eng::SceneObject* o = hit ? hit->object : nullptr; o != nullptr; o = o->parent()) on_target |= o == target;
    }
    // With the ray on the target, being within 2 of its aim point is enough. Otherwise both angles
    // must be under 0.25, which is also how a look at a bare point ends and one at a target hidden
    // behind something else.
    if ((on_target && std::fabs(c.turn) < 2.0f && std::fabs(c.tilt) < 2.0f) ||
        (std::fabs(c.turn) < 0.25f && std::fabs(c.tilt) < 0.25f)) {
      result.clear();
      break;
    }
    pilot.hold({0.0f, 0.0f}, c.turn, c.tilt);
    if (!frame()) break;
    if (std::string why = actors(p, pilot, body, eye); !why.empty()) return why;
  }
  pilot.release();
  (void)frame();
  return result;
}

}  // namespace app
