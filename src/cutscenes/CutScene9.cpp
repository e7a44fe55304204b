/*
 * Plays a finale as five timed steps, begun by the first collider tagged "AI". It uses two
 * figures: the walking one is stopped and later switched off, and the sitting one takes its place
 * while the fade image is on. The delays add up to 2 + 10 + 1.5 + 7 = 20.5 seconds of game time
 * from the entry to the level's completion.
 */
#include "cutscenes/CutScene9.h"

#include "cutscenes/CutSceneChainType.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace game {

namespace {

// What the steps play on each figure and which objects they sound; the load check reads the same.
const CutSceneFigure<CutScene9> kSitGrimwold{CS_MEMBER(CutScene9, SitGrimwold), {"TakeBathInJelloLevel"}};
const CutSceneFigure<CutScene9> kWalkGrimwold{CS_MEMBER(CutScene9, WalkGrimwold), {"Idle"}};
const CutSceneSound<CutScene9> kBathTubSound{CS_MEMBER(CutScene9, BathTubSound)};

}  // namespace

void CutScene9::on_trigger_enter(eng::Collider& other) {
  if (!begin(other, "AI")) return;
  Step s(*this, "entry");
  s.halt(kWalkGrimwold).play(kWalkGrimwold, "Idle").fade(true).next(&CutScene9::BathTubTeacher, 2.0f);
}

void CutScene9::BathTubTeacher() {
  Step s(*this, &CutScene9::BathTubTeacher);
  // The entry's fade has been on for 2 seconds, which hides the swap of figures and cameras. The
  // sitting figure is switched on before its state is played.
  s.off(CS_FIELD(WalkGrimwold))
      .off(CS_FIELD(Camera))
      .on(CS_FIELD(Camera2))
      .fade(false)
      .on(CS_FIELD(SitGrimwold))
      .play(kSitGrimwold, "TakeBathInJelloLevel")
      .next(&CutScene9::TeacherCry, 10.0f);
}

void CutScene9::TeacherCry() {
  Step s(*this, &CutScene9::TeacherCry);
  s.fade(true).next(&CutScene9::EndFadeImage, 1.5f);
}

void CutScene9::EndFadeImage() {
  Step s(*this, &CutScene9::EndFadeImage);
  // This is the second fade of the chain, switched on by TeacherCry 1.5 seconds before; the sound
  // starts while it is still on, and the closing shot is placed before it lifts.
  s.sound(kBathTubSound)
      .off(CS_FIELD(Camera2))
      .close_shot(CS_FIELD(EndCutScene), {-13.002f, 0.057f, -14.476f}, 0.0f)
      .fade(false)
      .next(&CutScene9::CompleteLevel, 7.0f);
}

void CutScene9::CompleteLevel() {
  Step s(*this, &CutScene9::CompleteLevel);
  s.complete_level();
}

void CutScene9::on_check(eng::DataReport& report) const {
  // Both figures are checked, each against the states in its own declaration, so a state added to
  // a step must be added there too.
  check_figure(report, kSitGrimwold);
  check_figure(report, kWalkGrimwold);
  check_object(report, CS_FIELD(Camera));
  check_object(report, CS_FIELD(Camera2));
  check_object(report, CS_FIELD(EndCutScene));
  check_sound(report, kBathTubSound);
}

eng::TypeInfo CutScene9::describe() {
  return chain_type<CutScene9>("CutScene9")
      .field("SitGrimwold", &CutScene9::SitGrimwold)
      .field("WalkGrimwold", &CutScene9::WalkGrimwold)
      .field("Camera", &CutScene9::Camera)
      .field("Camera2", &CutScene9::Camera2)
      .field("EndCutScene", &CutScene9::EndCutScene)
      .field("BathTubSound", &CutScene9::BathTubSound)
      .method("BathTubTeacher", &CutScene9::BathTubTeacher)
      .method("TeacherCry", &CutScene9::TeacherCry)
      .method("EndFadeImage", &CutScene9::EndFadeImage)
      .method("CompleteLevel", &CutScene9::CompleteLevel)
      .build();
}

}  // namespace game
