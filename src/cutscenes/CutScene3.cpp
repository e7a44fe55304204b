/*
 * Runs a timed chain of seven steps from a trigger entry to complete_level(), each but the last
 * naming its successor and the delay before it. The delays 2.0, 1.5, 3.0, 2.0, 2.0 and 7.0 make
 * 17.5 in all. The fade is asked for twice, at the entry and in FadeImageOn, and each time the
 * following step changes the view before lifting it.
 */
#include "cutscenes/CutScene3.h"

#include "cutscenes/CutSceneChainType.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace game {

namespace {

// What the steps play on each figure and which objects they sound; the load check reads the same.
const CutSceneFigure<CutScene3> kSitGrimwold{CS_MEMBER(CutScene3, SitGrimwold), {"SingleHandStanding", "ElectricShock", "OilSlip"}};
const CutSceneFigure<CutScene3> kWalkGrimwold{CS_MEMBER(CutScene3, WalkGrimwold), {"Idle"}};
const CutSceneSound<CutScene3> kCurrentSound{CS_MEMBER(CutScene3, CurrentSound)};

}  // namespace

void CutScene3::on_trigger_enter(eng::Collider& other) {
  if (!begin(other, "Player")) return;
  Step s(*this, "entry");
  s.halt(kWalkGrimwold).play(kWalkGrimwold, "Idle").fade(true).next(&CutScene3::TvOnTeacher, 2.0f);
}

void CutScene3::TvOnTeacher() {
  Step s(*this, &CutScene3::TvOnTeacher);
  // WalkGrimwold and Camera give way to SitGrimwold and Camera2 in one step; the later animations
  // are all asked of SitGrimwold.
  s.off(CS_FIELD(WalkGrimwold))
      .off(CS_FIELD(Camera))
      .on(CS_FIELD(Camera2))
      .fade(false)
      .on(CS_FIELD(SitGrimwold))
      .play(kSitGrimwold, "SingleHandStanding")
      .next(&CutScene3::CurrentShookTeacher, 1.5f);
}

void CutScene3::CurrentShookTeacher() {
  Step s(*this, &CutScene3::CurrentShookTeacher);
  // The animation, the effect and the sound share one step so that they start together. No later
  // step switches ShookEffect off.
  s.play(kSitGrimwold, "ElectricShock").on(CS_FIELD(ShookEffect)).sound(kCurrentSound).next(&CutScene3::End, 3.0f);
}

void CutScene3::End() {
  Step s(*this, &CutScene3::End);
  // Not the last step, whatever its name: FadeImageOn, EndFadeImage and CompleteLevel still
  // follow.
  s.play(kSitGrimwold, "OilSlip").next(&CutScene3::FadeImageOn, 2.0f);
}

void CutScene3::FadeImageOn() {
  Step s(*this, &CutScene3::FadeImageOn);
  // The fade has a step of its own, so "OilSlip" gets its 2.0 first and the cut comes 2.0 after
  // the fade is asked for.
  s.fade(true).next(&CutScene3::EndFadeImage, 2.0f);
}

void CutScene3::EndFadeImage() {
  Step s(*this, &CutScene3::EndFadeImage);
  // Camera2 has been on since TvOnTeacher and goes off as the close shot is set up. SitGrimwold
  // stays on, with "OilSlip" as its last animation.
  s.off(CS_FIELD(Camera2))
      .close_shot(CS_FIELD(EndCutScene), {-7.104f, 0.061f, -8.741f}, 90.0f)
      .fade(false)
      .next(&CutScene3::CompleteLevel, 7.0f);
}

void CutScene3::CompleteLevel() {
  Step s(*this, &CutScene3::CompleteLevel);
  s.complete_level();
}

void CutScene3::on_check(eng::DataReport& report) const {
  check_figure(report, kSitGrimwold);
  check_figure(report, kWalkGrimwold);
  check_object(report, CS_FIELD(Camera));
  check_object(report, CS_FIELD(Camera2));
  check_sound(report, kCurrentSound);
  check_object(report, CS_FIELD(ShookEffect));
  check_object(report, CS_FIELD(EndCutScene));
}

eng::TypeInfo CutScene3::describe() {
  // Each method passed to next() is listed here under its own name; keep the two in line when a
  // step is added or renamed.
  return chain_type<CutScene3>("CutScene3")
      .field("SitGrimwold", &CutScene3::SitGrimwold)
      .field("WalkGrimwold", &CutScene3::WalkGrimwold)
      .field("Camera", &CutScene3::Camera)
      .field("Camera2", &CutScene3::Camera2)
      .field("CurrentSound", &CutScene3::CurrentSound)
      .field("ShookEffect", &CutScene3::ShookEffect)
      .field("EndCutScene", &CutScene3::EndCutScene)
      .method("TvOnTeacher", &CutScene3::TvOnTeacher)
      .method("CurrentShookTeacher", &CutScene3::CurrentShookTeacher)
      .method("End", &CutScene3::End)
      .method("FadeImageOn", &CutScene3::FadeImageOn)
      .method("EndFadeImage", &CutScene3::EndFadeImage)
      .method("CompleteLevel", &CutScene3::CompleteLevel)
      .build();
}

}  // namespace game
