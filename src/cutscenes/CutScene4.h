#pragma once
// The end cut scene of level 4's mouse trap: a cage drops on the teacher's leg. "CageCamera" only cuts the view.
#include "cutscenes/CutSceneChain.h"

namespace game {

class CutScene4 : public CutSceneChain {
 public:
  eng::Ref<eng::SceneObject> WalkGrimwold;
  eng::Ref<eng::SceneObject> DropMouseCage;
  eng::Ref<eng::SceneObject> LegMouseCage;
  eng::Ref<eng::SceneObject> Camera;
  eng::Ref<eng::SceneObject> Camera2;
  eng::Ref<eng::SceneObject> MouseCageSound;
  eng::Ref<eng::SceneObject> EndCutScene;

  void on_trigger_enter(eng::Collider& other) override;
  void on_check(eng::DataReport& report) const override;
  void CageAttackOnTeacher();
  void EndFadeImage();
  void CompleteLevel();

  static eng::TypeInfo describe();
};

}  // namespace game
