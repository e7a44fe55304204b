#pragma once
// The padlock over a level not reached yet answers a tap: it shakes its level button side to side
// and plays its refusal sound (the AudioSource on its own object). The level does not start.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace eng {
class WidgetRect;
}

namespace game {

class LockedLevel : public eng::Behaviour {
 public:
  static eng::TypeInfo describe();

  eng::Ref<eng::WidgetRect> Shaken;  // what moves: the whole level button, lock and all
  float ShakeSeconds = 0.4f;
  float ShakeDistance = 14.0f;  // canvas units, at the start; it dies away

  void Refuse();

  void on_update() override;
  void on_disable() override;
  void on_check(eng::DataReport& report) const override;

  [[nodiscard]] bool shaking() const noexcept { return left_ > 0.0f; }

 private:
  void settle();

  float left_ = 0.0f;
  float rest_x_ = 0.0f;  // where the button sits when still
  bool sound_reported_ = false;
};

}  // namespace game
