#pragma once
// The controller of one run of the play scene: switches on the saved level's opening cut scene, then
// (when it ends or is skipped) the level's content, the player at its start point, the instruction
// and the controls. It is also the one place where a level ends, won (Complete) or lost (Fail).
//
// A level ends once: after the first outcome, a second one (a fail after a win, a second win) is
// ignored with an info line, so a won level can't be failed by its running clock and no second
// panel, coin award or ad request follows.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Table.h"

namespace eng {
class DataReport;
class SceneObject;
class Text;
struct TypeInfo;
}  // namespace eng

namespace game {

class Dialough;

class Level_Manager : public eng::Behaviour {
 public:
  static constexpr int kCoinsPerLevel = 250;
  // The levels a play scene is built with; every per-level table has one entry each.
  static constexpr int kLevelCount = 10;
  // Hidden: the player reached the hide zone and the end cut scene plays; only Complete follows.
  enum class Outcome { Playing, Hidden, Won, Lost };
  // Why a lost level was lost, for the fail panel to tell the player.
  enum class FailCause { Unknown, TimeUp, Caught };

  [[nodiscard]] static eng::TypeInfo describe();
  // The live level manager.
  [[nodiscard]] static eng::Ref<Level_Manager>& instance();
  [[nodiscard]] static bool& SkipCutSceneActive();

  // Per-level tables, indexed by the saved level index.
  eng::Table<eng::Ref<eng::SceneObject>> Levels;
  eng::Table<eng::Ref<eng::SceneObject>> CutScene;
  eng::Table<eng::Ref<eng::SceneObject>> StartPosition;
  eng::Table<std::string> DialoughText;
  eng::Table<std::string> Boxtext;

  eng::Ref<eng::SceneObject> FPSPlayer;
  eng::Ref<eng::SceneObject> FPSControl;
  eng::Ref<eng::SceneObject> CompletePenal;
  eng::Ref<eng::SceneObject> FailPenal;
  eng::Ref<Dialough> Instruction;
  eng::Ref<eng::Text> ExclamationMarkTxt;
  eng::Ref<eng::SceneObject> ExclamationMarkBox;
  eng::Ref<eng::SceneObject> InstructionPenal;
  eng::Ref<eng::SceneObject> FrameImage;
  eng::Ref<eng::SceneObject> SkipPenal;
  eng::Ref<eng::SceneObject> CanvasControl;
  eng::Ref<eng::SceneObject> TextNote;
  eng::Ref<eng::SceneObject> FadeImage;
  eng::Ref<eng::SceneObject> FPSCamera;
  eng::Ref<eng::SceneObject> CompleteSound;

  void on_check(eng::DataReport& report) const override;
  void on_create() override;
  void on_start() override;

  void StartGame();
  void SkipCutScene();
  void InstructionOk();
  void ExclamationMark();
  void ExplanationObject();
  void CutSceneOff();
  void Complete();
  void Fail();
  void Fail(FailCause cause);
  // The player has hidden: the clock stops and the level can no longer be failed.
  void PlayerHidden();

  // The saved level index (read afresh each time).
  [[nodiscard]] int level_index() const;
  // How many levels this scene holds (the length of `Levels`).
  [[nodiscard]] int level_count() const { return Levels.count(); }
  [[nodiscard]] Outcome outcome() const noexcept { return outcome_; }
  [[nodiscard]] FailCause fail_cause() const noexcept { return fail_cause_; }
  [[nodiscard]] bool level_over() const noexcept { return outcome_ == Outcome::Won || outcome_ == Outcome::Lost; }
  // Whether the live level manager's level has been won or lost (false without one).
  [[nodiscard]] static bool current_level_over();
  // Whether the live level can still be failed: still playing, not hidden (false without one).
  [[nodiscard]] static bool current_level_can_fail();

 private:
  eng::Routine explanation_wait();
  // False (and an info line) when the level has already ended.
  bool begin_outcome(Outcome outcome, const char* operation);
  void disable_controller();
  Outcome outcome_ = Outcome::Playing;
  FailCause fail_cause_ = FailCause::Unknown;
};

}  // namespace game
