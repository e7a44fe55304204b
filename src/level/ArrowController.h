#pragma once
// The guide arrow: turns every frame toward the level's current target (the active object tagged
// "Dir"), keeps the screen awake while the level runs, and logs the player's distance once.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace eng {
class Transform;
struct TypeInfo;
}  // namespace eng

namespace game {

class ArrowController : public eng::Behaviour {
 public:
  [[nodiscard]] static eng::TypeInfo describe();
  // The first arrow created in the current scene.
  [[nodiscard]] static eng::Ref<ArrowController>& instance();

  float _distance = 0.0f;
  int distancetraveled = 0;
  int totaldistance = 0;
  bool distancecheck = false;

  void on_create() override;
  void on_start() override;
  void on_update() override;

  // Null when no active object carries the tag.
  [[nodiscard]] eng::Transform* GetActiveCheckPoint() const;
  [[nodiscard]] eng::Transform* GetActivePlayer() const;
};

}  // namespace game
