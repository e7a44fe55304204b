#pragma once
// The end cut scene of level 7's oil: the teacher slips and falls. "CageCamera" only cuts the view.
#include "cutscenes/CutSceneChain.h"

namespace game {

class CutScene7 : public CutSceneChain {
 public:
  eng::Ref<eng::SceneObject> WalkGrimwold;
  eng::Ref<eng::SceneObject> Camera;
  eng::Ref<eng::SceneObject> Camera2;
  eng::Ref<eng::SceneObject> OilSound;
  eng::Ref<eng::SceneObject> EndCutScene;

  void on_trigger_enter(eng::Collider& other) override;
  void on_check(eng::DataReport& report) const override;
  void OilAttackOnTeacher();
  void EndFadeImage();
  void CompleteLevel();

  static eng::TypeInfo describe();
};

}  // namespace game
