#include "cutscenes/CutScene3.h"

#include "cutscenes/CutSceneChainType.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace game {

void CutScene3::on_trigger_enter(eng::Collider& other) {
  if (!begin(other, "Player")) return;
  Step s(*this, "entry");
  s.halt(CS_FIELD(WalkGrimwold)).play(CS_FIELD(WalkGrimwold), "Idle").fade(true).next(&CutScene3::TvOnTeacher, 2.0f);
}

void CutScene3::TvOnTeacher() {
  Step s(*this, &CutScene3::TvOnTeacher);
  s.off(CS_FIELD(WalkGrimwold))
      .off(CS_FIELD(Camera))
      .on(CS_FIELD(Camera2))
      .fade(false)
      .on(CS_FIELD(SitGrimwold))
      .play(CS_FIELD(SitGrimwold), "SingleHandStanding")
      .next(&CutScene3::CurrentShookTeacher, 1.5f);
}

void CutScene3::CurrentShookTeacher() {
  Step s(*this, &CutScene3::CurrentShookTeacher);
  s.play(CS_FIELD(SitGrimwold), "ElectricShock").on(CS_FIELD(ShookEffect)).sound(CS_FIELD(CurrentSound)).next(&CutScene3::End, 3.0f);
}

void CutScene3::End() {
  Step s(*this, &CutScene3::End);
  s.play(CS_FIELD(SitGrimwold), "OilSlip").next(&CutScene3::FadeImageOn, 2.0f);
}

void CutScene3::FadeImageOn() {
  Step s(*this, &CutScene3::FadeImageOn);
  s.fade(true).next(&CutScene3::EndFadeImage, 2.0f);
}

void CutScene3::EndFadeImage() {
  Step s(*this, &CutScene3::EndFadeImage);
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
  check_figure(report, CS_FIELD(SitGrimwold), {"SingleHandStanding", "ElectricShock", "OilSlip"});
  check_figure(report, CS_FIELD(WalkGrimwold), {"Idle"});
  check_object(report, CS_FIELD(Camera));
  check_object(report, CS_FIELD(Camera2));
  check_sound(report, CS_FIELD(CurrentSound));
  check_object(report, CS_FIELD(ShookEffect));
  check_object(report, CS_FIELD(EndCutScene));
}

eng::TypeInfo CutScene3::describe() {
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
