#pragma once
// The scenario runner's `walk-to PATH` and `look-at PATH`: the player walks and looks as the
// automatic player does, holding the on-screen controls through real touches (eng::TouchPilot),
// steered along the scene's walkable graph (eng::NavGraph, eng::NavSteering).
//  - walk-to PATH: walks the object tagged "Player" to PATH's position, opening shut doors on the
//    way with the graph's action button; fails with where it got stuck and why.
//  - look-at PATH: turns the view with the look pad until the centre of the view is on PATH (the
//    centre of its collider, else its position).
// The scene needs a NavGraph (walk-to only), an active move stick and look pad, and the player.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "app/ScenarioDriver.h"

namespace app {

class NavScenarioDriver final : public ScenarioDriver {
 public:
  [[nodiscard]] bool handles(DriverAction action) const override {
    return action == DriverAction::WalkTo || action == DriverAction::LookAt;
  }
  std::string walk_to(ScenarioContext& ctx, eng::SceneObject& target) override;
  std::string look_at(ScenarioContext& ctx, eng::SceneObject& target) override;

  // The same with any frame loop (the automatic player): `frame` runs one frame and answers false
  // to stop early. Game seconds at most; empty on arrival, else why not.
  static std::string walk(eng::Program& program, eng::SceneObject& target, const std::function<bool()>& frame,
                          double max_seconds = 0.0);
  static std::string look(eng::Program& program, eng::SceneObject& target, const std::function<bool()>& frame);
  // Turns the view onto a point (done once the centre of the view is on it, or on `target` if
  // given); `what` names it in the reason it could not.
  static std::string look_toward(eng::Program& program, const glm::vec3& point, const std::function<bool()>& frame,
                                 const std::string& what, const eng::SceneObject* target = nullptr);
};

}  // namespace app
