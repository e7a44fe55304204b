#pragma once
// The end cut scene of level 10's sawn ladder: the teacher climbs and falls.
#include "cutscenes/CutSceneChain.h"

namespace game {

class CutScene10 : public CutSceneChain {
 public:
  eng::Ref<eng::SceneObject> SitGrimwold;
  eng::Ref<eng::SceneObject> WalkGrimwold;
  eng::Ref<eng::SceneObject> Camera;
  eng::Ref<eng::SceneObject> Camera2;
  eng::Ref<eng::SceneObject> EndCutScene;
  eng::Ref<eng::SceneObject> HurtSound;

  void on_trigger_enter(eng::Collider& other) override;
  void on_check(eng::DataReport& report) const override;
  void LadderTeacher();
  void TeacherCry();
  void EndFadeImage();
  void CompleteLevel();

  static eng::TypeInfo describe();
};

}  // namespace game
