#pragma once
// The end cut scene of level 2's walk to the sofa: the teacher sits down to eat. It never completes the level; PizzaEat does.
#include "cutscenes/CutSceneChain.h"

namespace game {

class CutScene2 : public CutSceneChain {
 public:
  eng::Ref<eng::SceneObject> SitGrimwold;
  eng::Ref<eng::SceneObject> WalkGrimwold;
  eng::Ref<eng::SceneObject> Camera;
  eng::Ref<eng::SceneObject> Camera2;

  void on_trigger_enter(eng::Collider& other) override;
  void on_check(eng::DataReport& report) const override;
  void EatTeacher();

  static eng::TypeInfo describe();
};

}  // namespace game
