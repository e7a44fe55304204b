/*
 * Runs a timed chain of seven steps from a trigger entry to complete_level(); the delays 1.5, 1.5,
 * 2.0, 4.0, 1.0 and 5.0 make 15.0 in all. There are two fades: the one from TeacherCry leads to
 * the exchange of WalkGrimwold for IdleGrimwold, the one from EndCut to the close shot. The first
 * change of camera, at the entry, has no fade.
 */
#include "cutscenes/CutScene6.h"

#include "cutscenes/CutSceneChainType.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace game {

namespace {

// What the steps play on each figure and which objects they sound; the load check reads the same.
const CutSceneFigure<CutScene6> kWalkGrimwold{CS_MEMBER(CutScene6, WalkGrimwold), {"Idle"}};
const CutSceneFigure<CutScene6> kIdleGrimwold{CS_MEMBER(CutScene6, IdleGrimwold), {"GasEffectAnim"}};
const CutSceneSound<CutScene6> kBombSound{CS_MEMBER(CutScene6, BombSound)};
const CutSceneSound<CutScene6> kFireTeacherSound{CS_MEMBER(CutScene6, FireTeacherSound)};

}  // namespace

void CutScene6::on_trigger_enter(eng::Collider& other) {
  if (!begin(other, "Player")) return;
  Step s(*this, "entry");
  // WalkGrimwold is only brought to "Idle" here; it stays on until EndFadeImage replaces it.
  s.halt(kWalkGrimwold)
      .play(kWalkGrimwold, "Idle")
      .on(CS_FIELD(Camera2))
      .off(CS_FIELD(Camera))
      .next(&CutScene6::TeacherCry, 1.5f);
}

void CutScene6::TeacherCry() {
  Step s(*this, &CutScene6::TeacherCry);
  // Only the fade happens here, with no crying animation or sound; its 1.5 runs before the figures
  // are exchanged.
  s.fade(true).next(&CutScene6::EndFadeImage, 1.5f);
}

void CutScene6::EndFadeImage() {
  Step s(*this, &CutScene6::EndFadeImage);
  // Not the end of the scene, whatever its name: four more steps follow. The new figure is
  // switched on before "GasEffectAnim" is asked of it, and the animation has 2.0 before the bang.
  s.fade(false)
      .off(CS_FIELD(WalkGrimwold))
      .on(CS_FIELD(IdleGrimwold))
      .play(kIdleGrimwold, "GasEffectAnim")
      .next(&CutScene6::BombEffect, 2.0f);
}

void CutScene6::BombEffect() {
  Step s(*this, &CutScene6::BombEffect);
  // Fire and TeacheridleFire are added to the scene while IdleGrimwold stays on. No later step
  // switches these three off.
  s.sound(kBombSound).on(CS_FIELD(Fire)).on(CS_FIELD(TeacheridleFire)).next(&CutScene6::EndCut, 4.0f);
}

void CutScene6::EndCut() {
  Step s(*this, &CutScene6::EndCut);
  // The sound is asked for together with the fade, 1.0 before FadeOff, so it starts ahead of the
  // close shot.
  s.sound(kFireTeacherSound).fade(true).next(&CutScene6::FadeOff, 1.0f);
}

void CutScene6::FadeOff() {
  Step s(*this, &CutScene6::FadeOff);
  // Only the view changes here, as WalkGrimwold already went off in EndFadeImage. The close shot
  // has 5.0 before the level completes.
  s.off(CS_FIELD(Camera2))
      .close_shot(CS_FIELD(EndCutScene), {-9.24f, 0.073f, 2.97f}, -203.997f)
      .fade(false)
      .next(&CutScene6::CompleteLevel, 5.0f);
}

void CutScene6::CompleteLevel() {
  Step s(*this, &CutScene6::CompleteLevel);
  s.complete_level();
}

// Covers all nine references the class declares, the two sounds through the same constants the
// steps use.
void CutScene6::on_check(eng::DataReport& report) const {
  check_figure(report, kWalkGrimwold);
  check_figure(report, kIdleGrimwold);
  check_object(report, CS_FIELD(TeacheridleFire));
  check_object(report, CS_FIELD(Camera));
  check_object(report, CS_FIELD(Camera2));
  check_object(report, CS_FIELD(Fire));
  check_sound(report, kBombSound);
  check_sound(report, kFireTeacherSound);
  check_object(report, CS_FIELD(EndCutScene));
}

eng::TypeInfo CutScene6::describe() {
  return chain_type<CutScene6>("CutScene6")
      .field("WalkGrimwold", &CutScene6::WalkGrimwold)
      .field("IdleGrimwold", &CutScene6::IdleGrimwold)
      .field("TeacheridleFire", &CutScene6::TeacheridleFire)
      .field("Camera", &CutScene6::Camera)
      .field("Camera2", &CutScene6::Camera2)
      .field("Fire", &CutScene6::Fire)
      .field("BombSound", &CutScene6::BombSound)
      .field("FireTeacherSound", &CutScene6::FireTeacherSound)
      .field("EndCutScene", &CutScene6::EndCutScene)
      .method("TeacherCry", &CutScene6::TeacherCry)
      .method("EndFadeImage", &CutScene6::EndFadeImage)
      .method("BombEffect", &CutScene6::BombEffect)
      .method("EndCut", &CutScene6::EndCut)
      .method("FadeOff", &CutScene6::FadeOff)
      .method("CompleteLevel", &CutScene6::CompleteLevel)
      .build();
}

}  // namespace game
