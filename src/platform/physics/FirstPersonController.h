#pragma once
// The player's body: a capsule collider that walks. Each frame it reads the on-screen controls
// (ControlState): the stick moves it in the direction it faces, the look pad turns the body (yaw)
// and tilts the camera pivot (pitch, clamped to ±maxPitch). It slides along static and kinematic
// colliders (walls, closed doors); trigger volumes and dynamic bodies do not stop it. With gravity it
// falls until it stands on something; without it keeps its height.
//
// Pitch is read back from the pivot each frame, so a view turned from outside (a cut scene, the
// scenario runner's aim) stays where it was put until the player looks around.
#include "platform/core/Ref.h"
#include "platform/physics/CapsuleShape.h"

namespace eng {

class FirstPersonController : public CapsuleShape {
 public:
  static TypeInfo describe();

  float speed = 3.0f;             // metres per second at full stick
  float lookSensitivity = 0.2f;   // degrees per pixel of look-pad movement
  float maxPitch = 80.0f;         // degrees up and down
  bool gravityOn = true;
  float gravity = 9.81f;          // metres per second squared, downwards
  Ref<SceneObject> cameraPivot;    // the child that pitches (carries the camera)

  FirstPersonController() { height = 1.8f; radius = 0.4f; }

  void on_update() override;

  [[nodiscard]] bool grounded() const noexcept { return grounded_; }
  [[nodiscard]] float vertical_speed() const noexcept { return vertical_speed_; }

  // One frame of movement and looking, with explicit input (on_update passes the controls).
  void drive(const glm::vec2& move, const glm::vec2& look, float dt);

 private:
  bool grounded_ = false;
  float vertical_speed_ = 0.0f;
};

}  // namespace eng
