#pragma once
// What a walker cannot read off the screen: the order of a task's steps, written by the designers
// next to the task's content (a level's object). Each step says where to walk, what to look at
// there, and which on-screen button to press once it shows. The automatic player follows the steps
// of the active hint; a step whose button never shows is where it reports being stuck.
//
//   {"type": "NavRouteHint", "steps": [
//     {"goTo": "Levels/Level1/Key", "press": "Canvas/InGame/PickUp"},
//     {"goTo": "Stands/Left", "lookAt": "House/MainDoor/Left", "press": "Canvas/InGame/Action"},
//     {"goTo": "Levels/Level2/HideObjectTrigger2"}]}
//
// `lookAt` defaults to `goTo`; a step without `press` is done on arrival (walking into a zone).
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

namespace eng {

struct NavHintStep {
  Ref<SceneObject> goTo;
  Ref<SceneObject> lookAt;  // empty: goTo
  Ref<SceneObject> press;   // empty: nothing to press
};

class NavRouteHint : public Behaviour {
 public:
  static TypeInfo describe();

  std::vector<NavHintStep> steps;
};

}  // namespace eng
