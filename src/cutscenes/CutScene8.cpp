/*
 * Plays a finale as four timed steps, begun by the first collider tagged "Player" to enter the
 * trigger. Each step method runs its actions through a Step object and books the next one, so the
 * level completes 3 + 1.5 + 7 = 11.5 seconds of game time after the entry.
 */
#include "cutscenes/CutScene8.h"

#include "cutscenes/CutSceneChainType.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace game {

namespace {

// What the steps play on each figure and which objects they sound; the load check reads the same.
const CutSceneFigure<CutScene8> kWalkGrimwold{CS_MEMBER(CutScene8, WalkGrimwold), {"CryingOnRuinDress", "Crying"}};
const CutSceneSound<CutScene8> kFireSound{CS_MEMBER(CutScene8, FireSound)};

}  // namespace

void CutScene8::on_trigger_enter(eng::Collider& other) {
  if (!begin(other, "Player")) return;
  Step s(*this, "entry");
  s.halt(kWalkGrimwold)
      .play(kWalkGrimwold, "CryingOnRuinDress")
      .sound(kFireSound)
      .on(CS_FIELD(Camera2))
      .off(CS_FIELD(Camera))
      .next(&CutScene8::TeacherCry, 3.0f);
}

void CutScene8::TeacherCry() {
  Step s(*this, &CutScene8::TeacherCry);
  s.fade(true).next(&CutScene8::EndFadeImage, 1.5f);
}

void CutScene8::EndFadeImage() {
  Step s(*this, &CutScene8::EndFadeImage);
  // The fade image switched on 1.5 seconds earlier is still on here, so the new state, the camera
  // and the closing shot change behind it; fade(false) comes after them.
  s.play(kWalkGrimwold, "Crying")
      .off(CS_FIELD(Camera2))
      .close_shot(CS_FIELD(EndCutScene), {-4.2f, 3.662f, -14.23f}, 0.0f)
      .fade(false)
      .next(&CutScene8::CompleteLevel, 7.0f);
}

void CutScene8::CompleteLevel() {
  Step s(*this, &CutScene8::CompleteLevel);
  s.complete_level();
}

void CutScene8::on_check(eng::DataReport& report) const {
  check_figure(report, kWalkGrimwold);
  check_object(report, CS_FIELD(Camera));
  check_object(report, CS_FIELD(Camera2));
  check_sound(report, kFireSound);
  check_object(report, CS_FIELD(EndCutScene));
}

eng::TypeInfo CutScene8::describe() {
  // Each step method needs its entry here: Step takes its name from the description, and one left
  // out logs an error and runs as "(undescribed step)".
  return chain_type<CutScene8>("CutScene8")
      .field("WalkGrimwold", &CutScene8::WalkGrimwold)
      .field("Camera", &CutScene8::Camera)
      .field("Camera2", &CutScene8::Camera2)
      .field("FireSound", &CutScene8::FireSound)
      .field("EndCutScene", &CutScene8::EndCutScene)
      .method("TeacherCry", &CutScene8::TeacherCry)
      .method("EndFadeImage", &CutScene8::EndFadeImage)
      .method("CompleteLevel", &CutScene8::CompleteLevel)
      .build();
}

}  // namespace game
