#pragma once
// Holds the on-screen controls as a player's fingers would: one finger on the move stick, one
// dragging on the look pad, a tap for a button. Everything goes through Input's touches, so the
// controls, the widgets' own rules (what covers what, what is switched off) and the character's
// reading of the controls are the same as in play. Used by the navigation's walkers: the scenario
// runner's walk-to and look-at, and the automatic player.
//
// Call hold() once before each frame with what the controls should do during it; release() lifts
// every finger. A turn is turned into look-pad pixels with the character's and the pad's
// sensitivities, so a 10-degree turn is 10 degrees whatever the settings.
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/input/LookPad.h"
#include "platform/input/MoveStick.h"

namespace eng {

class FirstPersonController;
class Program;
class SceneObject;

class TouchPilot {
 public:
  explicit TouchPilot(Program& program) : program_(program) {}
  TouchPilot(const TouchPilot&) = delete;
  TouchPilot& operator=(const TouchPilot&) = delete;
  ~TouchPilot();

  // Finds the switched-on move stick and look pad and the character; empty, or why not.
  [[nodiscard]] std::string find_controls();
  // Feeds the touches that hold the stick at `stick` and turn the view by `turn` (yaw, degrees,
  // right) and `tilt` (pitch, degrees, down) during the next frame.
  void hold(const glm::vec2& stick, float turn, float tilt);
  // Taps a button at a point where it takes the touch. False (nothing fed) when it is not showing,
  // not interactable, or covered.
  bool tap(SceneObject& button);
  void release();

  [[nodiscard]] FirstPersonController* body() const { return body_.get(); }

 private:
  static constexpr int kStickFinger = 9101;
  static constexpr int kLookFinger = 9102;
  static constexpr int kTapFinger = 9103;
  // A free point of the control's rectangle (no button over it), or false.
  bool touch_point(const Behaviour& control, glm::vec2& out) const;

  Program& program_;
  Ref<MoveStick> stick_;
  Ref<LookPad> pad_;
  Ref<FirstPersonController> body_;
  bool stick_down_ = false;
  glm::vec2 stick_origin_{0.0f};
  bool look_down_ = false;
  glm::vec2 look_origin_{0.0f};
  glm::vec2 look_at_{0.0f};
  glm::vec2 look_carry_{0.0f};  // pixels of turn not yet fed (a finger lifted to start again)
};

}  // namespace eng
