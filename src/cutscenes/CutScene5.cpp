/*
 * Runs a timed chain on a single figure, from a trigger entry to complete_level(). The delays 3.0,
 * 1.5 and 7.0 make 11.5 in all. The view changes twice: to Camera2 at the entry, with no fade, and
 * to the close shot in EndFadeImage, under the fade that TeacherCry asked for.
 */
#include "cutscenes/CutScene5.h"

#include "cutscenes/CutSceneChainType.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace game {

namespace {

// What the steps play on each figure and which objects they sound; the load check reads the same.
const CutSceneFigure<CutScene5> kWalkGrimwold{CS_MEMBER(CutScene5, WalkGrimwold), {"CryingOnRuinDress", "Crying"}};
const CutSceneSound<CutScene5> kDressSound{CS_MEMBER(CutScene5, DressSound)};

}  // namespace

void CutScene5::on_trigger_enter(eng::Collider& other) {
  // Entries that begin() refuses leave the figure, the sound and the cameras as they are.
  if (!begin(other, "Player")) return;
  Step s(*this, "entry");
  s.halt(kWalkGrimwold)
      .play(kWalkGrimwold, "CryingOnRuinDress")
      .sound(kDressSound)
      .on(CS_FIELD(Camera2))
      .off(CS_FIELD(Camera))
      .next(&CutScene5::TeacherCry, 3.0f);
}

void CutScene5::TeacherCry() {
  Step s(*this, &CutScene5::TeacherCry);
  // Starts no animation, whatever its name: "CryingOnRuinDress" from the entry has had 3.0 and is
  // not replaced until EndFadeImage.
  s.fade(true).next(&CutScene5::EndFadeImage, 1.5f);
}

void CutScene5::EndFadeImage() {
  Step s(*this, &CutScene5::EndFadeImage);
  // The figure is the one from the entry, still on, so only its animation changes. The 7.0 is how
  // long the close shot lasts before the level completes.
  s.play(kWalkGrimwold, "Crying")
      .off(CS_FIELD(Camera2))
      .close_shot(CS_FIELD(EndCutScene), {6.47f, 0.073f, -5.42f}, -224.876f)
      .fade(false)
      .next(&CutScene5::CompleteLevel, 7.0f);
}

void CutScene5::CompleteLevel() {
  Step s(*this, &CutScene5::CompleteLevel);
  s.complete_level();
}

// Covers all five references the class declares.
void CutScene5::on_check(eng::DataReport& report) const {
  check_figure(report, kWalkGrimwold);
  check_object(report, CS_FIELD(Camera));
  check_object(report, CS_FIELD(Camera2));
  check_sound(report, kDressSound);
  check_object(report, CS_FIELD(EndCutScene));
}

eng::TypeInfo CutScene5::describe() {
  return chain_type<CutScene5>("CutScene5")
      .field("WalkGrimwold", &CutScene5::WalkGrimwold)
      .field("Camera", &CutScene5::Camera)
      .field("Camera2", &CutScene5::Camera2)
      .field("DressSound", &CutScene5::DressSound)
      .field("EndCutScene", &CutScene5::EndCutScene)
      .method("TeacherCry", &CutScene5::TeacherCry)
      .method("EndFadeImage", &CutScene5::EndFadeImage)
      .method("CompleteLevel", &CutScene5::CompleteLevel)
      .build();
}

}  // namespace game
