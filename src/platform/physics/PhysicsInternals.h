#pragma once
// The physics world's own records and its Bullet side, shared by the files that make up the world
// (PhysicsWorld.cpp, PhysicsBodies.cpp) and the character's collide-and-slide. Nothing outside
// src/platform/physics/ includes this.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsBroadphase.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

// [SECTION] records kept per collider and per body

namespace physics_detail {


constexpr int kColliderProxy = 1;
constexpr int kBodyProxy = 2;
// Trigger volumes and colliders carried by a body are in the broadphase for queries only: with an
// empty mask they never pair inside the simulation.
constexpr int kTriggerGroup = 1 << 6;
constexpr int kCarriedGroup = 1 << 7;

struct BodySlot;

// What the field check reads, one per collider in a contiguous array: the collider's own fields
// (centre, dimensions, triggerVolume) folded into one 64-bit key, so a check reads few bytes.
// Poses are not checked here: the World lists the objects that moved (Transform's setters).
struct Watch {
  const Collider* collider = nullptr;
  std::uint64_t fields_key = 0;
  std::int16_t dim_offset[3] = {-1, -1, -1};  // byte offsets of the dimension fields in the collider
};

struct ColliderSlot {
  Collider* collider = nullptr;
  Handle handle{};
  std::uint64_t order = 0;  // added order: ties in event order
  std::size_t index = 0;    // in Impl::colliders
  std::unique_ptr<btCollisionShape> shape;
  btCollisionObject object;
  bool in_bullet = false;
  // Waiting in Impl::incoming to go into the broadphase with the rest of its batch.
  bool queued = false;
  std::size_t queued_at = 0;
  btDbvtNode* trigger_leaf = nullptr;  // in Impl::trigger_tree while a trigger volume is in Bullet
  bool usable = false;  // dimensions fine
  WorldShape ws;
  glm::vec3 offset{0.0f};  // centre in the object's frame, scaled (a body's compound child)
  glm::vec3 seen_center{0.0f};
  float seen_dims[3] = {0.0f, 0.0f, 0.0f};
  bool seen_trigger = false;
  bool seen = false;
  BodySlot* body = nullptr;
  std::vector<ColliderSlot*> touching;
  bool moved = false;
  std::size_t moved_at = 0;  // its place in Impl::moved while `moved`, so taking it out is O(1)
  // Steps left in which its fields are checked every step: just added, moved or changed, which is
  // when code sets them (right after adding the component). On Impl::fresh while above 0.
  std::uint8_t fresh = 0;
  std::size_t fresh_at = 0;
};

struct BodySlot {
  PhysicsBody* rb = nullptr;
  std::size_t index = 0;
  std::unique_ptr<btCompoundShape> compound;
  btSphereShape placeholder{0.05f};
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderSlot*> colliders;
  std::uint64_t written_step = 0;  // the step whose pose it last wrote to its transform
  bool in_bullet = false;
  bool kinematic = false;
  bool gravity = true;
  float mass = 1.0f;
  bool shape_dirty = true;
};

// [SECTION] conversions

inline btVector3 bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 gl(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion bt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat gl(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

// [SECTION] pair tests

// Any touching point between two shapes. Some of Bullet's pair tests also report near misses
// (closest points a little apart), so the distance is checked here.
constexpr btScalar kTouchSlack = 1e-4f;
struct TouchCallback final : btCollisionWorld::ContactResultCallback {
  bool touching = false;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (cp.getDistance() <= kTouchSlack) touching = true;
    return 0;
  }
};

// The deepest penetration of `self`, as the direction and depth that push it out.
struct DeepestCallback final : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self = nullptr;
  btVector3 push{0, 0, 0};
  btScalar depth = 0;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const btScalar d = -cp.getDistance();
    if (d > depth) {
      depth = d;
      // The normal points from the second object towards the first.
      push = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    }
    return 0;
  }
};

// [SECTION] bodies (PhysicsBodies.cpp)

// The body takes its object's pose.
void body_pose_from_object(BodySlot& b);
// (Re)makes the Bullet body from its record: shape from its colliders, mass, kinematic, gravity.
void rebuild_body(btDiscreteDynamicsWorld& world, BodySlot& b, int& dynamic_bodies);

// [SECTION] colliders (PhysicsWorld.cpp)

// A collider in Bullet goes in again in the group of what it is now (carried by a body or not).
void regroup(btCollisionWorld& world, ColliderSlot& s);

}  // namespace physics_detail

// [SECTION] the Bullet side

struct PhysicsWorld::Impl {
  using ColliderSlot = physics_detail::ColliderSlot;
  using BodySlot = physics_detail::BodySlot;

  // Bullet's default pools hold 4,096 contact manifolds and as many pair algorithms, set up (every
  // page written) when the world is made: a millisecond and some 5 MB, in the frame the first
  // collider comes in. A few bodies and trigger tests need far fewer; past the pools Bullet
  // allocates from the heap.
  static btDefaultCollisionConstructionInfo pool_sizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
  }
  btDefaultCollisionConfiguration config{pool_sizes()};
  btCollisionDispatcher dispatcher{&config};
  physics_detail::PhysicsBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  std::vector<std::unique_ptr<ColliderSlot>> colliders;
  std::vector<physics_detail::Watch> watch;  // parallel to colliders
  std::vector<std::unique_ptr<BodySlot>> bodies;
  std::uint64_t next_order = 1;
  int dynamic_bodies = 0;

  struct Event {
    Handle first;
    Handle second;
    bool enter;
  };
  std::vector<Event> events;
  bool dispatching = false;
  std::vector<ColliderSlot*> moved;
  std::vector<ColliderSlot*> fresh;  // colliders whose fields are checked at every step for now
  std::vector<std::pair<ColliderSlot*, ColliderSlot*>> candidates;
  // Colliders switched on since the broadphase was last used: a level root brings thousands in
  // one frame, and they go in together (settle()) in an order that keeps the trees balanced.
  std::vector<ColliderSlot*> incoming;
  // The trigger volumes' boxes on their own: a plain collider can only pair with one of these, so
  // one that moved (or just came in) looks here rather than through the whole broadphase.
  btDbvt trigger_tree;

  Impl() {
    world.setForceUpdateAllAabbs(false);
    // Pairs are found when Bullet steps, not at every insert: a level root switched on inserts
    // thousands of static colliders in one frame, and each insert would otherwise walk the tree.
    broadphase.m_deferedcollide = true;
  }

  // Puts the incoming colliders into the broadphase (PhysicsWorld.cpp). Everything that reads the
  // broadphase calls this first.
  void settle();

  // Broadphase proxies whose box overlaps [lo, hi], as collider records.
  template <class F>
  void for_each_near(const btVector3& lo, const btVector3& hi, F&& f) {
    settle();
    struct Cb final : btBroadphaseAabbCallback {
      F* fn;
      explicit Cb(F* x) : fn(x) {}
      bool process(const btBroadphaseProxy* proxy) override {
        const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (obj->getUserIndex() == physics_detail::kColliderProxy)
          (*fn)(static_cast<ColliderSlot*>(obj->getUserPointer()));
        return true;
      }
    } cb(&f);
    broadphase.aabbTest(lo, hi, cb);
  }

  // Trigger volumes in the broadphase whose box overlaps [lo, hi].
  template <class F>
  void for_each_trigger_near(const btVector3& lo, const btVector3& hi, F&& f) {
    settle();
    struct Cb final : btDbvt::ICollide {
      F* fn;
      explicit Cb(F* x) : fn(x) {}
      void Process(const btDbvtNode* leaf) override { (*fn)(static_cast<ColliderSlot*>(leaf->data)); }
    } cb(&f);
    trigger_tree.collideTV(trigger_tree.m_root, btDbvtVolume::FromMM(lo, hi), cb);
  }

  bool touching(ColliderSlot& a, ColliderSlot& b) {
    physics_detail::TouchCallback cb;
    world.contactPairTest(&a.object, &b.object, cb);
    return cb.touching;
  }
};

}  // namespace eng
