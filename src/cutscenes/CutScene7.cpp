/*
 * Answers two tags in one trigger method: "OilAttack" starts a timed chain that ends in
 * complete_level(), while "CageCamera" only changes the view. The chain's delays, 5.0, 1.5 and
 * 7.0, make 13.5 from entry to completion. One figure, WalkGrimwold, serves the whole chain and is
 * never switched on or off here.
 */
#include "cutscenes/CutScene7.h"

#include "cutscenes/CutSceneChainType.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace game {

namespace {

// What the steps play on each figure and which objects they sound; the load check reads the same.
const CutSceneFigure<CutScene7> kWalkGrimwold{CS_MEMBER(CutScene7, WalkGrimwold), {"Die", "Crying"}};
const CutSceneSound<CutScene7> kOilSound{CS_MEMBER(CutScene7, OilSound)};

}  // namespace

void CutScene7::on_trigger_enter(eng::Collider& other) {
  // Two independent tests on the same entry.
  if (begin(other, "OilAttack")) {
    Step s(*this, "entry");
    // The chain's start leaves the cameras alone, and "Die" has 5.0 before the fade is asked for.
    s.halt(kWalkGrimwold).play(kWalkGrimwold, "Die").sound(kOilSound).next(&CutScene7::OilAttackOnTeacher, 5.0f);
  }
  if (tagged(other, "CageCamera")) {
    Step s(*this, "CageCamera");
    // Names no next step, so this change of view has no part in the chain's timing.
    s.off(CS_FIELD(Camera)).on(CS_FIELD(Camera2));
  }
}

void CutScene7::OilAttackOnTeacher() {
  Step s(*this, &CutScene7::OilAttackOnTeacher);
  // "Die" is still the figure's last animation during this fade; EndFadeImage replaces it 1.5
  // later.
  s.fade(true).next(&CutScene7::EndFadeImage, 1.5f);
}

void CutScene7::EndFadeImage() {
  Step s(*this, &CutScene7::EndFadeImage);
  // Camera2 goes off and the close shot is set up before the fade is lifted, so the change of view
  // is covered.
  s.play(kWalkGrimwold, "Crying")
      .off(CS_FIELD(Camera2))
      .close_shot(CS_FIELD(EndCutScene), {-9.75f, -0.731f, 15.51f}, 0.0f)
      .fade(false)
      .next(&CutScene7::CompleteLevel, 7.0f);
}

void CutScene7::CompleteLevel() {
  Step s(*this, &CutScene7::CompleteLevel);
  s.complete_level();
}

void CutScene7::on_check(eng::DataReport& report) const {
  check_figure(report, kWalkGrimwold);
  check_object(report, CS_FIELD(Camera));
  check_object(report, CS_FIELD(Camera2));
  check_sound(report, kOilSound);
  check_object(report, CS_FIELD(EndCutScene));
}

eng::TypeInfo CutScene7::describe() {
  // Lists the three methods that next() is given; the trigger entry, which is not reached through
  // next(), is left out.
  return chain_type<CutScene7>("CutScene7")
      .field("WalkGrimwold", &CutScene7::WalkGrimwold)
      .field("Camera", &CutScene7::Camera)
      .field("Camera2", &CutScene7::Camera2)
      .field("OilSound", &CutScene7::OilSound)
      .field("EndCutScene", &CutScene7::EndCutScene)
      .method("OilAttackOnTeacher", &CutScene7::OilAttackOnTeacher)
      .method("EndFadeImage", &CutScene7::EndFadeImage)
      .method("CompleteLevel", &CutScene7::CompleteLevel)
      .build();
}

}  // namespace game
