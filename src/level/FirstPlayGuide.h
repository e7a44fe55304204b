#pragma once
// The first-play guide: on level 1, until the player has once followed it (saved "FirstPlayGuideDone"
// = 1), three short prompts over the controls, one at a time, each leaving when it is done:
//  1. move: the player has walked `MoveMetres` from where the prompt came;
//  2. look: the view has turned `LookDegrees` in all;
//  3. use: shown while the pick-up or the action button is up; done when one of them is pressed
//     (the buttons call `ButtonUsed`; a press before the prompt came counts).
// The prompts take no touches and show only once play has begun, so the opening's skip and the
// pause button are never in their way; pausing stops them with the rest of the game.
#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Table.h"

namespace eng {
class DataReport;
class SceneObject;
struct TypeInfo;
}  // namespace eng

namespace game {

class FirstPlayGuide : public eng::Behaviour {
 public:
  enum class Step { Move = 0, Look = 1, Use = 2, Done = 3 };

  [[nodiscard]] static eng::TypeInfo describe();

  // The prompts in order: move, look, use.
  eng::Table<eng::Ref<eng::SceneObject>> Prompts;
  eng::Ref<eng::SceneObject> Player;
  eng::Ref<eng::SceneObject> PickupButton;
  eng::Ref<eng::SceneObject> ActionButton;
  float MoveMetres = 1.5f;
  float LookDegrees = 45.0f;
  // The pause between one prompt leaving and the next coming.
  float Gap = 0.6f;

  void on_check(eng::DataReport& report) const override;
  void on_start() override;
  void on_update() override;

  // Bound on the pick-up and action buttons.
  void ButtonUsed();

  [[nodiscard]] Step step() const noexcept { return step_; }

 private:
  void show(int prompt);
  void next();
  [[nodiscard]] glm::vec3 view_forward() const;

  Step step_ = Step::Done;
  bool used_ = false;
  bool begun_ = false;  // the step's starting pose has been taken
  float gap_left_ = 0.0f;
  glm::vec3 from_{0.0f};
  glm::vec3 last_forward_{0.0f, 0.0f, 1.0f};
  float turned_ = 0.0f;
};

}  // namespace game
