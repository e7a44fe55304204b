/*
 * Steps a Bullet world at a fixed rate and reports trigger overlaps as enter and exit events. A
 * step brings changed fields and transforms into Bullet, simulates if there are dynamic bodies,
 * writes their poses back, tests the colliders that moved for overlaps, and then dispatches the
 * events. Each collider has a slot and, at the same index, a watch entry whose key shows when its
 * fields change. Colliders switched on wait in a queue that settle() must empty before the
 * broadphase is read. Raycasts and sphere overlaps search that same broadphase.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsInternals.h"
#include "platform/physics/RayShapes.h"

namespace eng {

using physics_detail::BodySlot;
using physics_detail::ColliderSlot;
using physics_detail::rebuild_body;
using physics_detail::body_pose_from_object;
using physics_detail::bt;
using physics_detail::gl;
using physics_detail::ray_shape;
using physics_detail::TouchCallback;

namespace {

// The caller owns the shape. Bullet's capsule takes the length between the cap centres, not the
// full height: radius 0.4 and half_segment 0.5 pass 1.0 and stand 1.8 tall. With no straight part
// left it becomes a sphere.
std::unique_ptr<btCollisionShape> make_shape(const WorldShape& ws) {
  switch (ws.kind) {
    case ColliderShape::Box: return std::make_unique<btBoxShape>(bt(ws.half_extents));
    case ColliderShape::Sphere: return std::make_unique<btSphereShape>(ws.radius);
    case ColliderShape::Capsule:
      if (ws.half_segment <= 0.0f) return std::make_unique<btSphereShape>(ws.radius);
      return std::make_unique<btCapsuleShape>(ws.radius, 2.0f * ws.half_segment);
  }
  return nullptr;
}

// Leaves the pose out, so a collider that only moves keeps its Bullet shape.
bool same_dimensions(const WorldShape& a, const WorldShape& b) {
  return a.kind == b.kind && a.half_extents == b.half_extents && a.radius == b.radius &&
         a.half_segment == b.half_segment;
}

}  // namespace

namespace {

struct PhysicsState {
  std::unique_ptr<PhysicsWorld> world;
};

// With one trigger volume in the pair, that one comes first; otherwise the collider added earlier
// does. A wall of order 3 and a trigger of order 7 give the trigger first, two triggers of 3 and 7
// give 3 first.
void event_order(const ColliderSlot& a, const ColliderSlot& b, Handle& first, Handle& second) {
  const bool a_first = a.collider->triggerVolume != b.collider->triggerVolume ? a.collider->triggerVolume : a.order < b.order;
  first = a_first ? a.handle : b.handle;
  second = a_first ? b.handle : a.handle;
}

// Does not keep the list's order, and does nothing when the record is not in it.
void erase_one(std::vector<ColliderSlot*>& v, ColliderSlot* s) {
  auto it = std::find(v.begin(), v.end(), s);
  if (it != v.end()) {
    *it = v.back();
    v.pop_back();
  }
}

// Takes the record at `at` out of a list whose records keep their own place in it (`place`), in O(1).
void swap_out(std::vector<ColliderSlot*>& v, std::size_t at, std::size_t ColliderSlot::*place) {
  // The last record moves into the gap and learns its new place; if it is the one being removed,
  // it is written over itself and popped. The removed record keeps a stale place, so the caller
  // clears the flag that says it is listed.
  v[at] = v.back();
  v[at]->*place = at;
  v.pop_back();
}

}  // namespace

PhysicsWorld::PhysicsWorld(Program& program) : program_(program), impl_(std::make_unique<Impl>()) {
  impl_->world.setGravity(bt(gravity_));
}

// The World is gone by now (program state outlives it), so nothing is removed from it here.
PhysicsWorld::~PhysicsWorld() {
  // The slots own the Bullet objects and are freed before the Bullet world is, so everything is
  // taken out of it first.
  for (auto& b : impl_->bodies)
    if (b->in_bullet) impl_->world.removeRigidBody(b->body.get());
  for (auto& c : impl_->colliders) {
    if (c->in_bullet) impl_->world.removeCollisionObject(&c->object);
    c->collider->slot_ = nullptr;
    c->collider->physics_ = nullptr;
  }
}

// Makes the world on the first call and registers it as a system of the program's World; later
// calls return the same one.
PhysicsWorld& PhysicsWorld::of(Program& program) {
  auto& st = program.state<PhysicsState>();
  if (!st.world) {
    st.world = std::make_unique<PhysicsWorld>(program);
    program.world().add_system(st.world.get());
    program.world().follow_transforms();
  }
  return *st.world;
}

// Unlike of(), this makes nothing: it returns null until of() has been called for the program.
PhysicsWorld* PhysicsWorld::find(Program& program) { return program.state<PhysicsState>().world.get(); }

std::size_t PhysicsWorld::collider_count() const noexcept { return impl_->colliders.size(); }

int PhysicsWorld::broadphase_depth() const {
  // Waiting colliders go in first, so that they count towards the depth. The result is the deeper
  // of the broadphase's two trees.
  impl_->settle();
  const auto& sets = impl_->broadphase.m_sets;
  int depth = 0;
  for (const btDbvt& t : sets)
    if (t.m_root != nullptr) depth = std::max(depth, btDbvt::maxdepth(t.m_root));
  return depth;
}

void PhysicsWorld::set_gravity(const glm::vec3& g) {
  gravity_ = g;
  impl_->world.setGravity(bt(g));
  // Bullet passes a new world gravity on only to bodies that are awake. This loop reaches the
  // sleeping ones too and wakes them, or a resting body would ignore the change.
  for (auto& b : impl_->bodies)
    if (b->in_bullet && !b->kinematic && b->gravity) {
      b->body->setGravity(bt(g));
      b->body->activate(true);
    }
}

// [SECTION] colliders

namespace {

// Being a trigger volume wins over being carried by a body. Bullet pairs two proxies only if each
// one's mask admits the other's group, so mask 0 keeps both kinds out of the simulation, and the
// static mask keeps static colliders from pairing with each other.
void group_of(const ColliderSlot& c, int& group, int& mask) {
  if (c.collider->triggerVolume) {
    group = physics_detail::kTriggerGroup;
    mask = 0;
  } else if (c.body != nullptr) {
    group = physics_detail::kCarriedGroup;
    mask = 0;
  } else {
    group = btBroadphaseProxy::StaticFilter;
    mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
  }
}

// Expects a slot that is not in Bullet and has its shape and pose set, since Bullet computes the
// box from them on entry.
void enter_bullet(PhysicsWorld::Impl& impl, ColliderSlot& s) {
  int group = 0, mask = 0;
  group_of(s, group, mask);
  const bool trigger = s.collider->triggerVolume;
  if (trigger) s.object.setCollisionFlags(s.object.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  else s.object.setCollisionFlags(s.object.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
  impl.world.addCollisionObject(&s.object, group, mask);
  // Never stepped by Bullet: poses come from the transforms, so keep them out of its updates.
  s.object.forceActivationState(ISLAND_SLEEPING);
  s.in_bullet = true;
  if (trigger) {
    // The box is copied from the broadphase proxy, which exists only after addCollisionObject().
    const btBroadphaseProxy* h = s.object.getBroadphaseHandle();
    s.trigger_leaf = impl.trigger_tree.insert(btDbvtVolume::FromMM(h->m_aabbMin, h->m_aabbMax), &s);
  }
}

// Works on a slot that is already out as well. It leaves the incoming queue alone; take_out()
// calls unqueue() for that.
void leave_bullet(PhysicsWorld::Impl& impl, ColliderSlot& s) {
  if (s.in_bullet) impl.world.removeCollisionObject(&s.object);
  s.in_bullet = false;
  if (s.trigger_leaf != nullptr) impl.trigger_tree.remove(s.trigger_leaf);
  s.trigger_leaf = nullptr;
}

}  // namespace

// Bullet stores group and mask in the proxy when an object is added, so a change means taking it
// out and adding it again. Callers check in_bullet first.
void physics_detail::regroup(btCollisionWorld& world, ColliderSlot& s) {
  int group = 0, mask = 0;
  group_of(s, group, mask);
  world.removeCollisionObject(&s.object);
  world.addCollisionObject(&s.object, group, mask);
  s.object.forceActivationState(ISLAND_SLEEPING);
}

namespace {

// Without this, settle() would put a collider that has left back into Bullet, or follow a pointer
// to a freed slot.
void unqueue(PhysicsWorld::Impl& impl, ColliderSlot& s) {
  if (!s.queued) return;
  swap_out(impl.incoming, s.queued_at, &ColliderSlot::queued_at);
  s.queued = false;
}

}  // namespace

void PhysicsWorld::Impl::settle() {
  if (incoming.empty()) return;
  std::vector<ColliderSlot*> batch;
  batch.swap(incoming);
  for (ColliderSlot* s : batch) s->queued = false;
  // A batch of 64 goes in as it came; from 65 on, the colliders are ordered by their world centres
  // to keep the trees shallow.
  if (batch.size() > physics_detail::PhysicsBroadphase::kBalancedBatch) {
    std::vector<btVector3> centres;
    centres.reserve(batch.size());
    for (const ColliderSlot* s : batch) centres.push_back(bt(s->ws.center));
    for (const std::size_t i : physics_detail::PhysicsBroadphase::balanced_order(centres)) enter_bullet(*this, *batch[i]);
  } else {
    for (ColliderSlot* s : batch) enter_bullet(*this, *s);
  }
}

void PhysicsWorld::add(Collider& c) {
  if (c.slot_ != nullptr) return;
  auto slot = std::make_unique<ColliderSlot>();
  slot->collider = &c;
  physics_detail::Watch w;
  w.collider = &c;
  const float* dims[3] = {nullptr, nullptr, nullptr};
  c.dimension_fields(dims);
  // The dimension fields are remembered as byte offsets from the collider, so fields_key() can
  // read them without a virtual call. A shape with fewer than three keeps -1 in the rest, which
  // reads as 0.
  for (int i = 0; i < 3; ++i)
    if (dims[i] != nullptr)
      w.dim_offset[i] = static_cast<std::int16_t>(reinterpret_cast<const char*>(dims[i]) - reinterpret_cast<const char*>(&c));
  // Pushed together with the slot below: watch[i] and colliders[i] must describe the same
  // collider.
  impl_->watch.push_back(w);
  slot->handle = c.handle();
  slot->order = impl_->next_order++;
  slot->index = impl_->colliders.size();
  slot->object.setUserPointer(slot.get());
  slot->object.setUserIndex(physics_detail::kColliderProxy);
  c.slot_ = slot.get();
  c.physics_ = this;
  c.in_world_ = false;
  impl_->colliders.push_back(std::move(slot));
  // Forced, because there is no key to compare with yet. This first pass makes the shape and
  // queues the collider for the broadphase.
  sync_one(*c.slot_, true);
}

// Brings one collider up to date with its transform and fields; true if it moved or changed.
namespace {

// Multipliers for fields_key(). All are odd, and multiplying by an odd number modulo 2^64 can be
// undone, so two different inputs never give the same product.
constexpr std::uint64_t kMul[8] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                                   0x85EBCA77C2B2AE63ull, 0x27D4EB2F165667C5ull, 0xFF51AFD7ED558CCDull,
                                   0xC4CEB9FE1A85EC53ull, 0x94D049BB133111EBull};

// Packs the bit patterns, not the values: bits(1.0f, 0.0f) is 0x3F80000000000000. A NaN therefore
// equals itself here and does not look like a change at every step.
inline std::uint64_t bits(float a, float b) {
  return (std::uint64_t{std::bit_cast<std::uint32_t>(a)} << 32) | std::bit_cast<std::uint32_t>(b);
}

inline float field_at(const Collider& c, std::int16_t offset) {
  if (offset < 0) return 0.0f;
  float v;
  std::memcpy(&v, reinterpret_cast<const char*>(&c) + offset, sizeof v);
  return v;
}

// Three pairs of floats and the trigger flag, each multiplied and then folded together with XOR. A
// change within a single pair always changes the key. The pose is not part of it.
inline std::uint64_t fields_key(const physics_detail::Watch& w) {
  const Collider& c = *w.collider;
  return (bits(c.center.x, c.center.y) * kMul[5]) ^ (bits(c.center.z, field_at(c, w.dim_offset[0])) * kMul[6]) ^
         (bits(field_at(c, w.dim_offset[1]), field_at(c, w.dim_offset[2])) * kMul[7]) ^
         (std::uint64_t{c.triggerVolume ? 3u : 5u} * kMul[2]);
}

// Its fields are checked at every step for the next kFieldRounds steps.
void keep_fresh(PhysicsWorld::Impl& impl, ColliderSlot& s) {
  if (s.fresh == 0) {
    s.fresh_at = impl.fresh.size();
    impl.fresh.push_back(&s);
  }
  // A collider already on the list only has its count restarted, so it is never listed twice.
  s.fresh = PhysicsWorld::kFieldRounds;
}

void drop_fresh(PhysicsWorld::Impl& impl, ColliderSlot& s) {
  if (s.fresh == 0) return;
  swap_out(impl.fresh, s.fresh_at, &ColliderSlot::fresh_at);
  s.fresh = 0;
}

// Every collider and body on the object and below it (active ones: the others are out of the world).
template <class C, class B>
void for_each_follower(SceneObject& o, C&& on_collider, B&& on_body) {
  for (const auto& b : o.components()) {
    if (auto* c = dynamic_cast<Collider*>(b.get())) on_collider(*c);
    else if (auto* rb = dynamic_cast<PhysicsBody*>(b.get())) on_body(*rb);
  }
  for (SceneObject* k : o.children())
    if (k->active_in_hierarchy()) for_each_follower(*k, on_collider, on_body);
}

}  // namespace

bool PhysicsWorld::sync_one(ColliderSlot& s, bool force) {
  physics_detail::Watch& w = impl_->watch[s.index];
  const std::uint64_t key = fields_key(w);
  // The key knows nothing of the pose, so callers that know the object moved pass force.
  if (!force && s.seen && key == w.fields_key) return false;
  Collider& c = *s.collider;
  ++updates_;
  w.fields_key = key;
  keep_fresh(*impl_, s);
  const float* dims[3] = {nullptr, nullptr, nullptr};
  c.dimension_fields(dims);
  bool fields_changed = !s.seen || s.seen_center != c.center || s.seen_trigger != c.triggerVolume;
  for (int i = 0; i < 3; ++i)
    if (dims[i] != nullptr && *dims[i] != s.seen_dims[i]) fields_changed = true;

  if (fields_changed) {
    const std::string problem = c.dimension_problem();
    const bool was_usable = s.usable;
    const bool trigger_changed = s.seen && s.seen_trigger != c.triggerVolume;
    s.seen = true;
    s.seen_center = c.center;
    for (int i = 0; i < 3; ++i) s.seen_dims[i] = dims[i] != nullptr ? *dims[i] : 0.0f;
    s.seen_trigger = c.triggerVolume;
    // The key and the seen values are stored by now, so a collider left as it is will not be
    // reported again at the next step.
    if (!problem.empty()) {
      const SceneRecord* scene = program_.world().scene(c.game_object().scene());
      program_.log().error("Collider ignored: object \"" + c.game_object().path() + "\" (scene \"" +
                           (scene != nullptr ? scene->name : std::string("?")) + "\"), " + c.type_name() + ": " + problem);
      s.usable = false;
      if (was_usable) take_out(s);
      return true;
    }
    s.usable = true;
    // In again below, in the group of what it is now.
    if (trigger_changed && s.in_bullet) leave_bullet(*impl_, s);
    // A collider of a body's object joins the body unless it is a trigger volume.
    PhysicsBody* rb = c.attached_rigidbody();
    // A body that is not in the world yet has no slot; its own add() picks this collider up later.
    BodySlot* want = (!c.triggerVolume && rb != nullptr) ? rb->slot_ : nullptr;
    if (want != s.body) {
      if (s.body != nullptr) {
        BodySlot* old_body = s.body;
        erase_one(old_body->colliders, &s);
        s.body = nullptr;
        // Rebuilt at once, so the old body's compound lets go of this shape before it can be
        // replaced below.
        rebuild_body(impl_->world, *old_body, impl_->dynamic_bodies);
      }
      s.body = want;
      if (want != nullptr) want->colliders.push_back(&s);
      // Out of Bullet for now; it is queued again further down and enters in the group that fits
      // its new owner.
      if (s.in_bullet) leave_bullet(*impl_, s);
    }
  }

  // Left out until its dimensions are fixed, however it moves.
  if (!s.usable) return false;
  const WorldShape ws = c.world_shape();
  if (!s.shape || !same_dimensions(ws, s.ws)) {
    s.shape = make_shape(ws);
    s.object.setCollisionShape(s.shape.get());
    // The compound still points at the shape just freed, so the body has to be rebuilt before this
    // method returns.
    if (s.body != nullptr) s.body->shape_dirty = true;
  }
  // Centre times scale, axis by axis: a centre of (0, 1, 0) at scale 2 gives (0, 2, 0). Rotation
  // stays out, because the compound turns with the body.
  const glm::vec3 offset = c.center * c.transform().lossy_scale();
  if (offset != s.offset && s.body != nullptr) s.body->shape_dirty = true;
  s.offset = offset;
  s.ws = ws;
  s.object.setWorldTransform(btTransform(bt(ws.rotation), bt(ws.center)));
  if (s.in_bullet) {
    // The trigger tree copies its box from the proxy, so the proxy's box is refreshed first.
    impl_->world.updateSingleAabb(&s.object);
    if (s.trigger_leaf != nullptr) {
      const btBroadphaseProxy* h = s.object.getBroadphaseHandle();
      btDbvtVolume box = btDbvtVolume::FromMM(h->m_aabbMin, h->m_aabbMax);
      impl_->trigger_tree.update(s.trigger_leaf, box);
    }
  } else if (!s.queued) {
    // One that is already waiting needs nothing more, since settle() uses the pose and shape it
    // has on entry.
    s.queued = true;
    s.queued_at = impl_->incoming.size();
    impl_->incoming.push_back(&s);
  }
  c.in_world_ = true;
  // A body whose compound held the old shape is rebuilt before anything can step it.
  if (s.body != nullptr && s.body->shape_dirty) rebuild_body(impl_->world, *s.body, impl_->dynamic_bodies);
  // find_overlaps() starts only from the colliders on this list; the flag keeps each on it once.
  if (!s.moved) {
    s.moved = true;
    s.moved_at = impl_->moved.size();
    impl_->moved.push_back(&s);
  }
  return true;
}

// Out of the Bullet world (unusable dimensions or switched off): its overlaps end.
void PhysicsWorld::take_out(ColliderSlot& s) {
  // Both sides forget the overlap now, but the exit is only queued. It goes out with the next
  // dispatch_events(), or from destroyed() if one of the two is destroyed before that.
  for (ColliderSlot* o : s.touching) {
    erase_one(o->touching, &s);
    Impl::Event e{};
    event_order(s, *o, e.first, e.second);
    e.enter = false;
    impl_->events.push_back(e);
  }
  s.touching.clear();
  leave_bullet(*impl_, s);
  unqueue(*impl_, s);
  s.collider->in_world_ = false;
  if (s.body != nullptr) {
    // Rebuilt now: the body's compound must not keep pointing at this collider's shape.
    BodySlot* b = s.body;
    erase_one(b->colliders, &s);
    s.body = nullptr;
    rebuild_body(impl_->world, *b, impl_->dynamic_bodies);
  }
  if (s.moved) {
    // Swapped out, not searched for: a scene unloaded before its first step takes out thousands.
    swap_out(impl_->moved, s.moved_at, &ColliderSlot::moved_at);
    s.moved = false;
  }
}

void PhysicsWorld::remove(Collider& c) {
  ColliderSlot* s = c.slot_;
  if (s == nullptr) return;
  take_out(*s);
  // The slot is freed at the pop_back() below, so the fresh list has to let go of it too;
  // take_out() has cleared the overlap, moved, incoming and body lists.
  drop_fresh(*impl_, *s);
  c.slot_ = nullptr;
  c.physics_ = nullptr;
  auto& v = impl_->colliders;
  const std::size_t i = s->index;
  // Slots and watch entries are swapped alike so that they stay parallel, and the one moved into
  // the gap gets its new index.
  std::swap(v[i], v.back());
  std::swap(impl_->watch[i], impl_->watch.back());
  v[i]->index = i;
  v.pop_back();
  impl_->watch.pop_back();
}

void PhysicsWorld::destroyed(Collider& c) {
  if (c.slot_ != nullptr) remove(c);
  // Exits still owed go out now, while the collider exists.
  const Handle h = c.handle();
  std::vector<Impl::Event> due;
  auto& ev = impl_->events;
  // Erasing slides the next event into place i, so i advances only when nothing was erased. step()
  // dispatches right after find_overlaps(), so what waits here comes from take_out() and is an
  // exit.
  for (std::size_t i = 0; i < ev.size();) {
    if (ev[i].first == h || ev[i].second == h) {
      due.push_back(ev[i]);
      ev.erase(ev.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  if (impl_->dispatching) return;  // not re-entered: the trigger pass owns the frame
  World& w = program_.world();
  for (const auto& e : due) {
    // For the collider being destroyed its own pointer is used rather than a look-up by handle;
    // the other one may be gone, and then the event is skipped.
    auto* a = dynamic_cast<Collider*>(e.first == h ? static_cast<Behaviour*>(&c) : w.resolve_behaviour(e.first));
    auto* b = dynamic_cast<Collider*>(e.second == h ? static_cast<Behaviour*>(&c) : w.resolve_behaviour(e.second));
    if (a == nullptr || b == nullptr) continue;
    w.dispatch_trigger(a->game_object(), *b, false);
    w.dispatch_trigger(b->game_object(), *a, false);
  }
}

void PhysicsWorld::sync_transforms() {
  for (auto& b : impl_->bodies) {
    BodySlot& s = *b;
    // Mass, kind or shape changes need a full rebuild, which reads gravityOn as well. A change of
    // gravity alone is made in place.
    if (s.shape_dirty || s.rb->kinematicBody != s.kinematic || s.rb->mass != s.mass) {
      rebuild_body(impl_->world, s, impl_->dynamic_bodies);
    } else if (s.rb->gravityOn != s.gravity) {
      s.gravity = s.rb->gravityOn;
      int f = s.body->getFlags();
      s.body->setFlags(s.gravity ? (f & ~BT_DISABLE_WORLD_GRAVITY) : (f | BT_DISABLE_WORLD_GRAVITY));
      // Bullet looks at the flag when a body is added or the world's gravity changes, so the
      // body's own gravity is set here as well, and a resting body is woken to feel it.
      s.body->setGravity(s.gravity ? bt(gravity_) : btVector3(0, 0, 0));
      s.body->activate(true);
    }
  }
  // Runs after the bodies' own fields are taken over, so a body moved by hand is teleported in its
  // current form.
  follow_moved(false);
  // A collider's own fields (centre, size, triggerVolume) have no setters, so they are looked at:
  // those of a collider just added, moved or changed at every step for kFieldRounds steps, the
  // others' one collider in kFieldRounds per step, in turn. sync_transforms() from outside a step
  // looks at all of them.
  auto& fresh = impl_->fresh;
  for (std::size_t k = 0; k < fresh.size();) {
    ColliderSlot& s = *fresh[k];
    (void)sync_one(s, false);
    // The count runs down only inside a step. After a swap another record sits at k, so k stays.
    if (in_step_ && --s.fresh == 0) {
      swap_out(fresh, k, &ColliderSlot::fresh_at);
    } else {
      ++k;
    }
  }
  // Straight through the contiguous keys; only a changed one touches its collider's record.
  auto& slots = impl_->colliders;
  const auto& watch = impl_->watch;
  // If kFieldRounds were 4, step 6 would look at entries 2, 6, 10 and so on, and four steps in a
  // row would cover them all. Outside a step it starts at 0 and takes every entry.
  const std::size_t every = in_step_ ? static_cast<std::size_t>(kFieldRounds) : 1;
  constexpr std::size_t kAhead = 4;
  const std::size_t n = watch.size();
  for (std::size_t i = static_cast<std::size_t>(steps_) % every; i < n; i += every) {
    // The key is computed from the collider's own memory, which lies scattered, so it is fetched a
    // few entries ahead.
    if (i + kAhead * every < n) __builtin_prefetch(watch[i + kAhead * every].collider);
    if (fields_key(watch[i]) != watch[i].fields_key) (void)sync_one(*slots[i], true);
  }
  // Bodies whose colliders changed in the passes above.
  for (auto& b : impl_->bodies)
    if (b->shape_dirty) rebuild_body(impl_->world, *b, impl_->dynamic_bodies);
  // stepSimulation() reads the broadphase without calling settle(), so the queue is emptied here.
  impl_->settle();
}

// The colliders and bodies under the objects the World lists as moved, each subtree once: an object
// with a listed ancestor is reached from there. Right after the simulation (after_write) a body
// that has just written its pose keeps the one Bullet gave it; moved later, by hand, it is teleported.
void PhysicsWorld::follow_moved(bool after_write) {
  World& world = program_.world();
  const std::vector<SceneObject*>& moved = world.moved_objects();
  auto on_collider = [&](Collider& c) {
    if (c.slot_ != nullptr && c.physics_ == this) (void)sync_one(*c.slot_, true);
  };
  auto on_body = [&](PhysicsBody& rb) {
    BodySlot* b = rb.slot_;
    // Without this check, a body would be set back from the transform it has just written itself.
    if (b == nullptr || (after_write && b->written_step == steps_)) return;
    body_pose_from_object(*b);
    if (!b->kinematic) b->body->activate(true);
  };
  for (std::size_t i = 0; i < moved.size(); ++i) {
    SceneObject* o = moved[i];
    // Entries can be null. Inactive objects are skipped, as their colliders and bodies are out of
    // the world.
    if (o == nullptr || !o->active_in_hierarchy()) continue;
    bool reached_from_above = false;
    // With a door and its handle both listed, the handle finds the door above it and is left to
    // the door's walk. That walk does reach it, because an object active in the hierarchy has no
    // inactive ancestor.
    for (const SceneObject* p = o->parent(); p != nullptr && !reached_from_above; p = p->parent())
      reached_from_above = p->transform().listed_as_moved();
    if (!reached_from_above) for_each_follower(*o, on_collider, on_body);
  }
  // Cleared after the simulation's own writes too, or the next step would take them for moves by
  // hand and teleport the bodies.
  world.clear_moved_objects();
}

// [SECTION] stepping

void PhysicsWorld::on_physics(World& world) {
  accumulator_ += static_cast<double>(world.time().delta);
  int n = 0;
  // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over. The small slack
  // lets a sum that rounding left just short of a step still count.
  while (accumulator_ + 1e-6 >= kFixedStep && n < kMaxStepsPerFrame) {
    accumulator_ -= kFixedStep;
    ++n;
    step();
  }
  // At the step limit, a debt of more than one step is dropped, so slow frames do not pile up
  // work. The slack above can leave a tiny negative rest, which becomes 0.
  if (n == kMaxStepsPerFrame && accumulator_ > kFixedStep) accumulator_ = 0.0;
  if (accumulator_ < 0.0) accumulator_ = 0.0;
}

void PhysicsWorld::step() {
  ++steps_;
  in_step_ = true;
  sync_transforms();
  in_step_ = false;
  // Without a dynamic body there is nothing to simulate; overlaps are still looked for below.
  if (impl_->dynamic_bodies > 0) {
    // With 0 as the substep limit, Bullet takes exactly one step of this length and keeps no time
    // account of its own.
    impl_->world.stepSimulation(kFixedStep, 0, kFixedStep);
    bool wrote = false;
    for (auto& b : impl_->bodies) {
      BodySlot& s = *b;
      // A sleeping body has not moved, so its transform is not written and does not count as
      // moved.
      if (!s.in_bullet || s.kinematic || !s.body->isActive()) continue;
      const btTransform& tr = s.body->getWorldTransform();
      Transform& t = s.rb->transform();
      t.set_position(gl(tr.getOrigin()));
      t.set_rotation(glm::normalize(gl(tr.getRotation())));
      // Tells follow_moved(true) that this pose came from Bullet in this step.
      s.written_step = steps_;
      wrote = true;
    }
    // The carried colliders (and any on child objects) follow their bodies.
    if (wrote) follow_moved(true);
  }
  find_overlaps();
  dispatch_events();
}

void PhysicsWorld::find_overlaps() {
  auto& cand = impl_->candidates;
  cand.clear();
  impl_->settle();
  // Only pairs with a moved or changed collider can start or stop touching, so the rest are not
  // looked at.
  for (ColliderSlot* m : impl_->moved) {
    m->moved = false;
    if (!m->in_bullet) continue;
    btVector3 lo, hi;
    m->object.getCollisionShape()->getAabb(m->object.getWorldTransform(), lo, hi);
    const SceneObject* mo = &m->collider->game_object();
    const bool m_trigger = m->collider->triggerVolume;
    auto consider = [&](ColliderSlot* o) {
      if (o == m || !o->in_bullet || &o->collider->game_object() == mo) return;
      if (!m_trigger && !o->collider->triggerVolume) return;
      // The pair is put in address order, so a pair found from both sides gives two equal entries
      // that unique() can merge.
      cand.emplace_back(std::min(m, o), std::max(m, o));
    };
    // A trigger volume can overlap anything and searches the whole broadphase; a plain collider
    // searches only the trigger tree.
    if (m_trigger) impl_->for_each_near(lo, hi, std::move(consider));
    else impl_->for_each_trigger_near(lo, hi, std::move(consider));
    // Current partners are added even when the boxes have parted, or their exits would never be
    // found.
    for (ColliderSlot* o : m->touching) cand.emplace_back(std::min(m, o), std::max(m, o));
  }
  impl_->moved.clear();
  // Order of reports follows the order the colliders were added, not memory addresses. Each
  // collider's order is its own, so one sort also brings a pair's copies together.
  std::sort(cand.begin(), cand.end(), [](const auto& x, const auto& y) {
    const auto kx = std::minmax(x.first->order, x.second->order);
    const auto ky = std::minmax(y.first->order, y.second->order);
    return kx < ky;
  });
  cand.erase(std::unique(cand.begin(), cand.end()), cand.end());
  for (auto& [a, b] : cand) {
    // If the only trigger volume of a pair has become a plain collider, the overlap ends whatever
    // the shapes do.
    const bool pairable = a->collider->triggerVolume || b->collider->triggerVolume;
    const bool now = pairable && impl_->touching(*a, *b);
    const bool was = std::find(a->touching.begin(), a->touching.end(), b) != a->touching.end();
    // An event marks a change only; a pair that goes on touching reports nothing.
    if (now == was) continue;
    if (now) {
      a->touching.push_back(b);
      b->touching.push_back(a);
    } else {
      erase_one(a->touching, b);
      erase_one(b->touching, a);
    }
    Impl::Event e{};
    event_order(*a, *b, e.first, e.second);
    e.enter = now;
    impl_->events.push_back(e);
  }
}

void PhysicsWorld::dispatch_events() {
  if (impl_->events.empty()) return;
  std::vector<Impl::Event> batch;
  // Handlers may switch colliders off, which queues new exits. Those go into the emptied list and
  // wait for a later dispatch while this batch is walked.
  batch.swap(impl_->events);
  World& w = program_.world();
  impl_->dispatching = true;
  for (const auto& e : batch) {
    // Handles are looked up per event, since a handler that ran for an earlier one may have
    // destroyed the collider.
    auto* a = dynamic_cast<Collider*>(w.resolve_behaviour(e.first));
    auto* b = dynamic_cast<Collider*>(w.resolve_behaviour(e.second));
    if (a == nullptr || b == nullptr) continue;
    w.dispatch_trigger(a->game_object(), *b, e.enter);
    a = dynamic_cast<Collider*>(w.resolve_behaviour(e.first));
    if (a == nullptr) continue;
    w.dispatch_trigger(b->game_object(), *a, e.enter);
  }
  impl_->dispatching = false;
}

// [SECTION] queries

std::optional<RaycastHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float max_distance,
                                                bool include_triggers) const {
  const float len = glm::length(direction);
  // Written as negations so that NaN is turned away together with zero and negative values.
  if (!(len > 1e-12f) || !(max_distance > 0.0f)) return std::nullopt;
  const glm::vec3 d = direction / len;
  const float reach = std::isfinite(max_distance) ? max_distance : 1e9f;

  struct Cb final : btBroadphaseRayCallback {
    glm::vec3 o, d;
    bool triggers = true;
    float best;
    ColliderSlot* hit = nullptr;
    glm::vec3 normal{0.0f};
    bool process(const btBroadphaseProxy* proxy) override {
      const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      // A rigid body's own proxy is passed over, because its colliders are in the broadphase
      // themselves.
      if (obj->getUserIndex() != physics_detail::kColliderProxy) return true;
      auto* s = static_cast<ColliderSlot*>(obj->getUserPointer());
      if (!triggers && s->collider->triggerVolume) return true;
      float t = 0.0f;
      glm::vec3 n(0.0f);
      // best starts at the full reach, so the null check lets a first hit at exactly that distance
      // count. Between equal distances the collider added earlier wins, whatever order the tree is
      // walked in.
      if (ray_shape(s->ws, o, d, best, t, n) && (hit == nullptr || t < best || (t == best && s->order < hit->order))) {
        best = t;
        hit = s;
        normal = n;
      }
      return true;
    }
  } cb;
  cb.o = origin;
  cb.d = d;
  cb.triggers = include_triggers;
  cb.best = reach;
  const btVector3 from = bt(origin);
  // The broadphase's box test is strict; a little slack keeps a face at exactly max_distance.
  const float slack = reach + 1e-3f + reach * 1e-5f;
  // A reach of 10 gives a ray of 10.0011 for the box test, while cb.best stays at 10 for the shape
  // test.
  const btVector3 to = bt(origin + d * slack);
  for (int i = 0; i < 3; ++i) {
    // Bullet's rayTest() takes the inverse direction, the signs and the length from the callback,
    // so they are filled in first. An axis the ray does not move along gets a huge number in place
    // of a division by zero.
    cb.m_rayDirectionInverse[i] = d[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / d[i];
    cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0.0 ? 1U : 0U;
  }
  cb.m_lambda_max = slack;
  impl_->settle();
  impl_->broadphase.rayTest(from, to, cb);
  if (cb.hit == nullptr) return std::nullopt;
  RaycastHit h;
  h.collider = cb.hit->collider;
  h.object = &cb.hit->collider->game_object();
  h.distance = cb.best;
  // d has length 1, so distances are in world units however long the caller's direction was.
  h.point = origin + d * cb.best;
  h.normal = cb.normal;
  return h;
}

std::vector<Collider*> PhysicsWorld::overlap_sphere(const glm::vec3& center, float radius, bool include_triggers) const {
  std::vector<Collider*> out;
  // Zero, negative and NaN radii find nothing.
  if (!(radius > 0.0f)) return out;
  btSphereShape shape(radius);
  // The probe is never added to the world; contactPairTest() takes a loose object.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(center)));
  btVector3 lo, hi;
  shape.getAabb(probe.getWorldTransform(), lo, hi);
  std::vector<ColliderSlot*> near;
  impl_->for_each_near(lo, hi, [&](ColliderSlot* s) { near.push_back(s); });
  // Sorted by added order, so the result does not depend on the shape of the tree.
  std::sort(near.begin(), near.end(), [](auto* a, auto* b) { return a->order < b->order; });
  for (ColliderSlot* s : near) {
    if (!include_triggers && s->collider->triggerVolume) continue;
    TouchCallback cb;
    // The search above compared boxes only; this tests the shapes themselves.
    impl_->world.contactPairTest(&probe, &s->object, cb);
    if (cb.touching) out.push_back(s->collider);
  }
  return out;
}

std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float max_distance,
                                  bool include_triggers) {
  // Goes through of(), so the first ray cast in a program makes its physics world.
  return PhysicsWorld::of(program()).raycast(origin, direction, max_distance, include_triggers);
}

}  // namespace eng
