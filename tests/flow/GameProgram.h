#pragma once
// A program with the whole game's behaviours, on the source tree's scenes.
#include "game/GameBehaviours.h"
#include "platform/core/Program.h"

namespace flow_test {

inline eng::ProgramOptions game_options() {
  eng::ProgramOptions o;
  o.root_dir = PH_SOURCE_DIR;
  o.log_console = false;
  o.registrars = {game::register_game_behaviours};
  return o;
}

}  // namespace flow_test
