/*
 * Collects the type descriptions of the cut scene and scene dressing behaviours and hands them to
 * the engine's registry in one call. Each class builds its own description in a static describe(),
 * so this code knows the classes by name but none of their fields or methods.
 */
#include "cutscenes/CutSceneBehaviours.h"

#include "cutscenes/CutScene10.h"
#include "cutscenes/CutScene2.h"
#include "cutscenes/CutScene3.h"
#include "cutscenes/CutScene4.h"
#include "cutscenes/CutScene5.h"
#include "cutscenes/CutScene6.h"
#include "cutscenes/CutScene7.h"
#include "cutscenes/CutScene8.h"
#include "cutscenes/CutScene9.h"
#include "cutscenes/CameraMove2.h"
#include "cutscenes/ColorChange.h"
#include "cutscenes/CutSceneHandler.h"
#include "cutscenes/Dialough.h"
#include "cutscenes/PizzaEat.h"
#include "cutscenes/Rotate.h"
#include "cutscenes/Rotate1.h"
#include "cutscenes/UI_SlideIn.h"
#include "cutscenes/playhorn.h"
#include "cutscenes/tyrerotate.h"
#include "platform/core/Registry.h"
#include "platform/core/TypeInfo.h"

namespace game {

// A new behaviour in this group needs its header included above and one add() line here; its
// describe() is not called by this function otherwise. The registry is borrowed for the length of
// the call and no pointer to it is kept.
void register_cutscene_behaviours(eng::Registry& registry) {
  registry.add(PizzaEat::describe());
  registry.add(CutScene2::describe());
  registry.add(CutScene3::describe());
  registry.add(CutScene4::describe());
  registry.add(CutScene5::describe());
  registry.add(CutScene6::describe());
  registry.add(CutScene7::describe());
  registry.add(CutScene8::describe());
  registry.add(CutScene9::describe());
  registry.add(CutScene10::describe());
  registry.add(Rotate::describe());
  registry.add(Rotate1::describe());
  registry.add(tyrerotate::describe());
  registry.add(ColorChange::describe());
  registry.add(UI_SlideIn::describe());
  registry.add(playhorn::describe());
  registry.add(CameraMove2::describe());
  registry.add(CutSceneHandler::describe());
  registry.add(Dialough::describe());
}

}  // namespace game
