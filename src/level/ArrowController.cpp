/*
 * Finds the target and the player by tag on every update, so a target switched on or off during
 * the level is followed without being registered anywhere. The first arrow created publishes
 * itself through the level statics.
 */
#include "level/ArrowController.h"

#include <string>

#include <glm/glm.hpp>

#include "level/LevelStatics.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"

namespace game {

eng::Ref<ArrowController>& ArrowController::instance() { return level_statics().arrow; }

eng::TypeInfo ArrowController::describe() {
  return eng::TypeBuilder<ArrowController>("ArrowController")
      .shown("instance", [] { return instance(); })
      .field("_distance", &ArrowController::_distance)
      .field("distancetraveled", &ArrowController::distancetraveled)
      .field("totaldistance", &ArrowController::totaldistance)
      .field("distancecheck", &ArrowController::distancecheck)
      .build();
}

// A second arrow leaves the reference alone while the first is still there.
void ArrowController::on_create() {
  if (!instance()) instance() = this;
}

void ArrowController::on_start() { program().device().set_sleep_timeout(eng::SleepTimeout::never_sleep()); }

eng::Transform* ArrowController::GetActiveCheckPoint() const {
  eng::SceneObject* o = world().find_with_tag("Dir");
  return o != nullptr ? &o->transform() : nullptr;
}

eng::Transform* ArrowController::GetActivePlayer() const {
  eng::SceneObject* o = world().find_with_tag("Player");
  return o != nullptr ? &o->transform() : nullptr;
}

void ArrowController::on_update() {
  eng::Transform* target = GetActiveCheckPoint();
  if (target != nullptr) transform().look_at(target->position());
  // With either object absent, _distance keeps its last value.
  if (eng::Transform* player = GetActivePlayer(); target != nullptr && player != nullptr)
    _distance = glm::distance(target->position(), player->position());
  // Runs on one update, as distancecheck is then set. The cast drops the fraction: a distance of
  // 12.9 gives 12, and a total of 0 becomes 12.
  if (!distancecheck) {
    distancetraveled = static_cast<int>(_distance);
    program().log().info("Current Distance: " + std::to_string(distancetraveled));
    totaldistance += distancetraveled;
    program().log().info("Total Distance: " + std::to_string(totaldistance));
    distancecheck = true;
  }
}

}  // namespace game
