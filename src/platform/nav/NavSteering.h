#pragma once
// Walks a first-person body along a route the way a person holds the controls: turn towards the
// next point (at most a hand's speed of turn per frame), push the stick forward once roughly facing
// it, ease off at the goal. Where a shut door stands in the way of a leg through it, stop, turn to
// face the door, press the action button and wait for it to swing clear.
//
// Each frame: step() reads the body (the object with the FirstPersonController and its camera) and
// the physics world, and answers with the controls to hold for the next frame; whoever drives the
// controls (a TouchPilot, through the real on-screen controls) reports back whether a press it was
// asked for happened.
//
// Something in the way (a door leaf swung open across it, a chair) that stops the body for
// `stuck_seconds` it steps round, by a point beside it from which the way on is clear.
//
// A walk fails, with a line that says where and why, when the body makes no headway towards its
// next point for `stuck_seconds` even so (near the goal, blocked by what it stands on, it has arrived), when a door does not open, or when the action button does not
// show while the body faces a door.
#include <string>

#include <glm/glm.hpp>

#include "platform/nav/NavGraph.h"

namespace eng {

class PhysicsWorld;
class SceneObject;

struct NavCommand {
  glm::vec2 stick{0.0f};  // the move stick (x right, y forward), length at most 1
  float turn = 0.0f;      // degrees of yaw to turn this frame (positive: right)
  float tilt = 0.0f;      // degrees of pitch (positive: down)
  bool press_action = false;
};

// The walker's way check for NavGraph::route: a straight walk between two floor positions on one
// storey is clear when three rays at chest height (the middle and both shoulders) reach the end.
// Colliders of `body` (the walker) and of `goal` (what it walks to) do not count.
[[nodiscard]] NavGraph::ClearWay walk_check(PhysicsWorld& physics, const SceneObject* body, const SceneObject* goal);

class NavSteering {
 public:
  struct Settings {
    float pass_radius = 0.35f;     // a point on the way counts as reached this close (on the floor plan)
    float goal_radius = 0.5f;      // the goal counts as reached this close
    float turn_speed = 270.0f;     // degrees per second at most
    float stuck_seconds = 2.0f;    // no headway this long: stuck
    float door_seconds = 4.0f;     // a pressed door has this long to swing clear
    float button_seconds = 1.0f;   // the action button has this long to show while facing a door
    float reach = 2.5f;            // a door is pressed from at most this far (under the aim ray's 3 m)
    float reach_goal = 1.6f;       // blocked this near the goal (it stands on a desk): arrived
    int detours = 3;               // steps round something in the way, a walk at most
  };
  enum class State { Idle, Walking, Opening, Arrived, Failed };

  NavSteering() = default;
  explicit NavSteering(Settings s) : settings_(s) {}

  // `goal_object`: what the route ends at, if an object; running into it near the end counts as
  // arriving (a table cannot be walked into).
  void start(NavRoute route, const SceneObject* goal_object = nullptr, std::string goal_name = {});
  // `body`: the object with the FirstPersonController; `eye`: its camera's object.
  NavCommand step(const SceneObject& body, const SceneObject& eye, PhysicsWorld& physics, float dt);
  // After a press_action: whether the press reached the button (false: it was not showing).
  void pressed(bool reached);

  [[nodiscard]] State state() const noexcept { return state_; }
  [[nodiscard]] bool done() const noexcept { return state_ == State::Arrived || state_ == State::Failed; }
  [[nodiscard]] const std::string& problem() const noexcept { return problem_; }
  // The door the walk failed at (it did not open, or its button did not show), else null: a walker
  // may look for a way round it.
  [[nodiscard]] const SceneObject* failed_door() const noexcept { return failed_door_; }
  [[nodiscard]] std::size_t leg() const noexcept { return leg_; }
  [[nodiscard]] const NavRoute& route() const noexcept { return route_; }

  // The turn and tilt that bring the eye's view onto `target`, limited to `max_degrees` each.
  [[nodiscard]] static NavCommand face(const SceneObject& body, const SceneObject& eye, const glm::vec3& target,
                                       float max_degrees);

 private:
  NavCommand walk(const SceneObject& body, const SceneObject& eye, PhysicsWorld& physics, float dt);
  NavCommand open(const SceneObject& body, const SceneObject& eye, PhysicsWorld& physics, float dt);
  void fail(const SceneObject& body, const std::string& why);
  [[nodiscard]] std::string leg_name() const;
  // The door of the current leg if it stands between the body and the leg's end, within reach.
  [[nodiscard]] bool door_in_way(const SceneObject& body, PhysicsWorld& physics, glm::vec3& hit_point) const;
  // Puts a point beside the body, clear of `obstacle`, on the way before the current point; false
  // when neither side is clear.
  bool step_round(const SceneObject& body, PhysicsWorld& physics, const glm::vec3& feet, const SceneObject& obstacle);

  Settings settings_;
  NavRoute route_;
  const SceneObject* goal_object_ = nullptr;
  std::string goal_name_;
  State state_ = State::Idle;
  std::string problem_;
  std::size_t leg_ = 0;
  glm::vec3 leg_from_{0.0f};  // where the current leg starts
  bool have_from_ = false;
  float best_ = 0.0f;          // the nearest the body has come to the current point
  float since_headway_ = 0.0f;
  // Opening a door.
  glm::vec3 door_point_{0.0f};
  float door_time_ = 0.0f;     // since the body stopped for the door
  float since_press_ = 0.0f;   // since the last press that reached the button
  int presses_ = 0;            // presses that reached the button, for this door
  float unanswered_ = 0.0f;    // time a press has been asked for without reaching the button
  bool want_press_ = false;
  const SceneObject* failed_door_ = nullptr;
  int detours_ = 0;
};

}  // namespace eng
