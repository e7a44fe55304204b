/*
 * Finds components by their registered type name, then reads a field or calls a method on them
 * through their type information. Nothing is cached: each call searches the scene again, so it
 * costs a walk through the objects but cannot return a component left from an earlier call. A
 * missing type, field or method gives null or false and no log line.
 */
#include "cutscenes/LevelLinks.h"

#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"

namespace game::links {

namespace {

constexpr const char* kController = "CrosshairReticle";
constexpr const char* kLevelManager = "Level_Manager";

// Depth first, parent before children: a component on the object itself wins over one deeper down,
// and siblings are tried in child order.
eng::Behaviour* find_in(const eng::SceneObject& o, const std::string& type_name) {
  if (eng::Behaviour* b = o.component_by_type_name(type_name)) return b;
  for (const eng::SceneObject* c : o.children())
    if (eng::Behaviour* b = find_in(*c, type_name)) return b;
  return nullptr;
}

}  // namespace

eng::Behaviour* live_instance(eng::World& world, const std::string& type_name) {
  // The controller sits on the player object, which hiding switches off: inactive objects count.
  for (const eng::SceneObject* root : world.roots_of_active_scene())
    if (eng::Behaviour* b = find_in(*root, type_name)) return b;
  // Reached only when the active scene has no match, so a scene's own instance wins over a
  // kept-alive one.
  for (const eng::SceneObject* root : world.keep_alive_roots())
    if (eng::Behaviour* b = find_in(*root, type_name)) return b;
  return nullptr;
}

eng::SceneObject* controller_object(eng::World& world, const std::string& field) {
  eng::Behaviour* controller = live_instance(world, kController);
  if (controller == nullptr) return nullptr;
  const eng::FieldInfo* f = controller->type().find_field(field);
  if (f == nullptr) return nullptr;
  // An object field reads back as the object's path from its root ("null" when empty).
  const std::string path = f->to_text(*controller);
  return path == "null" ? nullptr : world.find_path(path);
}

namespace {
bool call_level_manager(eng::World& world, const char* method) {
  eng::Behaviour* manager = live_instance(world, kLevelManager);
  if (manager == nullptr) return false;
  const eng::MethodInfo* m = manager->type().find_method(method);
  // A method that takes an argument counts as missing, because the call below passes an empty one.
  if (m == nullptr || m->arg != eng::ArgKind::None) return false;
  m->call(*manager, {});
  return true;
}
}  // namespace

bool complete_level(eng::World& world) { return call_level_manager(world, "Complete"); }
bool fail_level(eng::World& world) { return call_level_manager(world, "Fail"); }

}  // namespace game::links
