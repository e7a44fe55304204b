// The automatic player on the play scene fixture (tests/fixtures/level): level 1 played through
// the skip button, the stick, the look pad and the pick-up and action buttons from its route hint;
// and a level it cannot play said plainly.
#include <gtest/gtest.h>

#include "app/AutoPlayer.h"
#include "game/GameBehaviours.h"
#include "platform/core/Program.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/store/Store.h"

namespace {

struct FixturePlay {
  explicit FixturePlay(int level_index, std::string root = std::string(PH_FIXTURES_DIR) + "/level")
      : program(options(std::move(root))) {
    program.store().set_int("Levels", level_index);
    EXPECT_TRUE(program.scenes().load_now("GamePlay"));
  }
  static eng::ProgramOptions options(std::string root) {
    eng::ProgramOptions o;
    o.root_dir = std::move(root);
    o.log_console = false;
    o.deterministic_loading = true;
    o.registrars = {game::register_game_behaviours};
    return o;
  }
  eng::Program program;
  app::AutoPlayer player{program, [this] { program.frame(1.0 / 60.0); }};
};

TEST(AutoPlayer, PlaysLevelOneThroughTheControlsToTheCompletePanel) {
  FixturePlay play(0);
  const app::AutoplayResult r = play.player.play_current_level(1);
  EXPECT_EQ(r.outcome, "completed") << r.detail;
  EXPECT_EQ(play.program.store().get_int("Unlock"), 1);
  EXPECT_EQ(play.program.store().get_int("maindoorunlock"), 2);
  EXPECT_GT(r.game_seconds, 1.5);  // the level completes 1.5 s after the door opens
  EXPECT_EQ(app::AutoPlayer::line(r).rfind("level 1: completed in ", 0), 0u) << app::AutoPlayer::line(r);
}

TEST(AutoPlayer, LosesBothWaysOnTheFailPanel) {
  struct Case {
    app::AutoplayPlan plan;
    double at_least;  // game seconds
  };
  // Level 2 allows 90 s; its teacher walks the corridor beyond the items.
  for (const Case c : {Case{app::AutoplayPlan::Caught, 6.0}, Case{app::AutoplayPlan::Idle, 90.0}}) {
    FixturePlay play(1);
    const app::AutoplayResult r = play.player.play_current_level(2, c.plan);
    EXPECT_EQ(r.outcome, "failed") << r.detail;
    EXPECT_GE(r.game_seconds, c.at_least);
    EXPECT_EQ(play.program.world().find_path("Levels/Level2/Teacher2")->active_self(), c.plan != app::AutoplayPlan::Caught);
  }
}

TEST(AutoPlayer, PlaysTheHouseLevelsToTheirFinale) {
  // The game's own play scene, through the house's doors to each item, its spot and the hide zone,
  // then the end cut scene: the trap and the hide zone past the laundry's shelves into the pantry,
  // the trap's spot by the main door, the oil and the saw on the workbench, the jelli and the shempo.
  // In levels 3, 5 and 8 the teacher walks the ground floor's corridor, which the way runs along:
  // the player steps out of her way when he sees her coming, and walks on once she has gone by;
  // level 3's hide zone is behind the lounge's sofa, which the way goes round.
  for (const int level : {3, 4, 5, 6, 7, 8, 9, 10}) {
    FixturePlay play(level - 1, PH_SOURCE_DIR);
    const app::AutoplayResult r = play.player.play_current_level(level);
    EXPECT_EQ(r.outcome, "completed") << app::AutoPlayer::line(r);
    EXPECT_EQ(play.program.store().get_int("Unlock"), level);
  }
}

TEST(AutoPlayer, ALevelWithoutARouteHintIsStuckAndSaysSo) {
  FixturePlay play(2);
  const app::AutoplayResult r = play.player.play_current_level(3);
  EXPECT_EQ(r.outcome, "stuck");
  EXPECT_EQ(r.detail, "level 3 has no route hint (NavRouteHint) in its content");
}

}  // namespace
