#pragma once
// What the finales reach outside themselves: the interaction controller's fade image and chili drop
// spot (through its live instance `CrosshairReticle.Intance`) and the level manager's `Complete`
// (through `Level_Manager.instance`).
//
// Looked up by registered type name, field and method, so the finales do not tie themselves to the
// level code's headers: each answer is read at the moment of the call, as the callers expect.
#include <string>

namespace eng {
class Behaviour;
class SceneObject;
class World;
}  // namespace eng

namespace game::links {

// The live component of a registered type: the most recently created enabled-or-not instance in the
// active scene or the keep-alive set, or null.
[[nodiscard]] eng::Behaviour* live_instance(eng::World& world, const std::string& type_name);
// An object field of the controller's live instance ("FadeImage", "DropChiliTrigger"); null when
// there is no controller or the field is empty.
[[nodiscard]] eng::SceneObject* controller_object(eng::World& world, const std::string& field);
// Calls Complete() or Fail() on the live level manager; false when there is none.
[[nodiscard]] bool complete_level(eng::World& world);
[[nodiscard]] bool fail_level(eng::World& world);

}  // namespace game::links
