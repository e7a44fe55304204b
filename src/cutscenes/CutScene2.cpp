/*
 * Runs a chain of just two steps: a trigger entry halts the walking figure and asks for the fade,
 * and after a delay of 2.0 EatTeacher swaps in the sitting figure and the second camera. The fade
 * is lifted again before the chain stops.
 */
#include "cutscenes/CutScene2.h"

#include "cutscenes/CutSceneChainType.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace game {

namespace {

// What the steps play on each figure and which objects they sound; the load check reads the same.
const CutSceneFigure<CutScene2> kSitGrimwold{CS_MEMBER(CutScene2, SitGrimwold), {"SitOnSofaBanta"}};
const CutSceneFigure<CutScene2> kWalkGrimwold{CS_MEMBER(CutScene2, WalkGrimwold), {"Idle"}};

}  // namespace

void CutScene2::on_trigger_enter(eng::Collider& other) {
  // The chain starts only if begin() accepts the entry; otherwise no Step is built.
  if (!begin(other, "Player")) return;
  Step s(*this, "entry");
  s.halt(kWalkGrimwold).play(kWalkGrimwold, "Idle").fade(true).next(&CutScene2::EatTeacher, 2.0f);
}

void CutScene2::EatTeacher() {
  Step s(*this, &CutScene2::EatTeacher);
  // SitGrimwold is switched on before its animation is asked for. With no next() the chain stops
  // here, leaving Camera2 and SitGrimwold on.
  s.off(CS_FIELD(WalkGrimwold))
      .off(CS_FIELD(Camera))
      .on(CS_FIELD(Camera2))
      .fade(false)
      .on(CS_FIELD(SitGrimwold))
      .play(kSitGrimwold, "SitOnSofaBanta");
}

void CutScene2::on_check(eng::DataReport& report) const {
  check_figure(report, kSitGrimwold);
  check_figure(report, kWalkGrimwold);
  check_object(report, CS_FIELD(Camera));
  check_object(report, CS_FIELD(Camera2));
}

eng::TypeInfo CutScene2::describe() {
  return chain_type<CutScene2>("CutScene2")
      .field("SitGrimwold", &CutScene2::SitGrimwold)
      .field("WalkGrimwold", &CutScene2::WalkGrimwold)
      .field("Camera", &CutScene2::Camera)
      .field("Camera2", &CutScene2::Camera2)
      .method("EatTeacher", &CutScene2::EatTeacher)
      .build();
}

}  // namespace game
