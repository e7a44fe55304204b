/*
 * Plays a finale in six timed steps, begun by the first collider tagged "DropChiliBottle". The
 * entry shows the slice, the next step plays the reaction with its particles and sound, and the
 * rest move to the closing shot behind a fade. The delays add up to 3 + 3 + 3 + 3 + 5 = 17 seconds
 * of game time.
 */
#include "cutscenes/PizzaEat.h"

#include "cutscenes/CutSceneChainType.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace game {

namespace {

// What the steps play on each figure and which objects they sound; the load check reads the same.
const CutSceneFigure<PizzaEat> kGrimwold{CS_MEMBER(PizzaEat, Grimwold), {"ReactionOnPizza"}};
// The member refers to the AudioSource itself, not to an object holding one, so the second
// template argument is needed to pick the matching sound and check_sound overloads.
const CutSceneSound<PizzaEat, eng::Ref<eng::AudioSource>> kChiliSound{CS_MEMBER(PizzaEat, ChiliSound)};

}  // namespace

void PizzaEat::on_trigger_enter(eng::Collider& other) {
  if (!begin(other, "DropChiliBottle")) return;
  Step s(*this, "entry");
  // The drop spot is switched off through the interaction controller, not through a field of this
  // class, so on_check does not cover it.
  s.halt(kGrimwold).on(CS_FIELD(PizzaSlice)).drop_spot_off().next(&PizzaEat::PizzaSliceEnd, 3.0f);
}

void PizzaEat::PizzaSliceEnd() {
  Step s(*this, &PizzaEat::PizzaSliceEnd);
  s.off(CS_FIELD(PizzaSlice))
      .play(kGrimwold, "ReactionOnPizza")
      .on(CS_FIELD(EarSmokePartical))
      .on(CS_FIELD(VoimatingPartical))
      .sound(kChiliSound)
      .next(&PizzaEat::FadeImageOn, 3.0f);
}

// The fade goes on 6 seconds after the entry and comes off at 12; EndCutSceneBoy changes the view
// in between, at 9.
void PizzaEat::FadeImageOn() {
  Step s(*this, &PizzaEat::FadeImageOn);
  s.fade(true).next(&PizzaEat::EndCutSceneBoy, 3.0f);
}

void PizzaEat::EndCutSceneBoy() {
  Step s(*this, &PizzaEat::EndCutSceneBoy);
  // Schedules first: the fade must come off even if something below is missing.
  s.next(&PizzaEat::EndFadeImage, 3.0f)
      .off(CS_FIELD(Camera))
      .off(CS_FIELD(VoimatingPartical))
      .close_shot(CS_FIELD(EndCutScene), {4.05f, 3.66f, -5.58f}, 90.0f);
}

void PizzaEat::EndFadeImage() {
  Step s(*this, &PizzaEat::EndFadeImage);
  // The 5 seconds to completion count from the moment the fade lifts, so they are the time the
  // closing shot is in view.
  s.fade(false).next(&PizzaEat::CompleteLevel, 5.0f);
}

void PizzaEat::CompleteLevel() {
  Step s(*this, &PizzaEat::CompleteLevel);
  s.complete_level();
}

void PizzaEat::on_check(eng::DataReport& report) const {
  check_object(report, CS_FIELD(PizzaSlice));
  // Checks the Animator for "ReactionOnPizza" as well as the reference, since PizzaSliceEnd plays
  // that state.
  check_figure(report, kGrimwold);
  check_object(report, CS_FIELD(EarSmokePartical));
  check_object(report, CS_FIELD(VoimatingPartical));
  check_sound(report, kChiliSound);
  check_object(report, CS_FIELD(EndCutScene));
  check_object(report, CS_FIELD(Camera));
}

eng::TypeInfo PizzaEat::describe() {
  return chain_type<PizzaEat>("PizzaEat")
      .field("PizzaSlice", &PizzaEat::PizzaSlice)
      .field("Grimwold", &PizzaEat::Grimwold)
      .field("EarSmokePartical", &PizzaEat::EarSmokePartical)
      .field("VoimatingPartical", &PizzaEat::VoimatingPartical)
      .field("ChiliSound", &PizzaEat::ChiliSound)
      .field("EndCutScene", &PizzaEat::EndCutScene)
      .field("Camera", &PizzaEat::Camera)
      .method("PizzaSliceEnd", &PizzaEat::PizzaSliceEnd)
      .method("FadeImageOn", &PizzaEat::FadeImageOn)
      .method("EndCutSceneBoy", &PizzaEat::EndCutSceneBoy)
      .method("EndFadeImage", &PizzaEat::EndFadeImage)
      .method("CompleteLevel", &PizzaEat::CompleteLevel)
      .build();
}

}  // namespace game
