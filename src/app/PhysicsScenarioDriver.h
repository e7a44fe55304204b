#pragma once
// The scenario runner's `aim` and `teleport`: what a player does with the look pad and by walking.
//  - aim PATH: turns the object tagged "Player" (yaw) and the main camera (pitch) so that the ray
//    through the centre of the main camera's view passes through the centre of PATH's collider.
//  - aim none: turns the view to a direction in which a ray of 1000 units hits nothing (up first,
//    then down, then around); fails if every direction tried hits something.
//  - teleport PATH: puts the object tagged "Player" at PATH's position.
#include "app/ScenarioDriver.h"

namespace app {

class PhysicsScenarioDriver final : public ScenarioDriver {
 public:
  [[nodiscard]] bool handles(DriverAction action) const override {
    return action == DriverAction::Aim || action == DriverAction::Teleport;
  }
  std::string aim(ScenarioContext& ctx, eng::SceneObject* target) override;
  std::string teleport(ScenarioContext& ctx, eng::SceneObject& destination) override;

  // The same, without a runner (tests, tools).
  static std::string aim_at(eng::Program& program, eng::SceneObject* target);
  static std::string teleport_to(eng::Program& program, eng::SceneObject& destination);
};

}  // namespace app
