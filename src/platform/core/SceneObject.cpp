/*
 * Implements an object's tag, activation, lookups and place in the tree. Lookups walk the object's
 * own links and components, while changes go through the World: set_tag(), set_active() and
 * set_parent() first drop calls that change nothing, then notify it. The World is held by pointer,
 * so it must be alive for each such change.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"

namespace eng {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::set_tag(std::string t) {
  if (t == tag_) return;
  std::string old = std::move(tag_);
  tag_ = std::move(t);
  world_->tag_changed(*this, old);
}

void SceneObject::set_active(bool on) {
  if (active_self_ == on) return;
  active_self_ = on;
  world_->refresh_activation(*this);
}

SceneObject* SceneObject::child(std::string_view n) const {
  for (SceneObject* c : children_)
    if (c->name_ == n && !c->destroy_pending_) return c;
  return nullptr;
}

SceneObject* SceneObject::find(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty()) {
    // "../Door" climbs to the parent, then looks for its child Door. Empty parts and "." stay in
    // place, so an empty path returns this object; ".." above a root gives null.
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (part == "..") {
      at = at->parent_;
    } else if (!part.empty() && part != ".") {
      at = at->child(part);
    }
    if (at == nullptr) return nullptr;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<SceneObject*>(at);  // NOLINT(cppcoreguidelines-pro-type-const-cast): a lookup
}

void SceneObject::set_parent(SceneObject* new_parent, bool keep_world_pose) {
  if (new_parent == parent_ || new_parent == this) return;
  for (SceneObject* p = new_parent; p != nullptr; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // The pose is read before reparenting, while the old parents still define it. Activation is
  // refreshed last because the new parent chain may be switched differently.
  const glm::vec3 pos = transform_.position();
  const glm::quat rot = transform_.rotation();
  world_->reparent(*this, new_parent);
  if (keep_world_pose) {
    transform_.set_position(pos);
    transform_.set_rotation(rot);
  }
  world_->refresh_activation(*this);
}

std::string SceneObject::path() const {
  if (parent_ == nullptr) return name_;
  return parent_->path() + "/" + name_;
}

Behaviour* SceneObject::component_by_type_name(std::string_view type_name) const {
  for (const auto& c : components_)
    if (c->type().name == type_name) return c.get();
  return nullptr;
}

}  // namespace eng
