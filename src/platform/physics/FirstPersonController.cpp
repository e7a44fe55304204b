#include "platform/physics/FirstPersonController.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/DataReport.h"
#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/input/ControlState.h"
#include "platform/physics/PhysicsInternals.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

// [SECTION] collide and slide

namespace {

using physics_detail::bt;
using physics_detail::ColliderSlot;
using physics_detail::DeepestCallback;
using physics_detail::gl;

// The capsule as a Bullet probe, moved by hand through the world's broadphase.
struct Probe {
  std::unique_ptr<btConvexShape> shape;
  btCollisionObject object;
  float radius = 0.0f;
};

// A step's edge under the rounded bottom while setting down: at least this much upwards.
constexpr float kStepEdgeNormalY = 0.2f;

// One collide-and-slide pass: the move in short pieces, each pushed out of whatever it went into.
// `setting_down` (the last part of a step up): what is under the feet, the edge of a tread too,
// lifts it straight up and counts as ground, so the rounded bottom rides up onto the step.
SlideResult slide_pass(PhysicsWorld::Impl& impl, const SceneObject& self, Probe& probe, const glm::vec3& from,
                       const glm::vec3& delta, bool setting_down = false) {
  SlideResult r;
  r.center = from;
  // Short pieces so that a thin wall cannot be passed in one jump.
  const float len = glm::length(delta);
  const int pieces = std::clamp(static_cast<int>(std::ceil(len / (probe.radius * 0.5f))), 1, 64);
  const glm::vec3 piece = delta / static_cast<float>(pieces);
  std::vector<ColliderSlot*> near;
  for (int p = 0; p < pieces; ++p) {
    r.center += piece;
    for (int iter = 0; iter < 4; ++iter) {
      probe.object.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(r.center)));
      btVector3 lo, hi;
      probe.shape->getAabb(probe.object.getWorldTransform(), lo, hi);
      near.clear();
      impl.for_each_near(lo, hi, [&](ColliderSlot* s) {
        if (!s->in_bullet || s->collider->triggerVolume) return;
        for (const SceneObject* g = &s->collider->game_object(); g != nullptr; g = g->parent())
          if (g == &self) return;  // its own colliders and those it carries
        if (s->body != nullptr && !s->body->kinematic) return;  // dynamic bodies are pushed, not walls
        near.push_back(s);
      });
      // Pushes out in the order the colliders came, whatever shape the broadphase's tree has.
      std::sort(near.begin(), near.end(), [](const ColliderSlot* a, const ColliderSlot* b) { return a->order < b->order; });
      bool pushed = false;
      for (ColliderSlot* s : near) {
        DeepestCallback cb;
        cb.self = &probe.object;
        impl.world.contactPairTest(&probe.object, &s->object, cb);
        if (cb.depth <= 1e-5f) continue;
        const glm::vec3 n = glm::normalize(gl(cb.push));
        const float depth = static_cast<float>(cb.depth);
        if (n.y > kWalkableNormalY || (setting_down && n.y > kStepEdgeNormalY)) {
          // Floor, flat or sloped: straight up out of it, so standing on a ramp does not slide down it.
          r.center.y += depth / n.y;
          r.grounded = true;
        } else {
          r.center += n * depth;
          r.blocked = true;
        }
        probe.object.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(r.center)));
        pushed = true;
      }
      if (!pushed) break;
    }
    if (setting_down && r.grounded) break;  // landed: the rest of the way down is below the feet
  }
  return r;
}

float flat_distance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(b.x - a.x, b.z - a.z)); }

}  // namespace

SlideResult slide_capsule(PhysicsWorld& physics, const SceneObject& self, const glm::vec3& center, float radius,
                          float height, const glm::vec3& delta, float step_height) {
  if (!(radius > 0.0f)) return SlideResult{center + delta, false, false};
  Probe probe;
  probe.radius = radius;
  const float half_segment = std::max(0.0f, height * 0.5f - radius);
  if (half_segment > 0.0f) probe.shape = std::make_unique<btCapsuleShape>(radius, 2.0f * half_segment);
  else probe.shape = std::make_unique<btSphereShape>(radius);
  probe.object.setCollisionShape(probe.shape.get());
  PhysicsWorld::Impl& impl = physics.internals();

  const SlideResult plain = slide_pass(impl, self, probe, center, delta);
  const glm::vec3 flat(delta.x, 0.0f, delta.z);
  if (!(step_height > 0.0f) || !plain.blocked || glm::length(flat) < 1e-6f) return plain;

  // Stopped by something: try the move again lifted by up to a step (less under a low ceiling),
  // then set down on what is there. Taken only if it stands on something no lower than the plain
  // move and gets further; the rounded bottom then rides up a tread's edge over a few frames.
  const SlideResult up = slide_pass(impl, self, probe, center, glm::vec3(0.0f, step_height, 0.0f));
  const float rise = up.center.y - center.y;
  if (rise <= 1e-4f) return plain;
  const SlideResult across = slide_pass(impl, self, probe, up.center, flat);
  SlideResult down =
      slide_pass(impl, self, probe, across.center, glm::vec3(0.0f, std::min(delta.y, 0.0f) - rise, 0.0f), true);
  if (!down.grounded || down.center.y < plain.center.y - 1e-4f || down.center.y - center.y > step_height + 1e-3f)
    return plain;
  if (flat_distance(center, down.center) <= flat_distance(center, plain.center) + 1e-4f) return plain;
  down.blocked = across.blocked;
  return down;
}

// [SECTION] the controller

namespace {
// Local euler angles come back in 0..360; pitch is easier to clamp as -180..180.
float signed_degrees(float d) { return d > 180.0f ? d - 360.0f : d; }
}  // namespace

void FirstPersonController::on_update() {
  const ControlState& cs = program().state<ControlState>();
  drive(cs.move, cs.look, world().time().delta);
}

void FirstPersonController::drive(const glm::vec2& move, const glm::vec2& look, float dt) {
  Transform& t = transform();
  if (look.x != 0.0f) t.rotate_around(t.position(), glm::vec3(0, 1, 0), look.x * lookSensitivity);
  if (look.y != 0.0f) {
    if (SceneObject* pivot = cameraPivot.get()) {
      Transform& pt = pivot->transform();
      glm::vec3 e = pt.local_euler_angles();
      // Positive pitch looks down; the look pad's y is up.
      const float pitch = std::clamp(signed_degrees(e.x) - look.y * lookSensitivity, -maxPitch, maxPitch);
      pt.set_local_euler_angles(glm::vec3(pitch, signed_degrees(e.y), signed_degrees(e.z)));
    }
  }
  if (dt <= 0.0f) return;

  glm::vec3 fwd = t.forward();
  fwd.y = 0.0f;
  glm::vec3 right = t.right();
  right.y = 0.0f;
  if (glm::length(fwd) > 1e-6f) fwd = glm::normalize(fwd);
  if (glm::length(right) > 1e-6f) right = glm::normalize(right);
  glm::vec2 stick = move;
  if (glm::length(stick) > 1.0f) stick = glm::normalize(stick);
  glm::vec3 delta = (right * stick.x + fwd * stick.y) * speed * dt;
  if (gravityOn) {
    vertical_speed_ -= gravity * dt;
    delta.y += vertical_speed_ * dt;
  } else {
    vertical_speed_ = 0.0f;
  }
  if (delta == glm::vec3(0.0f)) return;

  // The capsule in world terms: centre offset by the scaled `center`, sizes by scale.
  const WorldShape ws = world_shape();
  const float full_height = 2.0f * (ws.half_segment + ws.radius);
  PhysicsWorld& physics = PhysicsWorld::of(program());
  const bool was_grounded = grounded_;
  const float step = was_grounded ? std::max(stepHeight, 0.0f) : 0.0f;  // no climbing in mid-air
  SlideResult r = slide_capsule(physics, game_object(), ws.center, ws.radius, full_height, delta, step);
  // Walking down stairs: onto the next tread at once rather than a fall at every step.
  if (was_grounded && !r.grounded && step > 0.0f && vertical_speed_ <= 0.0f) {
    const SlideResult down = slide_capsule(physics, game_object(), r.center, ws.radius, full_height,
                                           glm::vec3(0.0f, -step, 0.0f));
    if (down.grounded) r = SlideResult{down.center, true, r.blocked};
  }
  t.set_position(t.position() + (r.center - ws.center));
  grounded_ = r.grounded;
  if (grounded_ && vertical_speed_ < 0.0f) vertical_speed_ = 0.0f;
}

void FirstPersonController::on_check(DataReport& report) const {
  report.positive("speed", speed, "the character would not walk");
  if (!(stepHeight >= 0.0f && stepHeight < height * 0.5f))
    report.problem("stepHeight", "is " + float_text(stepHeight) + ", outside 0 to half the height (" +
                                     float_text(height * 0.5f) + ")");
}

TypeInfo FirstPersonController::describe() {
  return TypeBuilder<FirstPersonController>("FirstPersonController")
      .field("center", &FirstPersonController::center)
      .field("radius", &FirstPersonController::radius)
      .field("height", &FirstPersonController::height)
      .field("triggerVolume", &FirstPersonController::triggerVolume)
      .field("speed", &FirstPersonController::speed)
      .field("lookSensitivity", &FirstPersonController::lookSensitivity)
      .field("maxPitch", &FirstPersonController::maxPitch)
      .field("gravityOn", &FirstPersonController::gravityOn)
      .field("gravity", &FirstPersonController::gravity)
      .field("cameraPivot", &FirstPersonController::cameraPivot)
      .field("stepHeight", &FirstPersonController::stepHeight)
      .build();
}

}  // namespace eng
