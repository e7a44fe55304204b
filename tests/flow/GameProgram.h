#pragma once
// A program with the whole game's behaviours, on the source tree's scenes.
#include "game/GameBehaviours.h"
#include "platform/core/Program.h"
#include "support/TestWorld.h"

namespace flow_test {

inline eng::ProgramOptions game_options() {
  return testing_support::test_options(PH_SOURCE_DIR, {game::register_game_behaviours});
}

}  // namespace flow_test
