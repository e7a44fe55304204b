#pragma once
// A scene object: name, tag, activation (its own flag and in the hierarchy), parent and children,
// transform and components. Objects belong to their scene; create and destroy them through World.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace eng {

class World;
using SceneId = int;  // 0: the keep-alive set that survives scene switches

class SceneObject {
 public:
  SceneObject(World& world, std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  [[nodiscard]] const std::string& name() const noexcept { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  [[nodiscard]] const std::string& tag() const noexcept { return tag_; }
  void set_tag(std::string t);
  [[nodiscard]] bool compare_tag(std::string_view t) const noexcept { return tag_ == t; }

  [[nodiscard]] bool active_self() const noexcept { return active_self_; }
  [[nodiscard]] bool active_in_hierarchy() const noexcept { return active_in_hierarchy_; }
  // Switches the object on or off; handlers of its behaviours run at once (enable, disable).
  void set_active(bool on);

  [[nodiscard]] Transform& transform() noexcept { return transform_; }
  [[nodiscard]] const Transform& transform() const noexcept { return transform_; }
  [[nodiscard]] SceneObject* parent() const noexcept { return parent_; }
  [[nodiscard]] const std::vector<SceneObject*>& children() const noexcept { return children_; }
  [[nodiscard]] SceneObject* child(std::string_view name) const;
  // Finds a descendant by a path of names ("Panel/Button/Text").
  [[nodiscard]] SceneObject* find(std::string_view path) const;
  // Reparents, keeping the world pose by default.
  void set_parent(SceneObject* parent, bool keep_world_pose = true);
  // "Scene/Root/Child" style path for messages.
  [[nodiscard]] std::string path() const;

  template <class T>
  [[nodiscard]] T* get_component() const {
    for (const auto& c : components_)
      if (auto* p = dynamic_cast<T*>(c.get())) return p;
    return nullptr;
  }
  template <class T>
  [[nodiscard]] T* get_component_in_children() const;  // self first, then depth first
  template <class T>
  T& add_component();
  [[nodiscard]] const std::vector<std::unique_ptr<Behaviour>>& components() const noexcept {
    return components_;
  }
  [[nodiscard]] Behaviour* component_by_type_name(std::string_view type_name) const;

  [[nodiscard]] Handle handle() const noexcept { return handle_; }
  [[nodiscard]] World& world() const noexcept { return *world_; }
  [[nodiscard]] SceneId scene() const noexcept { return scene_; }
  [[nodiscard]] bool keep_alive() const noexcept { return scene_ == 0; }
  [[nodiscard]] bool destroy_pending() const noexcept { return destroy_pending_; }

 private:
  friend class World;
  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;  // set when its scene activates
  bool destroy_pending_ = false;
  Transform transform_;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Behaviour>> components_;
  Handle handle_{};
  SceneId scene_ = -1;
  std::uint64_t serial_ = 0;  // creation order, for "the first object with a tag"
};

template <class T>
T* SceneObject::get_component_in_children() const {
  if (auto* p = get_component<T>()) return p;
  for (const SceneObject* c : children_)
    if (auto* p = c->get_component_in_children<T>()) return p;
  return nullptr;
}

template <class T>
T* Behaviour::get_component() const {
  return object_->get_component<T>();
}

}  // namespace eng
