#pragma once
// The end cut scene of level 2's chili pizza: the teacher bites the pizza, smoke comes out of her ears, she is sick, and the level completes.
#include "cutscenes/CutSceneChain.h"

namespace game {

class PizzaEat : public CutSceneChain {
 public:
  eng::Ref<eng::SceneObject> PizzaSlice;
  eng::Ref<eng::SceneObject> Grimwold;
  eng::Ref<eng::SceneObject> EarSmokePartical;
  eng::Ref<eng::SceneObject> VoimatingPartical;
  eng::Ref<eng::AudioSource> ChiliSound;
  eng::Ref<eng::SceneObject> EndCutScene;
  eng::Ref<eng::SceneObject> Camera;

  void on_trigger_enter(eng::Collider& other) override;
  void on_check(eng::DataReport& report) const override;
  void PizzaSliceEnd();
  void FadeImageOn();
  void EndCutSceneBoy();
  void EndFadeImage();
  void CompleteLevel();

  static eng::TypeInfo describe();
};

}  // namespace game
