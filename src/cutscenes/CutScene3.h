#pragma once
// The end cut scene of level 3's live wire: the teacher turns on the TV, takes a shock and slips.
#include "cutscenes/CutSceneChain.h"

namespace game {

class CutScene3 : public CutSceneChain {
 public:
  eng::Ref<eng::SceneObject> SitGrimwold;
  eng::Ref<eng::SceneObject> WalkGrimwold;
  eng::Ref<eng::SceneObject> Camera;
  eng::Ref<eng::SceneObject> Camera2;
  eng::Ref<eng::SceneObject> CurrentSound;
  eng::Ref<eng::SceneObject> ShookEffect;
  eng::Ref<eng::SceneObject> EndCutScene;

  void on_trigger_enter(eng::Collider& other) override;
  void on_check(eng::DataReport& report) const override;
  void TvOnTeacher();
  void CurrentShookTeacher();
  void End();
  void FadeImageOn();
  void EndFadeImage();
  void CompleteLevel();

  static eng::TypeInfo describe();
};

}  // namespace game
