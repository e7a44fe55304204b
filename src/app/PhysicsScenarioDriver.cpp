/*
 * Turns the player's view or moves the player in one step, without simulating input. The instance
 * methods unpack the program from the context and forward to the static ones, which find the
 * player by tag and answer with an empty string or the reason for failure. Aiming sets the
 * rotations, then casts the camera's real centre ray to check the result, and repeats where
 * needed.
 */
#include "app/PhysicsScenarioDriver.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Program.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace app {

namespace {

constexpr float kNothingReach = 1000.0f;

bool is_ancestor_or_self(const eng::SceneObject& maybe_parent, const eng::SceneObject& o) {
  for (const eng::SceneObject* g = &o; g != nullptr; g = g->parent())
    if (g == &maybe_parent) return true;
  return false;
}

// Yaw on the player (when the camera rides on it), the rest on the camera.
void look_along(eng::SceneObject& player, eng::Camera& cam, const glm::vec3& dir, bool keep_yaw) {
  const glm::vec3 d = glm::normalize(dir);
  // Looking up is a negative pitch: a direction with y = 1 gives -90 degrees. The clamp keeps
  // rounding in the normalised vector from pushing asin out of its domain.
  const float pitch = glm::degrees(-std::asin(std::clamp(d.y, -1.0f, 1.0f)));
  float yaw = player.transform().euler_angles().y;
  // Yaw 0 faces +Z and +X is 90 degrees, hence atan2(x, z). A vertical direction has no heading,
  // so the player's present yaw stays.
  if (!keep_yaw && (std::abs(d.x) > 1e-6f || std::abs(d.z) > 1e-6f)) yaw = glm::degrees(std::atan2(d.x, d.z));
  // The player turns before the camera: turning a parent carries its children along and would
  // spoil a camera rotation set earlier.
  if (is_ancestor_or_self(player, cam.game_object()) && &player != &cam.game_object())
    player.transform().set_rotation(eng::Transform::quat_from_euler(glm::vec3(0.0f, yaw, 0.0f)));
  cam.transform().set_rotation(eng::Transform::quat_from_euler(glm::vec3(pitch, yaw, 0.0f)));
}

std::string find_actors(eng::Program& p, eng::SceneObject*& player, eng::Camera*& cam) {
  player = p.world().find_with_tag("Player");
  if (player == nullptr) return "no active object is tagged \"Player\"";
  cam = eng::Camera::main(p);
  if (cam == nullptr) return "no active, enabled camera on an object tagged \"MainCamera\"";
  return {};
}

}  // namespace

std::string PhysicsScenarioDriver::aim(ScenarioContext& ctx, eng::SceneObject* target) {
  return aim_at(ctx.program(), target);
}

std::string PhysicsScenarioDriver::teleport(ScenarioContext& ctx, eng::SceneObject& destination) {
  return teleport_to(ctx.program(), destination);
}

std::string PhysicsScenarioDriver::aim_at(eng::Program& p, eng::SceneObject* target) {
  eng::SceneObject* player = nullptr;
  eng::Camera* cam = nullptr;
  if (std::string err = find_actors(p, player, cam); !err.empty()) return err;

  if (target == nullptr) {
    eng::PhysicsWorld& physics = eng::PhysicsWorld::of(p);
    physics.sync_transforms();
    // Eighteen directions in all: straight up, straight down, then eight headings 45 degrees
    // apart, each tried level and about 35 degrees up (0.7 over 1). The first free one is left as
    // the view.
    std::vector<glm::vec3> dirs = {{0, 1, 0}, {0, -1, 0}};
    for (int i = 0; i < 8; ++i) {
      const float a = glm::radians(45.0f * static_cast<float>(i));
      dirs.emplace_back(std::sin(a), 0.0f, std::cos(a));
      dirs.emplace_back(std::sin(a), 0.7f, std::cos(a));
    }
    for (const glm::vec3& d : dirs) {
      look_along(*player, *cam, d, std::abs(d.y) > 0.999f);
      const eng::Ray r = cam->ray_through_viewport({0.5f, 0.5f});
      if (!physics.raycast(r.origin, r.direction, kNothingReach).has_value()) return {};
    }
    return "every direction tried hits a collider within 1000 units";
  }

  const eng::Collider* col = target->get_component<eng::Collider>();
  if (col == nullptr) col = target->get_component_in_children<eng::Collider>();
  // A collider's centre; an object without one (a marker) is aimed at by its position.
  const glm::vec3 point = col != nullptr ? col->world_shape().center : target->transform().position();
  // The camera may sit off the yaw axis, so its position moves as it turns: a few rounds settle it.
  for (int round = 0; round < 8; ++round) {
    const glm::vec3 from = cam->transform().position();
    // Too short an offset gives no direction to normalise, so this must be ruled out before
    // turning.
    if (glm::length(point - from) < 1e-4f) return "the camera is at the centre of \"" + target->path() + "\"";
    look_along(*player, *cam, point - from, false);
    const eng::Ray r = cam->ray_through_viewport({0.5f, 0.5f});
    const glm::vec3 v = point - r.origin;
    // Distance from the point to the ray's line: v less its part along the ray. With v = (0.3, 0,
    // 4) and direction (0, 0, 1), the part along is 4 and 0.3 is left over, which means another
    // round.
    const float off = glm::length(v - r.direction * glm::dot(v, r.direction));
    if (off < 1e-3f) return {};
  }
  return "could not turn the view onto \"" + target->path() + "\"";
}

std::string PhysicsScenarioDriver::teleport_to(eng::Program& p, eng::SceneObject& destination) {
  eng::SceneObject* player = p.world().find_with_tag("Player");
  if (player == nullptr) return "no active object is tagged \"Player\"";
  player->transform().set_position(destination.transform().position());
  return {};
}

}  // namespace app
