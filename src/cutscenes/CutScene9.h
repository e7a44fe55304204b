#pragma once
// The end cut scene of level 9's bath: the teacher sits down in a tub of jelly and shampoo foam. Started by the teacher ("AI").
#include "cutscenes/CutSceneChain.h"

namespace game {

class CutScene9 : public CutSceneChain {
 public:
  eng::Ref<eng::SceneObject> SitGrimwold;
  eng::Ref<eng::SceneObject> WalkGrimwold;
  eng::Ref<eng::SceneObject> Camera;
  eng::Ref<eng::SceneObject> Camera2;
  eng::Ref<eng::SceneObject> EndCutScene;
  eng::Ref<eng::SceneObject> BathTubSound;

  void on_trigger_enter(eng::Collider& other) override;
  void on_check(eng::DataReport& report) const override;
  void BathTubTeacher();
  void TeacherCry();
  void EndFadeImage();
  void CompleteLevel();

  static eng::TypeInfo describe();
};

}  // namespace game
