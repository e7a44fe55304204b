#pragma once
// The play scene is made for a phone held sideways. Whenever the screen is taller than wide, this
// shows `Panel` (a full-screen "turn your phone" panel that takes every touch) and holds game time,
// so the clock, the teacher and the cut scenes wait; turned back, the panel goes and time runs on,
// unless the pause panel was opened meanwhile (then the game stays paused behind it). The crosshair
// (drawn over every panel) is put away with the interaction controller on `Player` meanwhile. The
// main menu carries one too (no player, no pause panel): the whole game is played sideways.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace eng {
class DataReport;
class SceneObject;
struct TypeInfo;
}  // namespace eng

namespace game {

class TurnPhonePanel : public eng::Behaviour {
 public:
  [[nodiscard]] static eng::TypeInfo describe();

  eng::Ref<eng::SceneObject> Panel;
  eng::Ref<eng::SceneObject> PausePanel;
  eng::Ref<eng::SceneObject> Player;

  void on_check(eng::DataReport& report) const override;
  void on_start() override;
  void on_update() override;
  void on_disable() override;

  [[nodiscard]] bool holding_time() const noexcept { return held_; }

 private:
  void follow_screen();
  void release();
  bool held_ = false;
  bool controller_off_ = false;  // this switched the controller off
};

}  // namespace game
