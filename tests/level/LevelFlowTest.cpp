// One run of a level: the opening cut scene and its skip, the level's start, its two outcomes (once
// only), the in-game buttons, the time bar, the dialogue bar and the guide arrow.
#include <gtest/gtest.h>

#include <string>

#include "cutscenes/CutSceneHandler.h"
#include "cutscenes/Dialough.h"
#include "level/ArrowController.h"
#include "level/Game_Play.h"
#include "platform/core/DataReport.h"
#include "platform/core/MissingReference.h"
#include "level/LevelFixture.h"
#include "level/TimeBar.h"
#include "platform/core/DataReport.h"
#include "platform/device/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using level_test::Play;

// Runs levels frame by frame and checks what an action leaves behind: which objects are active,
// what is stored, what is logged and which sounds started. Where the whole scene matters a test
// builds a Play, which saves the level index, loads the scene and, unless told otherwise, skips
// the opening; a test of one component puts it alone in a bare LevelWorld. Time moves only when a
// test runs frames, 60 to the second. Saved level indexes count from 0 but object names from 1, so
// index 4 is Level5. The flag behind CutSceneHandler::CheckCutScene() is reached without an object
// and says whether play has begun; the time bar and the dialogue bar wait for it.
game::Game_Play& buttons(Play& play) { return *play.at("GameManager").get_component<game::Game_Play>(); }
float fill(Play& play) { return play.at("Canvas/InGame/TimeBar").get_component<eng::Image>()->fill_amount(); }
std::string bar_text(Play& play) { return play.at("Canvas/DialogueBar/Text").get_component<eng::Text>()->text; }
// Counts log lines, not adverts: each request for an interstitial leaves this text in the log, so
// the log is the evidence.
std::size_t interstitials(Play& play) { return play.log_count("AdsManager._ShowInterstitialAd"); }

// [SECTION] the opening cut scene and the start of play

TEST(OpeningCutScene, EndsAfterThirtySecondsAndStartsPlayAtTheLevelsStartPoint) {
  // With started false the opening keeps running, so the test can watch it end by itself.
  Play play(4, false);
  EXPECT_EQ(play.log_count("a =4"), 1u);
  EXPECT_TRUE(play.active("OpeningCutScenes/Opening5"));
  EXPECT_FALSE(play.active("Player"));
  // 29.9 s is 1794 frames, and the constructor already ran one: 1795, just short of the 1800 that
  // make 30 s. The 12 frames of the next step cross that mark.
  play.seconds(29.9);
  EXPECT_FALSE(game::CutSceneHandler::CheckCutScene());
  EXPECT_FALSE(play.active("Levels/Level5"));
  play.seconds(0.2);
  EXPECT_TRUE(game::CutSceneHandler::CheckCutScene());
  EXPECT_FALSE(play.active("OpeningCutScenes/Opening5"));
  EXPECT_TRUE(play.active("Levels/Level5"));
  EXPECT_TRUE(play.active("Canvas/InGame"));
  EXPECT_TRUE(play.active("Canvas/Controls"));
  EXPECT_FALSE(play.active("Canvas/Skip"));
  EXPECT_EQ(play.at("Canvas/Note/Text").get_component<eng::Text>()->text, "Note 5");
  EXPECT_EQ(play.at("Canvas/Exclamation/Text").get_component<eng::Text>()->text, "Cut the dress");
  const glm::vec3 start = play.at("StartPoints/Start5").transform().position();
  EXPECT_LT(glm::distance(play.at("Player").transform().position(), start), 0.05f);
  EXPECT_EQ(play.program().log().error_count(), 0u);
}

TEST(OpeningCutScene, ASkipStartsPlayOnceAndTheTimersEndThenDoesNothing) {
  Play play(2, false);
  // The skip comes at 10 s, well before the opening's own end at 30 s, so that a timer left
  // running would still have time to fire.
  play.seconds(10);
  play.at("OpeningCutScenes/Opening1").set_active(true);  // another level's, left on
  play.manager().SkipCutScene();
  // The skip has to close all ten openings, not only Opening3 of this level; Opening1 was switched
  // on above to prove it.
  for (int n = 1; n <= 10; ++n) EXPECT_FALSE(play.active("OpeningCutScenes/Opening" + std::to_string(n)));
  EXPECT_TRUE(game::Level_Manager::SkipCutSceneActive());
  EXPECT_TRUE(play.active("Levels/Level3"));
  play.seconds(15);
  // The move happens at 25 s, before the opening would have ended. If that end still started play
  // at 30 s, the player would be put back at Start3 and the distance below would be near 0.
  play.at("Player").transform().set_position({5, 0.9, 5});  // walked away
  // 10 + 15 + 6 = 31 s, one second past the point where the opening would have ended unskipped.
  play.seconds(6);
  EXPECT_EQ(play.log_count("CutSceneSkip"), 1u);
  EXPECT_GT(glm::distance(play.at("Player").transform().position(), play.at("StartPoints/Start3").transform().position()), 1.0f);
}

TEST(OpeningCutScene, AReloadClearsBothFlagsBeforePlayBegins) {
  Play play(1);
  // Makes sure the flag is set before the reload; otherwise finding it false afterwards would
  // prove nothing.
  ASSERT_TRUE(game::CutSceneHandler::CheckCutScene());
  ASSERT_TRUE(play.program().scenes().load_now("GamePlay"));
  play.frame();
  EXPECT_FALSE(game::CutSceneHandler::CheckCutScene());
  EXPECT_FALSE(game::Level_Manager::SkipCutSceneActive());
}

TEST(LevelIndex, ASavedIndexOutsideTheBuiltLevelsPlaysLevelOneWithOneError) {
  // Valid indexes are 0 to 9: 10 is the first one past the end, 57 is far past it and -1 lies
  // below the start.
  for (int saved : {10, 57, -1}) {
    SCOPED_TRACE(saved);
    Play play(saved);
    EXPECT_EQ(play.store().get_int("Levels"), 0);
    EXPECT_EQ(play.log_count("is outside the 10 levels of this scene; playing level 1"), 1u);
    EXPECT_EQ(play.program().log().error_count(), 1u);
    EXPECT_TRUE(play.active("Levels/Level1"));
    EXPECT_EQ(play.store().get_int("maindoorunlock"), 0);  // the level state follows
  }
}

// [SECTION] outcomes

TEST(Outcome, CompletingAddsTheCoinsAndWritesUnlockEvenWhenLower) {
  Play play(2);
  play.store().set_int("Coins", 40);
  play.store().set_int("Unlock", 8);
  play.manager().Complete();
  // 40 saved coins plus 250 for the level.
  EXPECT_EQ(play.store().get_int("Coins"), 290);
  // Unlock is written as the level index plus one, whatever was there: index 2 gives 3, replacing
  // the 8.
  EXPECT_EQ(play.store().get_int("Unlock"), 3);
  EXPECT_TRUE(play.active("Canvas/CompletePanel"));
  EXPECT_FALSE(play.controller().enabled());
  EXPECT_EQ(Play::played("complete", "Sounds/Complete"), 1u);
  EXPECT_EQ(interstitials(play), 0u);
}

TEST(Outcome, ALevelEndsOnceWonOrLost) {
  Play won(1);
  won.manager().Complete();
  won.manager().Fail();
  won.manager().Complete();
  EXPECT_FALSE(won.active("Canvas/FailPanel"));
  // 250 and not 500: the second Complete pays nothing. The Fail between them did nothing either,
  // as it would have asked for an interstitial.
  EXPECT_EQ(won.store().get_int("Coins"), 250);
  EXPECT_EQ(interstitials(won), 0u);

  Play lost(1);
  // Hidden first, so that the visible cursor checked below can only come from Fail.
  lost.program().device().set_cursor_visible(false);
  lost.manager().Fail();
  lost.manager().Complete();
  lost.manager().Fail();
  EXPECT_TRUE(lost.active("Canvas/FailPanel"));
  EXPECT_FALSE(lost.active("Canvas/CompletePanel"));
  EXPECT_TRUE(lost.program().device().cursor_visible());
  EXPECT_FALSE(lost.controller().enabled());
  EXPECT_EQ(lost.store().get_int("Coins"), 0);
  EXPECT_EQ(interstitials(lost), 1u);
}

TEST(Outcome, TheExplanationBoxGoesASecondLaterAndWaitsOutAPause) {
  Play play(1);
  play.manager().ExplanationObject();
  // The one-second delay runs on scaled time. At scale 0 three seconds of frames add nothing to
  // it, so the box is still up; the 1.05 s after that complete the delay.
  play.world().time().scale = 0.0f;
  play.seconds(3);
  EXPECT_TRUE(play.active("Canvas/Exclamation"));
  play.world().time().scale = 1.0f;
  play.seconds(1.05);
  EXPECT_FALSE(play.active("Canvas/Exclamation"));
}

// [SECTION] in-game buttons

TEST(InGameButtons, OnlyExactNamesAct) {
  // Near misses of real names: wrong case, a space before or after, an extra character, an unknown
  // word and the empty string. Each gets its own Play, so one name cannot affect the next.
  for (const char* name : {"pause", "Pause ", " Pause", "PAUSE", "Horn", "", "Ok!"}) {
    Play play(1);
    // Taken before the press and compared after it, so the check is about this press alone.
    const std::size_t clicks = Play::played("click");
    buttons(play).OnClickFunction(name);
    EXPECT_FALSE(play.active("Canvas/PausePanel")) << name;
    EXPECT_FLOAT_EQ(play.world().time().scale, 1.0f) << name;
    EXPECT_EQ(Play::played("click"), clicks) << name;
  }
}

TEST(InGameButtons, PauseAndResumeStopTimeAndTheController) {
  Play play(1);
  buttons(play).OnClickFunction("Pause");
  EXPECT_TRUE(play.active("Canvas/PausePanel"));
  EXPECT_FALSE(play.controller().enabled());
  EXPECT_FLOAT_EQ(play.world().time().scale, 0.0f);
  EXPECT_EQ(interstitials(play), 1u);
  buttons(play).OnClickFunction("Resume");
  EXPECT_FALSE(play.active("Canvas/PausePanel"));
  EXPECT_TRUE(play.controller().enabled());
  EXPECT_FLOAT_EQ(play.world().time().scale, 1.0f);
  // One click for Pause and one for Resume.
  EXPECT_EQ(Play::played("click"), 2u);

  // A finished level stays finished behind its panel.
  play.manager().Fail();
  // The same Pause and Resume gave the controller back earlier in this test; after Fail they must
  // not, and neither may Ok.
  buttons(play).OnClickFunction("Pause");
  buttons(play).OnClickFunction("Resume");
  buttons(play).OnClickFunction("Ok");
  EXPECT_FALSE(play.controller().enabled());
}

TEST(InGameButtons, NextAdvancesUntilTheLastBuiltLevelThenGoesHome) {
  // The level played, the index stored after Next, the scene expected and the number of
  // interstitials.
  struct Case {
    int level;
    int stored;
    const char* scene;
    std::size_t ads;
  };
  // Index 3 moves on to 4, and 8 to 9, the last level. From 9 there is no next level, so the index
  // stays 9, the main menu loads and no interstitial is asked for. Complete asks for none itself,
  // so the count belongs to Next.
  for (const Case& k : {Case{3, 4, "Gameplay", 1}, Case{8, 9, "Gameplay", 1}, Case{9, 9, "MainMenu", 0}}) {
    Play play(k.level);
    play.manager().Complete();
    buttons(play).OnClickFunction("Next");
    EXPECT_EQ(play.store().get_int("Levels"), k.stored);
    EXPECT_EQ(interstitials(play), k.ads);
    EXPECT_EQ(Play::played("click"), 0u);
    // Waits out the scene change before the active scene's name is read.
    play.seconds(5.5);
    play.frame(5);
    // Only "MainMenu" is compared as written; the "Gameplay" of the other cases stands for the
    // scene whose active name is spelled "GamePlay".
    EXPECT_EQ(play.program().scenes().active_name(), k.scene == std::string("MainMenu") ? "MainMenu" : "GamePlay");
  }
}

TEST(InGameButtons, PauseThenRestartReloadsAtOnceAndRunsAtFullSpeed) {
  Play play(4);
  buttons(play).OnClickFunction("Pause");
  buttons(play).OnClickFunction("Restart");
  play.frame();
  // Pause had set the scale to 0. If Restart left it there, the reloaded opening would stand
  // still.
  EXPECT_FLOAT_EQ(play.world().time().scale, 1.0f);
  EXPECT_TRUE(play.active("OpeningCutScenes/Opening5"));
  EXPECT_FALSE(play.active("Canvas/PausePanel"));
  // One from Pause and one from Restart.
  EXPECT_EQ(interstitials(play), 2u);
}

TEST(InGameButtons, DownThenUpLeavesTheBoxUp) {
  Play play(1);
  buttons(play).Down();
  buttons(play).Up();
  // The fixture uses Canvas/Skip and Canvas/InGame/Pause as the two arrow objects, so which of
  // them is active tells which arrow the last press left showing.
  EXPECT_TRUE(play.active("Canvas/Skip"));           // DownArrow
  EXPECT_FALSE(play.active("Canvas/InGame/Pause"));  // UpArrow
  play.frame();
  EXPECT_EQ(play.animator("Box").current_state(), "BoxUp");
}

// [SECTION] time bar

TEST(TimeBar, CountsOnlyDuringPlayHalvesAtHalfTimeAndFreezesWhilePaused) {
  Play play(0, false);
  play.seconds(10);
  EXPECT_FLOAT_EQ(fill(play), 1.0f);
  play.manager().SkipCutScene();
  play.seconds(30);
  // Level 1 has 60 s, so 30 s of play leave half the bar. The 10 s of the opening were not
  // counted, or only a third would be left.
  EXPECT_NEAR(fill(play), 0.5f, 0.01f);
  buttons(play).OnClickFunction("Pause");
  play.seconds(20);
  EXPECT_NEAR(fill(play), 0.5f, 0.01f);
  buttons(play).OnClickFunction("Resume");
  // 30 + 29.9 = 59.9 s of play, still inside the limit; the next 0.3 s pass 60. The 20 s paused do
  // not count.
  play.seconds(29.9);
  EXPECT_FALSE(play.active("Canvas/FailPanel"));
  play.seconds(0.3);
  EXPECT_TRUE(play.active("Canvas/FailPanel"));
  EXPECT_FALSE(play.controller().enabled());
  play.seconds(5);
  EXPECT_EQ(interstitials(play), 2u);  // the pause's and the fail's
  // A refused Fail logs a line ending in "ignored". None after five more seconds shows that the
  // run-out bar calls Fail once, not on every frame.
  EXPECT_EQ(play.log_count("ignored"), 0u);
}

TEST(TimeBar, StopsWhenTheLevelIsWon) {
  Play play(0);
  play.seconds(20);
  play.manager().Complete();
  const float left = fill(play);
  // 20 s are already used, so another 60 would pass the limit if the bar still ran.
  play.seconds(60);
  EXPECT_FLOAT_EQ(fill(play), left);
  EXPECT_FALSE(play.active("Canvas/FailPanel"));
  EXPECT_EQ(interstitials(play), 0u);
}

TEST(TimeBar, StopsOnceThePlayerHasHiddenAndOnlyTheFinalesCompleteFollows) {
  Play play(0);
  play.seconds(20);
  play.manager().PlayerHidden();
  const float left = fill(play);
  // Ten times the whole limit: hiding stops the clock for good, it does not just delay it.
  play.seconds(600);
  EXPECT_FLOAT_EQ(fill(play), left);
  // After PlayerHidden the level still accepts Complete but turns Fail away with a log line, so a
  // late catch cannot undo the hide.
  play.manager().Fail();  // a caught sequence started just before the hide
  EXPECT_FALSE(play.active("Canvas/FailPanel"));
  EXPECT_EQ(interstitials(play), 0u);
  play.manager().Complete();
  EXPECT_TRUE(play.active("Canvas/CompletePanel"));
  EXPECT_EQ(play.store().get_int("Coins"), 250);
  EXPECT_EQ(play.log_count("the level is already hidden; Fail ignored"), 1u);
}

TEST(TimeBar, ALimitThatIsNotPositiveOrMissingIsReportedAndMeansNoLimit) {
  struct Case {
    std::vector<int> limits;
    const char* report;  // the designer-data check's line
  };
  for (const Case& k : {Case{{0, 90}, "entry 0 is 0; level 1 plays without a time limit"},
                        Case{{-5, 90}, "entry 0 is -5; level 1 plays without a time limit"},
                        Case{{}, "0 entries where 10 are needed"}}) {
    level_test::LevelWorld test_world;
    eng::Program& p = test_world.program;
    eng::SceneObject& o = p.world().create_object("Bar");
    // Kept inactive until the limits are set and checked, so that the bar's first frames already
    // run with them.
    o.set_active(false);
    auto& bar = p.world().add_component<game::TimeBar>(o);
    bar.timeToCompleteLevels = k.limits;
    eng::check_designer_data(o, "Test", p.log());
    EXPECT_EQ(p.log().count_containing(k.report), 1u) << k.report;
    o.set_active(true);
    // Nothing in this bare world plays an opening, so the test sets the flag itself; without it
    // the bar would not be counting and the check would say nothing about limits.
    game::CutSceneHandler::CheckCutScene() = true;
    for (int i = 0; i < 120; ++i) p.frame(1.0 / 60);
    EXPECT_FALSE(bar.has_limit());
    EXPECT_EQ(p.log().count_containing("Missing reference"), 0u);  // no fail without a level manager
  }
}

// [SECTION] dialogue bar

TEST(DialogueBar, TypesOneUnitPerPauseAndANewMessageReplacesTheOld) {
  Play play(1);
  game::Dialough& bar = *play.at("Canvas/DialogueBar").get_component<game::Dialough>();
  bar.ShowDlgBar("Hello");
  EXPECT_EQ(bar_text(play), "H");  // the first letter shows during the call
  // The call itself shows "H" and each frame adds one letter, so two frames give "Hel".
  play.frame(2);
  EXPECT_EQ(bar_text(play), "Hel");
  // Sent while "lo" is still to come. The old typing must stop, or its letters would mix into
  // "Run"; ten frames are far more than the two needed, so strays would show.
  bar.ShowDlgBar("Run");
  EXPECT_EQ(bar_text(play), "R");
  play.frame(10);
  EXPECT_EQ(bar_text(play), "Run");
  bar.ShowDlgBar("");
  EXPECT_EQ(bar_text(play), "");
  EXPECT_TRUE(play.at("Canvas/DialogueBar/Text").get_component<eng::Text>()->enabled());
}

TEST(DialogueBar, StaysEmptyDuringTheOpeningCutSceneAndHonoursItsPause) {
  Play play(1, false);
  game::Dialough& bar = *play.at("Canvas/DialogueBar").get_component<game::Dialough>();
  bar.ShowDlgBar("Too early");
  play.frame(20);
  EXPECT_EQ(bar_text(play), "");
  // Only the flag is set and the opening is not skipped, which shows that the bar goes by this
  // flag.
  game::CutSceneHandler::CheckCutScene() = true;
  bar.TimePause = 0.5f;
  bar.ShowDlgBar("abc");
  // 0.45 s is 27 frames, short of the 30 that a 0.5 s pause takes, so only the letter shown by the
  // call is there.
  play.seconds(0.45);
  EXPECT_EQ(bar_text(play), "a");
  play.world().time().scale = 0.0f;
  play.seconds(2);
  EXPECT_EQ(bar_text(play), "a");
  play.world().time().scale = 1.0f;
  // With the 0.45 s from before the stop this makes 1.55 s: "b" is due at 0.5 s and "c" at 1.0 s.
  play.seconds(1.1);
  EXPECT_EQ(bar_text(play), "abc");
}

TEST(DialogueBar, CountsSixteenBitUnitsSoAPairShowsHalfFirst) {
  Play play(1);
  game::Dialough& bar = *play.at("Canvas/DialogueBar").get_component<game::Dialough>();
  bar.ShowDlgBar("a\xF0\x9F\x98\x80" "\xC3\xA9");  // a, U+1F600 (two units), U+00E9
  // One unit for "a", two for the pair and one for the accented letter, although the string holds
  // 7 bytes.
  EXPECT_EQ(bar.CharText.size(), 4u);
  play.frame();
  EXPECT_EQ(bar_text(play), "a\xEF\xBF\xBD");  // the first half alone: a placeholder
  play.frame();
  EXPECT_EQ(bar_text(play), "a\xF0\x9F\x98\x80");
  play.frame();
  EXPECT_EQ(bar_text(play), "a\xF0\x9F\x98\x80\xC3\xA9");
}

// [SECTION] guide arrow

TEST(GuideArrow, TurnsToTheTargetAndLogsTheTruncatedDistanceOnce) {
  Play play(0);  // level 1 carries a "Dir" target
  game::ArrowController& arrow = *play.at("Arrow").get_component<game::ArrowController>();
  EXPECT_EQ(game::ArrowController::instance().get(), &arrow);
  eng::SceneObject& dir = play.at("Levels/Level1/Key/Dir");
  const glm::vec3 to = glm::normalize(dir.transform().position() - play.at("Arrow").transform().position());
  // Both vectors have length 1, so the dot product is the cosine of the angle between them; 0.999
  // allows about 2.5 degrees.
  EXPECT_GT(glm::dot(play.at("Arrow").transform().forward(), to), 0.999f);
  EXPECT_EQ(play.program().device().sleep_timeout(), eng::SleepTimeout::never_sleep());
  // Its first frame ran before play began, with no target yet.
  EXPECT_EQ(play.log_count("Current Distance: 0"), 1u);
  EXPECT_EQ(play.log_count("Total Distance: 0"), 1u);
  EXPECT_TRUE(arrow.distancecheck);
}

TEST(GuideArrow, ATargetTwelvePointNineAwayLogsTwelve) {
  level_test::LevelWorld test_world;
  eng::Program& p = test_world.program;
  eng::SceneObject& player = p.world().create_object("P");
  player.set_tag("Player");
  eng::SceneObject& dir = p.world().create_object("D");
  dir.set_tag("Dir");
  // 12.9 would round to 13, so a logged 12 shows that the fraction is cut off. The target exists
  // before the arrow's first frame, so the single log line carries a real distance and not 0.
  dir.transform().set_position({0, 0, 12.9f});
  eng::SceneObject& a = p.world().create_object("A");
  p.world().add_component<game::ArrowController>(a);
  p.frame(1.0 / 60);
  EXPECT_EQ(p.log().count_containing("Current Distance: 12"), 1u);
  EXPECT_EQ(p.log().count_containing("Total Distance: 12"), 1u);
}

}  // namespace

namespace {

// [SECTION] designer-data checks

TEST(DesignerData, ThePlaySceneFixtureIsCleanAndEachFaultIsOneLine) {
  Play play(1);
  // Clears the captured log before each check, so the counts that follow belong to the latest
  // report only.
  auto report = [&](eng::SceneObject& o) {
    play.program().log().clear_capture();
    return eng::check_designer_data(o, "GamePlay", play.program().log());
  };
  // The untouched scene must report nothing, so that each line counted later comes from a change
  // made here.
  for (const char* root : {"GameManager", "Player", "Canvas"}) EXPECT_EQ(report(play.at(root)), 0u) << root;

  game::Level_Manager& lm = play.manager();
  // Three separate changes give three lines: one list too short, one too long and one reference
  // unset.
  lm.Levels.pop_back();
  lm.DialoughText.push_back("eleventh");
  lm.CompleteSound.reset();
  EXPECT_EQ(report(play.at("GameManager")), 3u);
  EXPECT_EQ(play.log_count("field \"Levels\": 9 entries where 10 are needed"), 1u);
  EXPECT_EQ(play.log_count("field \"DialoughText\": 11 entries where 10 are needed"), 1u);
  EXPECT_EQ(play.log_count("field \"CompleteSound\": not set"), 1u);

  game::CrosshairReticle& c = play.controller();
  // Again three changes, three lines: nine inventory images, no pickup button and an emptied
  // texture.
  c.InventoryImage.resize(9);
  c.PickupButton.reset();
  c.m_useTexture = {};
  EXPECT_EQ(report(play.at("Player")), 3u);
  EXPECT_EQ(play.log_count("field \"PickupButton\": not set"), 1u);
}

TEST(DesignerData, TheBoxNeedsBothItsStatesAndPlaysOnlyThose) {
  Play play(1);
  game::Game_Play& b = buttons(play);
  auto report = [&] {
    play.program().log().clear_capture();
    return eng::check_object_data(play.at("GameManager"), "GamePlay", play.program().log());
  };
  EXPECT_EQ(report(), 0u);
  b.BoxUpDown = &play.at("Canvas");  // no Animator
  // Two lines for one wrong object, because BoxUp and BoxDown are looked up separately.
  EXPECT_EQ(report(), 2u);
  EXPECT_EQ(play.log_count("field \"BoxUpDown\": \"Canvas\" has no Animator state \"BoxUp\""), 1u);
  EXPECT_EQ(play.log_count("field \"BoxUpDown\": \"Canvas\" has no Animator state \"BoxDown\""), 1u);
  // Without its Animator a press ends there, as for a missing reference.
  EXPECT_THROW(b.Down(), eng::MissingReference);
}

}  // namespace
