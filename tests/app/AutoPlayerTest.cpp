// The automatic player on the play scene fixture (tests/fixtures/level): level 1 played through
// the skip button, the stick, the look pad and the pick-up and action buttons from its route hint
// or by the guide arrow alone; and a level it cannot play said plainly, with what the screen said.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include <glm/glm.hpp>

#include "app/AutoPlayer.h"
#include "app/PlayerView.h"
#include "game/GameBehaviours.h"
#include "level/Level_Manager.h"
#include "platform/core/Program.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavRouteHint.h"
#include "platform/ui/Button.h"
#include "platform/store/Store.h"
#include "support/TestWorld.h"

namespace {

struct FixturePlay {
  explicit FixturePlay(int level_index, std::string root = std::string(PH_FIXTURES_DIR) + "/level")
      : world(options(root), testing_support::TestWorld::Start::None) {
    program.store().set_int("Levels", level_index);
    EXPECT_TRUE(world.load("GamePlay"));
  }
  static eng::ProgramOptions options(const std::string& root) {
    eng::ProgramOptions o = testing_support::test_options(root, {game::register_game_behaviours});
    o.deterministic_loading = true;
    return o;
  }
  testing_support::TestWorld world;
  eng::Program& program = world.program;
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
    EXPECT_TRUE(r.as_asked()) << app::AutoPlayer::line(r);
    EXPECT_GE(r.game_seconds, c.at_least);
    EXPECT_EQ(play.program.world().find_path("Levels/Level2/Teacher2")->active_self(), c.plan != app::AutoplayPlan::Caught);
  }
}

TEST(AutoPlayer, ACaughtPlanOnALevelWithoutAWalkingTeacherSaysSo) {
  FixturePlay play(0);
  const app::AutoplayResult r = play.player.play_current_level(1, app::AutoplayPlan::Caught);
  EXPECT_EQ(r.outcome, "stuck");
  EXPECT_EQ(r.detail.rfind("level 1 has no walking teacher (tagged \"AI\") to be caught by", 0), 0u) << r.detail;
  EXPECT_FALSE(r.as_asked());
}

TEST(AutoPlayer, WalksIntoTheHouseTeacherStepByStepUntilCaught) {
  // Level 2 of the game's own house, its teacher walking the upstairs corridor: the player gets
  // there on the stick, a walking pace's step a frame (no jumps), and the fail panel says so.
  FixturePlay play(1, PH_SOURCE_DIR);
  eng::Program& p = play.program;
  float walked = 0.0f;
  float longest_step = 0.0f;
  std::optional<glm::vec3> last;
  app::AutoPlayer player(p, [&] {
    p.frame(1.0 / 60.0);
    const game::Level_Manager* m = game::Level_Manager::instance().get();
    const eng::SceneObject* me = p.world().find_with_tag("Player");
    // From when the controls show: the level's start places the player before that.
    if (m == nullptr || m->FPSControl.get() == nullptr || !m->FPSControl->active_in_hierarchy() || me == nullptr) {
      last.reset();
      return;
    }
    glm::vec3 at = me->transform().position();
    at.y = 0.0f;  // the stairs lift him a step at a time
    if (last) {
      walked += glm::length(at - *last);
      longest_step = std::max(longest_step, glm::length(at - *last));
    }
    last = at;
  });
  const app::AutoplayResult r = player.play_current_level(2, app::AutoplayPlan::Caught);
  EXPECT_EQ(r.outcome, "failed") << app::AutoPlayer::line(r);
  EXPECT_EQ(r.how, "caught");
  EXPECT_TRUE(r.as_asked());
  EXPECT_EQ(r.panel, "LEVEL FAILED / Try again before the teacher comes back! / Caught!");
  EXPECT_GT(walked, 3.0f);
  // 1.6 m/s is 0.027 m a frame; a step up the stairs pushes him on by up to about 0.12 m; a
  // teleport would jump metres.
  EXPECT_LT(longest_step, 0.3f);
  EXPECT_EQ(app::AutoPlayer::line(r).rfind("level 2: failed (caught) in ", 0), 0u) << app::AutoPlayer::line(r);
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

TEST(AutoPlayer, PlaysLevelOneByTheGuideArrowAlone) {
  // Without the route hint: the arrow's mark on the key, then its mark before the main door, where
  // the door stands behind the player: he looks round till the action button shows on it.
  FixturePlay play(0);
  std::vector<std::string> said;
  play.player.set_ignore_hints(true);
  play.player.set_verbose([&](const std::string& line) { said.push_back(line); });
  const app::AutoplayResult r = play.player.play_current_level(1);
  EXPECT_EQ(r.outcome, "completed") << r.detail;
  EXPECT_EQ(play.program.store().get_int("maindoorunlock"), 2);
  std::string all;
  for (const std::string& l : said) all += l + "\n";
  EXPECT_NE(all.find("the arrow points at \"Levels/Level1/Key\""), std::string::npos) << all;
  EXPECT_NE(all.find("the arrow points at \"Levels/Level1/MainDoorMark\""), std::string::npos) << all;
  EXPECT_NE(all.find("pressing \"Canvas/InGame/PickUp\" with the crosshair on \"Levels/Level1/Key\" (tag \"key\")"),
            std::string::npos) << all;
  EXPECT_NE(all.find("pressing \"Canvas/InGame/Action\" with the crosshair on \"House/MainDoor/"), std::string::npos) << all;
}

TEST(AutoPlayer, AStuckLevelSaysWhereAndWhatTheScreenSaid) {
  // Level 3 of the fixture has neither a route hint nor a mark for the guide arrow.
  FixturePlay play(2);
  const app::AutoplayResult r = play.player.play_current_level(3);
  EXPECT_EQ(r.outcome, "stuck");
  EXPECT_EQ(r.detail.rfind("arrow step 1: the guide arrow points at nothing; on screen: ", 0), 0u) << r.detail;
}

TEST(AutoPlayer, PressesOnlyWithTheCrosshairOnTheThing) {
  // The key's step looks at a box of the house instead: the pick-up button never shows on it.
  FixturePlay play(0);
  auto* hint = play.program.world().find_path("Levels/Level1")->get_component<eng::NavRouteHint>();
  ASSERT_NE(hint, nullptr);
  hint->steps[0].lookAt = play.program.world().find_path("House/Plain");
  const app::AutoplayResult r = play.player.play_current_level(1);
  EXPECT_EQ(r.outcome, "stuck");
  EXPECT_EQ(r.detail.rfind("route step 1: its button (\"Canvas/InGame/PickUp\") did not show with the crosshair on "
                           "\"House/Plain\": the crosshair is on ", 0), 0u) << r.detail;
  EXPECT_EQ(play.program.store().get_int("Unlock"), 0);
}

}  // namespace

namespace {

TEST(PlayerView, ReadsOnlyWhatShows) {
  FixturePlay play(0);
  // The opening cut scene: the play HUD is off, and so is everything it would tell.
  app::PlayerView v = app::PlayerView::read(play.program);
  EXPECT_EQ(v.told(), "nothing written on screen");
  EXPECT_FALSE(v.pick_up || v.action);
  EXPECT_EQ(v.arrow_target.get(), nullptr);  // the level's content (and its marks) is not on yet
  // Play: the instruction box and the note show, the arrow points at the key's mark.
  play.program.world().find_path("Canvas/Skip/SkipButton")->get_component<eng::Button>()->click();
  for (int i = 0; i < 5; ++i) play.program.frame(1.0 / 60.0);
  v = app::PlayerView::read(play.program);
  EXPECT_EQ(v.told(), "box \"Find the key and open the main door\", note \"Note 1\"");
  EXPECT_EQ(v.arrow_target.get(), play.program.world().find_path("Levels/Level1/Key/Dir"));
  EXPECT_FALSE(v.pick_up);
  EXPECT_EQ(v.under_crosshair(), "nothing within reach");
}

}  // namespace
