/*
 * Answers two tags in one trigger method: "CageAttack" starts a timed chain that ends in
 * complete_level(), while "CageCamera" swaps the cameras and schedules nothing. The chain's
 * delays, 5.0, 1.5 and 7.0, make 13.5 from entry to completion. WalkGrimwold is the only figure,
 * never switched on or off here, so both animations are played on the same object.
 */
#include "cutscenes/CutScene4.h"

#include "cutscenes/CutSceneChainType.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace game {

namespace {

// What the steps play on each figure and which objects they sound; the load check reads the same.
const CutSceneFigure<CutScene4> kWalkGrimwold{CS_MEMBER(CutScene4, WalkGrimwold), {"MouseCage", "Crying"}};
const CutSceneSound<CutScene4> kMouseCageSound{CS_MEMBER(CutScene4, MouseCageSound)};

}  // namespace

void CutScene4::on_trigger_enter(eng::Collider& other) {
  // Two independent tests on the same entry.
  if (begin(other, "CageAttack")) {
    Step s(*this, "entry");
    // The cage is two objects, and one replaces the other in the step that starts "MouseCage":
    // DropMouseCage goes off and LegMouseCage comes on.
    s.halt(kWalkGrimwold)
        .play(kWalkGrimwold, "MouseCage")
        .off(CS_FIELD(DropMouseCage))
        .on(CS_FIELD(LegMouseCage))
        .sound(kMouseCageSound)
        .next(&CutScene4::CageAttackOnTeacher, 5.0f);
  }
  if (tagged(other, "CageCamera")) {
    Step s(*this, "CageCamera");
    // The only place where Camera gives way to Camera2; the chain itself leaves both alone until
    // EndFadeImage switches Camera2 off.
    s.off(CS_FIELD(Camera)).on(CS_FIELD(Camera2));
  }
}

void CutScene4::CageAttackOnTeacher() {
  Step s(*this, &CutScene4::CageAttackOnTeacher);
  // "MouseCage" has had 5.0 by now; the further 1.5 lets the fade run before the figure's
  // animation changes.
  s.fade(true).next(&CutScene4::EndFadeImage, 1.5f);
}

void CutScene4::EndFadeImage() {
  Step s(*this, &CutScene4::EndFadeImage);
  // "Crying" and the change of view are asked for before the fade is lifted, so the fade covers
  // both.
  s.play(kWalkGrimwold, "Crying")
      .off(CS_FIELD(Camera2))
      .close_shot(CS_FIELD(EndCutScene), {-5.7f, 0.073f, 7.6f}, -90.0f)
      .fade(false)
      .next(&CutScene4::CompleteLevel, 7.0f);
}

void CutScene4::CompleteLevel() {
  Step s(*this, &CutScene4::CompleteLevel);
  s.complete_level();
}

// Covers all seven references the class declares; a new one needs its own line here.
void CutScene4::on_check(eng::DataReport& report) const {
  check_figure(report, kWalkGrimwold);
  check_object(report, CS_FIELD(DropMouseCage));
  check_object(report, CS_FIELD(LegMouseCage));
  check_object(report, CS_FIELD(Camera));
  check_object(report, CS_FIELD(Camera2));
  check_sound(report, kMouseCageSound);
  check_object(report, CS_FIELD(EndCutScene));
}

eng::TypeInfo CutScene4::describe() {
  return chain_type<CutScene4>("CutScene4")
      .field("WalkGrimwold", &CutScene4::WalkGrimwold)
      .field("DropMouseCage", &CutScene4::DropMouseCage)
      .field("LegMouseCage", &CutScene4::LegMouseCage)
      .field("Camera", &CutScene4::Camera)
      .field("Camera2", &CutScene4::Camera2)
      .field("MouseCageSound", &CutScene4::MouseCageSound)
      .field("EndCutScene", &CutScene4::EndCutScene)
      .method("CageAttackOnTeacher", &CutScene4::CageAttackOnTeacher)
      .method("EndFadeImage", &CutScene4::EndFadeImage)
      .method("CompleteLevel", &CutScene4::CompleteLevel)
      .build();
}

}  // namespace game
