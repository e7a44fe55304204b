/*
 * Trigger callbacks on a probed object append text lines to state held by the program, and the
 * fixture's lines() hands that same list back for tests to compare and clear. Objects are built
 * through the world, and frames() moves the simulation on.
 */
#pragma once
// Shared by the physics tests: a fresh program with a behaviour that logs trigger reports, and
// helpers to build objects with colliders in code.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/Program.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/physics/BoxShape.h"
#include "platform/physics/CapsuleShape.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/SphereShape.h"
#include "support/TestWorld.h"

namespace physics_test {

struct TriggerLines {
  std::vector<std::string> lines;
};

// Writes "Self enter Other" / "Self exit Other" (object names) to program-wide state.
class TriggerProbe : public eng::Behaviour {
 public:
  void on_trigger_enter(eng::Collider& other) override { note("enter", other); }
  void on_trigger_exit(eng::Collider& other) override { note("exit", other); }

 private:
  // Lines are kept in the order the callbacks arrive, and nothing is merged. When both objects of
  // a pair carry a probe, one contact gives two lines.
  void note(const char* what, eng::Collider& other) {
    program().state<TriggerLines>().lines.push_back(game_object().name() + " " + what + " " +
                                                    other.game_object().name());
  }
};

inline void register_probe(eng::Registry& r) { r.add(eng::TypeBuilder<TriggerProbe>("TriggerProbe").build()); }

class PhysicsFixture {
 public:
  PhysicsFixture() = default;

  eng::Program& program() { return *program_; }
  eng::World& world() { return program_->world(); }
  eng::PhysicsWorld& physics() { return eng::PhysicsWorld::of(*program_); }
  std::vector<std::string>& lines() { return program_->state<TriggerLines>().lines; }
  void frames(int n) {
    test_world_.frames(n);
  }

  // The position is in world space even under a parent: a child put at (0, 100, 30) below a parent
  // at (0, 100, 0) gets the local offset (0, 0, 30).
  eng::SceneObject& object(const std::string& name, glm::vec3 pos, eng::SceneObject* parent = nullptr) {
    eng::SceneObject& g = world().create_object(name, parent);
    g.transform().set_position(pos);
    return g;
  }
  // Size and trigger flag are written after the component has been added, so run a frame or
  // sync_transforms() before casting a ray at a new box.
  eng::BoxShape& box(eng::SceneObject& g, glm::vec3 size, bool trigger = false) {
    auto& b = world().add_component<eng::BoxShape>(g);
    b.size = size;
    b.triggerVolume = trigger;
    return b;
  }
  eng::SceneObject& box_object(const std::string& name, glm::vec3 pos, glm::vec3 size, bool trigger = false) {
    eng::SceneObject& g = object(name, pos);
    box(g, size, trigger);
    return g;
  }
  // An object that reports its trigger contacts.
  eng::SceneObject& probed(eng::SceneObject& g) {
    world().add_component<TriggerProbe>(g);
    return g;
  }

 private:
  testing_support::TestWorld test_world_{".", {register_probe}, testing_support::TestWorld::Start::None};
  // Has to stay below test_world_: members are initialised in declaration order, and this one
  // points into it.
  eng::Program* program_ = &test_world_.program;
};

}  // namespace physics_test
