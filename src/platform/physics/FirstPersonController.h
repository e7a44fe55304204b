#pragma once
// The player's body: a capsule collider that walks. Each frame it reads the on-screen controls
// (ControlState): the stick moves it in the direction it faces, the look pad turns the body (yaw)
// and tilts the camera pivot (pitch, clamped to ±maxPitch). It slides along static and kinematic
// colliders (walls, closed doors); trigger volumes and dynamic bodies do not stop it. It walks up
// and down stairs and sills up to stepHeight. With gravity it falls until it stands on something;
// without it keeps its height.
//
// Pitch is read back from the pivot each frame, so a view turned from outside (a cut scene, the
// scenario runner's aim) stays where it was put until the player looks around.
#include "platform/core/Ref.h"
#include "platform/physics/CapsuleShape.h"

namespace eng {

class PhysicsWorld;

// What a character move ended in.
struct SlideResult {
  glm::vec3 center{0.0f};  // the capsule's centre after the move
  bool grounded = false;   // stood on something that faces up
  bool blocked = false;    // a wall took part of the move
};

// Surfaces whose normal points up at least this much are floor; steeper ones are walls.
inline constexpr float kWalkableNormalY = 0.65f;

// The character's collide-and-slide: moves a capsule standing on Y by `delta`, sliding along static
// and kinematic colliders (trigger volumes and dynamic bodies do not block; colliders on `self` and
// its children are ignored). A move that something stops is tried again lifted by up to
// `step_height` and set down on what is there, so stairs and sills up to that height are climbed.
[[nodiscard]] SlideResult slide_capsule(PhysicsWorld& physics, const SceneObject& self, const glm::vec3& center,
                                        float radius, float height, const glm::vec3& delta, float step_height = 0.0f);

class FirstPersonController : public CapsuleShape {
 public:
  static TypeInfo describe();

  float speed = 3.0f;             // metres per second at full stick
  float lookSensitivity = 0.2f;   // degrees per pixel of look-pad movement
  float maxPitch = 80.0f;         // degrees up and down
  bool gravityOn = true;
  float gravity = 9.81f;          // metres per second squared, downwards
  Ref<SceneObject> cameraPivot;    // the child that pitches (carries the camera)
  // Metres it walks up without a jump (stair risers, sills): tried when a wall stops a move on the
  // ground; walking down, the feet follow the ground down as far.
  float stepHeight = 0.3f;

  FirstPersonController() { height = 1.8f; radius = 0.4f; }

  void on_update() override;
  void on_check(DataReport& report) const override;

  [[nodiscard]] bool grounded() const noexcept { return grounded_; }
  [[nodiscard]] float vertical_speed() const noexcept { return vertical_speed_; }

  // One frame of movement and looking, with explicit input (on_update passes the controls).
  void drive(const glm::vec2& move, const glm::vec2& look, float dt);

 private:
  bool grounded_ = false;
  float vertical_speed_ = 0.0f;
};

}  // namespace eng
