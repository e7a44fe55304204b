#pragma once
// The end cut scene of level 6's gas cylinder: gas, a bang and a burning teacher.
#include "cutscenes/CutSceneChain.h"

namespace game {

class CutScene6 : public CutSceneChain {
 public:
  eng::Ref<eng::SceneObject> WalkGrimwold;
  eng::Ref<eng::SceneObject> IdleGrimwold;
  eng::Ref<eng::SceneObject> TeacheridleFire;
  eng::Ref<eng::SceneObject> Camera;
  eng::Ref<eng::SceneObject> Camera2;
  eng::Ref<eng::SceneObject> Fire;
  eng::Ref<eng::SceneObject> BombSound;
  eng::Ref<eng::SceneObject> FireTeacherSound;
  eng::Ref<eng::SceneObject> EndCutScene;

  void on_trigger_enter(eng::Collider& other) override;
  void on_check(eng::DataReport& report) const override;
  void TeacherCry();
  void EndFadeImage();
  void BombEffect();
  void EndCut();
  void FadeOff();
  void CompleteLevel();

  static eng::TypeInfo describe();
};

}  // namespace game
