#pragma once
// A program with the whole game's behaviours, on the source tree's scenes.
#include <utility>

#include "game/GameBehaviours.h"
#include "platform/core/Program.h"
#include "support/TestWorld.h"

namespace flow_test {

inline eng::ProgramOptions game_options() {
  return testing_support::test_options(PH_SOURCE_DIR, {game::register_game_behaviours});
}

// The game's world with no scene of its own: the tests load the game's scenes.
struct GameWorld : testing_support::TestWorld {
  GameWorld() : GameWorld(game_options()) {}
  explicit GameWorld(eng::ProgramOptions o) : TestWorld(std::move(o), Start::None) {}
};

}  // namespace flow_test
