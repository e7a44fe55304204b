#pragma once
// The end cut scene of level 8's lighter: the teacher's dress catches fire.
#include "cutscenes/CutSceneChain.h"

namespace game {

class CutScene8 : public CutSceneChain {
 public:
  eng::Ref<eng::SceneObject> WalkGrimwold;
  eng::Ref<eng::SceneObject> Camera;
  eng::Ref<eng::SceneObject> Camera2;
  eng::Ref<eng::SceneObject> FireSound;
  eng::Ref<eng::SceneObject> EndCutScene;

  void on_trigger_enter(eng::Collider& other) override;
  void on_check(eng::DataReport& report) const override;
  void TeacherCry();
  void EndFadeImage();
  void CompleteLevel();

  static eng::TypeInfo describe();
};

}  // namespace game
