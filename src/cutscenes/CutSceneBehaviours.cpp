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
#include "cutscenes/PizzaEat.h"
#include "platform/core/Registry.h"
#include "platform/core/TypeInfo.h"

namespace game {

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
}

}  // namespace game
