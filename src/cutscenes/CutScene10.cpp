/*
 * Runs a timed chain of steps, begun by a trigger entry and ended by complete_level(). Each step
 * but the last makes its changes and names the next method with a delay; the delays 2.0, 4.0, 1.5
 * and 7.0 make 14.5 from entry to completion. WalkGrimwold is the figure until the first cut,
 * SitGrimwold after it.
 */
#include "cutscenes/CutScene10.h"

#include "cutscenes/CutSceneChainType.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace game {

namespace {

// What the steps play on each figure and which objects they sound; the load check reads the same.
const CutSceneFigure<CutScene10> kSitGrimwold{CS_MEMBER(CutScene10, SitGrimwold), {"Climbing", "Crying"}};
const CutSceneFigure<CutScene10> kWalkGrimwold{CS_MEMBER(CutScene10, WalkGrimwold), {"Idle"}};
const CutSceneSound<CutScene10> kHurtSound{CS_MEMBER(CutScene10, HurtSound)};

}  // namespace

void CutScene10::on_trigger_enter(eng::Collider& other) {
  // A refused entry builds no Step, so it neither halts the figure nor schedules anything.
  if (!begin(other, "Player")) return;
  Step s(*this, "entry");
  s.halt(kWalkGrimwold).play(kWalkGrimwold, "Idle").fade(true).next(&CutScene10::LadderTeacher, 2.0f);
}

void CutScene10::LadderTeacher() {
  Step s(*this, &CutScene10::LadderTeacher);
  // The fade asked for at the entry covers this exchange of figures and cameras, and is lifted in
  // the same step.
  s.off(CS_FIELD(WalkGrimwold))
      .off(CS_FIELD(Camera))
      .on(CS_FIELD(Camera2))
      .fade(false)
      .on(CS_FIELD(SitGrimwold))
      .play(kSitGrimwold, "Climbing")
      .next(&CutScene10::TeacherCry, 4.0f);
}

void CutScene10::TeacherCry() {
  Step s(*this, &CutScene10::TeacherCry);
  // No animation changes here: "Climbing" goes on until the next step asks for "Crying", 1.5 after
  // the fade was asked for.
  s.sound(kHurtSound).fade(true).next(&CutScene10::EndFadeImage, 1.5f);
}

void CutScene10::EndFadeImage() {
  Step s(*this, &CutScene10::EndFadeImage);
  // SitGrimwold is not switched on again, because LadderTeacher left it on.
  s.play(kSitGrimwold, "Crying")
      .off(CS_FIELD(Camera2))
      .close_shot(CS_FIELD(EndCutScene), {1.954973f, 0.05700004f, 10.89002f}, 37.536f)
      .fade(false)
      .next(&CutScene10::CompleteLevel, 7.0f);
}

void CutScene10::CompleteLevel() {
  Step s(*this, &CutScene10::CompleteLevel);
  s.complete_level();
}

void CutScene10::on_check(eng::DataReport& report) const {
  check_figure(report, kSitGrimwold);
  check_figure(report, kWalkGrimwold);
  check_object(report, CS_FIELD(Camera));
  check_object(report, CS_FIELD(Camera2));
  check_object(report, CS_FIELD(EndCutScene));
  check_sound(report, kHurtSound);
}

eng::TypeInfo CutScene10::describe() {
  return chain_type<CutScene10>("CutScene10")
      .field("SitGrimwold", &CutScene10::SitGrimwold)
      .field("WalkGrimwold", &CutScene10::WalkGrimwold)
      .field("Camera", &CutScene10::Camera)
      .field("Camera2", &CutScene10::Camera2)
      .field("EndCutScene", &CutScene10::EndCutScene)
      .field("HurtSound", &CutScene10::HurtSound)
      .method("LadderTeacher", &CutScene10::LadderTeacher)
      .method("TeacherCry", &CutScene10::TeacherCry)
      .method("EndFadeImage", &CutScene10::EndFadeImage)
      .method("CompleteLevel", &CutScene10::CompleteLevel)
      .build();
}

}  // namespace game
