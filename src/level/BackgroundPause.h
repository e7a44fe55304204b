#pragma once
// Pauses the level when the app goes to the background, so the player comes back to the pause
// panel and not to a level that ran on, or was lost, without him. Held by the play scene's
// Game_Play from its first start until it goes; it listens to the engine's app lifecycle.
#include "platform/core/Ref.h"
#include "platform/device/AppLifecycle.h"

namespace eng {
class Program;
}

namespace game {

class Game_Play;

class BackgroundPause final : public eng::AppLifecycleListener {
 public:
  BackgroundPause(eng::Program& program, Game_Play& game);
  ~BackgroundPause() override;
  BackgroundPause(const BackgroundPause&) = delete;
  BackgroundPause& operator=(const BackgroundPause&) = delete;

  void on_app_event(eng::AppEvent event) override;

 private:
  eng::Program& program_;
  eng::Ref<Game_Play> game_;
};

}  // namespace game
