#include "level/TurnPhonePanel.h"

#include "level/CrosshairReticle.h"
#include "level/Level_Manager.h"
#include "platform/core/DataReport.h"
#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/ui/Screen.h"

namespace game {

eng::TypeInfo TurnPhonePanel::describe() {
  return eng::TypeBuilder<TurnPhonePanel>("TurnPhonePanel")
      .field("Panel", &TurnPhonePanel::Panel)
      .field("PausePanel", &TurnPhonePanel::PausePanel)
      .field("Player", &TurnPhonePanel::Player)
      .property("holdingTime", [](const TurnPhonePanel& t) { return t.holding_time(); })
      .build();
}

void TurnPhonePanel::on_check(eng::DataReport& report) const {
  report.set("Panel", Panel.get() != nullptr, "a phone held upright would show the play scene squeezed");
  // The menus hold no player and no pause panel; the play scene needs its pause panel named.
  if (Player.get() != nullptr)
    report.set("PausePanel", PausePanel.get() != nullptr, "turning back could run the game behind the pause panel");
}

// Before the first frame too: a scene loaded upright never shows a frame of the squeezed HUD.
void TurnPhonePanel::on_start() { follow_screen(); }

void TurnPhonePanel::on_update() { follow_screen(); }

void TurnPhonePanel::follow_screen() {
  eng::SceneObject* panel = Panel.get();
  if (panel == nullptr) return;
  const glm::ivec2 size = eng::Screen::size_of(program());
  const bool upright = size.y > size.x;
  if (upright) {
    if (!panel->active_self()) panel->set_active(true);
    if (eng::SceneObject* player = Player.get())
      if (auto* controller = player->get_component<CrosshairReticle>(); controller != nullptr && controller->enabled()) {
        controller->set_enabled(false);
        controller_off_ = true;
      }
    // Kept at 0 every frame: the scene's own start sets it to 1 after this may have run.
    float& scale = world().time().scale;
    if (scale > 0.0f) {
      scale = 0.0f;
      held_ = true;
    }
  } else if (panel->active_self()) {
    panel->set_active(false);
    release();
  }
}

void TurnPhonePanel::release() {
  const eng::SceneObject* pause = PausePanel.get();
  const bool paused = pause != nullptr && pause->active_in_hierarchy();
  if (controller_off_) {
    controller_off_ = false;
    eng::SceneObject* player = Player.get();
    auto* controller = player != nullptr ? player->get_component<CrosshairReticle>() : nullptr;
    if (controller != nullptr && !paused && !Level_Manager::current_level_over()) controller->set_enabled(true);
  }
  if (!held_) return;
  held_ = false;
  if (paused) return;
  float& scale = world().time().scale;
  if (scale == 0.0f) scale = 1.0f;
}

void TurnPhonePanel::on_disable() {
  if (eng::SceneObject* panel = Panel.get()) panel->set_active(false);
  release();
}

}  // namespace game
