#include "level/BackgroundPause.h"

#include "level/Game_Play.h"
#include "platform/core/Program.h"
#include "platform/core/World.h"

namespace game {

BackgroundPause::BackgroundPause(eng::Program& program, Game_Play& game) : program_(program), game_(&game) {
  eng::AppLifecycle::of(program_).add(this);
}

BackgroundPause::~BackgroundPause() { eng::AppLifecycle::of(program_).remove(this); }

void BackgroundPause::on_app_event(eng::AppEvent event) {
  if (event != eng::AppEvent::WillEnterBackground) return;
  Game_Play* game = game_.get();
  if (game == nullptr) return;
  // A missing panel reference is the game's usual one error line, not the end of the lifecycle's
  // work (the store is still committed after this).
  game->world().guarded(*game, "background pause", [game] { game->pause_in_background(); });
}

}  // namespace game
