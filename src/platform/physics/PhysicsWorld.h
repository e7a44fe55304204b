#pragma once
// The physics of one program: colliders, rigid bodies, trigger volumes and ray casts (the
// character's collide-and-slide is in FirstPersonController.cpp; the records and the Bullet side
// in PhysicsInternals.h, the bodies in PhysicsBodies.cpp, ray-against-shape in RayShapes.cpp). Made on first use per Program (PhysicsWorld::of), when it adds
// itself to the World's systems; it steps in the physics phase of the frame.
//
// Colliders and bodies follow their transforms: at each step the ones under the objects the World
// lists as moved (Transform's setters, reparenting) are brought up to date, and no others. Their own
// fields (sizes, centre, triggerVolume) are read at every step for kFieldRounds steps after a
// collider comes in, moves or changes, then one collider in kFieldRounds per step;
// sync_transforms() reads everything at once.
//
// Stepping: a fixed step of 1/60 s of game time, at most kMaxStepsPerFrame steps per frame (the
// rest of a long frame is dropped rather than spiralling); no steps while the time scale is 0.
// Each step: pick up moved transforms and changed fields -> simulate dynamic bodies -> write their
// poses back -> find trigger overlaps that began or ended -> report them.
//
// Trigger reports. A pair overlaps when one of the two colliders is a trigger volume (the other may
// be any collider, static, kinematic or dynamic) and their shapes touch; colliders on one object
// never pair. Each pair reports enter once when the overlap begins and exit once when it ends,
// through World::dispatch_trigger to the behaviours of both objects: the trigger volume's object
// first (for two triggers, the one added to the world first), then the other's. An object that is
// inactive at that moment gets nothing (World::dispatch_trigger's rule).
//  - Switched on (object activated, collider enabled) inside a volume: enter for both at the next
//    step, like any overlap that begins.
//  - Switched off while inside (object deactivated, collider disabled): the overlap ends at once
//    for ray casts; exit is reported at the next step to the object still active; a deactivated
//    object gets nothing. A collider that is only disabled leaves its object active, so both get exit.
//  - Destroyed while inside: the exit still owed is reported when the collider is destroyed (end of
//    frame or scene unload), to the objects still active then, with the dying collider as `other`.
//  - Switched off and on again before a step: exit, then enter, at that step (both objects are
//    active by then, so both hear both).
//  - A pair whose shapes only touch (distance 0) overlaps.
//
// Ray casts see the colliders in the world now, at their poses as of the last step or sync; a ray
// that starts inside a shape does not hit that shape.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/World.h"

namespace eng {

class Collider;
class SceneObject;
class Program;
class PhysicsBody;
namespace physics_detail {
struct ColliderSlot;
}

struct RaycastHit {
  Collider* collider = nullptr;
  SceneObject* object = nullptr;  // the collider's object
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

class PhysicsWorld final : public System {
 public:
  static constexpr float kFixedStep = 1.0f / 60.0f;
  static constexpr int kMaxStepsPerFrame = 4;
  // A collider's own fields (centre, size, radius, height, triggerVolume) changed at run time are picked
  // up within this many steps (its transform at every step); sync_transforms() picks up all at once.
  static constexpr int kFieldRounds = 8;

  explicit PhysicsWorld(Program& program);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The program's physics world, made (and added to its World) on first use.
  [[nodiscard]] static PhysicsWorld& of(Program& program);
  // Null if the program has none yet.
  [[nodiscard]] static PhysicsWorld* find(Program& program);

  void on_physics(World& world) override;

  // First collider hit within max_distance along direction (normalised here); trigger volumes
  // count unless include_triggers is false.
  [[nodiscard]] std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                  float max_distance, bool include_triggers = true) const;
  // Colliders whose shape touches a sphere (for tests and tools).
  [[nodiscard]] std::vector<Collider*> overlap_sphere(const glm::vec3& center, float radius,
                                                      bool include_triggers = true) const;

  // Picks up moved transforms and changed fields now instead of at the next step.
  void sync_transforms();

  [[nodiscard]] glm::vec3 gravity() const noexcept { return gravity_; }
  void set_gravity(const glm::vec3& g);
  [[nodiscard]] std::size_t collider_count() const noexcept;
  [[nodiscard]] std::uint64_t steps() const noexcept { return steps_; }
  // Colliders brought up to date after a change, since the start (for tests and benchmarks).
  [[nodiscard]] std::uint64_t collider_updates() const noexcept { return updates_; }
  // Levels of the broadphase's deepest box tree (for tests and benchmarks): about log2 of the
  // colliders when balanced, however they were switched on.
  [[nodiscard]] int broadphase_depth() const;

  // Collider and PhysicsBody call these as they are switched on and off.
  void add(Collider& c);
  void remove(Collider& c);
  void destroyed(Collider& c);
  void add(PhysicsBody& rb);
  void remove(PhysicsBody& rb);

  // The records and the Bullet side, for the physics files only (PhysicsInternals.h).
  struct Impl;
  [[nodiscard]] Impl& internals() const noexcept { return *impl_; }

 private:
  void step();
  bool sync_one(physics_detail::ColliderSlot& s, bool force);
  void follow_moved(bool after_write);
  void take_out(physics_detail::ColliderSlot& s);
  void find_overlaps();
  void dispatch_events();

  Program& program_;
  std::unique_ptr<Impl> impl_;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  double accumulator_ = 0.0;
  std::uint64_t steps_ = 0;
  std::uint64_t updates_ = 0;
  bool in_step_ = false;
};

// Ray cast in the current program's physics world.
[[nodiscard]] std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float max_distance, bool include_triggers = true);

}  // namespace eng
