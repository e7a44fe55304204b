// The end cut scenes of levels 2-10: every chain's steps at their seconds, what each leaves on
// screen, the closing shot's pose, and the faults a broken scene can bring.
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "cutscenes/CutSceneTestSupport.h"
#include "platform/anim/Animator.h"
#include "platform/core/DataReport.h"
#include "platform/store/Store.h"
#include "platform/core/Transform.h"

namespace cutscene_test {
namespace {

// The position is in world space and the yaw in degrees.
struct Shot {
  glm::vec3 position;
  float yaw;
};

// One row per member of the chain family. The member's name serves both as the behaviour's name
// and as the prefix of its root object, as in "CutScene5Root".
struct ChainCase {
  const char* member;
  // The tag whose entry starts the chain. Entries with other tags must not start it.
  const char* tag;
  // Seconds are counted from the entry and not from the step before: TeacherCry at 3 and
  // EndFadeImage at 4.5 means a gap of 1.5 s.
  std::vector<std::pair<const char*, double>> steps;  // after the entry, in order
  double complete_at;                                 // < 0: never
  const char* shot_field;                             // the closing shot's object, or null
  // Read only when shot_field is not null, so a row without a closing shot leaves it empty.
  Shot shot;
  // What the chain leaves: objects on (true) or off, and figures' last states.
  std::vector<std::pair<const char*, bool>> active;
  // The state each figure is in when the polling stops, not each state it passes through.
  std::vector<std::pair<const char*, const char*>> states;
};

const std::vector<ChainCase>& chains() {
  static const std::vector<ChainCase> c = {
      {"PizzaEat", "DropChiliBottle",
       {{"PizzaSliceEnd", 3}, {"FadeImageOn", 6}, {"EndCutSceneBoy", 9}, {"EndFadeImage", 12}, {"CompleteLevel", 17}},
       17, "EndCutScene", {{4.05f, 3.66f, -5.58f}, 90},
       {{"PizzaSlice", false}, {"EarSmokePartical", true}, {"VoimatingPartical", false}, {"Camera", false}},
       {{"Grimwold", "ReactionOnPizza"}}},
      {"CutScene2", "Player", {{"EatTeacher", 2}}, -1, nullptr, {},
       {{"WalkGrimwold", false}, {"Camera", false}, {"Camera2", true}, {"SitGrimwold", true}},
       {{"SitGrimwold", "SitOnSofaBanta"}}},
      {"CutScene3", "Player",
       {{"TvOnTeacher", 2}, {"CurrentShookTeacher", 3.5}, {"End", 6.5}, {"FadeImageOn", 8.5}, {"EndFadeImage", 10.5},
        {"CompleteLevel", 17.5}},
       17.5, "EndCutScene", {{-7.104f, 0.061f, -8.741f}, 90},
       {{"WalkGrimwold", false}, {"Camera", false}, {"Camera2", false}, {"SitGrimwold", true}, {"ShookEffect", true}},
       {{"SitGrimwold", "OilSlip"}}},
      {"CutScene4", "CageAttack", {{"CageAttackOnTeacher", 5}, {"EndFadeImage", 6.5}, {"CompleteLevel", 13.5}}, 13.5,
       "EndCutScene", {{-5.7f, 0.073f, 7.6f}, -90},
       // The attack alone never switches a camera on: "CageCamera" does that.
       {{"DropMouseCage", false}, {"LegMouseCage", true}, {"Camera", true}, {"Camera2", false}},
       {{"WalkGrimwold", "Crying"}}},
      {"CutScene5", "Player", {{"TeacherCry", 3}, {"EndFadeImage", 4.5}, {"CompleteLevel", 11.5}}, 11.5, "EndCutScene",
       {{6.47f, 0.073f, -5.42f}, -224.876f}, {{"Camera", false}, {"Camera2", false}}, {{"WalkGrimwold", "Crying"}}},
      {"CutScene6", "Player",
       {{"TeacherCry", 1.5}, {"EndFadeImage", 3}, {"BombEffect", 5}, {"EndCut", 9}, {"FadeOff", 10}, {"CompleteLevel", 15}},
       15, "EndCutScene", {{-9.24f, 0.073f, 2.97f}, -203.997f},
       {{"WalkGrimwold", false}, {"IdleGrimwold", true}, {"Fire", true}, {"TeacheridleFire", true}, {"Camera", false},
        {"Camera2", false}},
       {{"IdleGrimwold", "GasEffectAnim"}}},
      {"CutScene7", "OilAttack", {{"OilAttackOnTeacher", 5}, {"EndFadeImage", 6.5}, {"CompleteLevel", 13.5}}, 13.5,
       "EndCutScene", {{-9.75f, -0.731f, 15.51f}, 0}, {{"Camera", true}, {"Camera2", false}}, {{"WalkGrimwold", "Crying"}}},
      {"CutScene8", "Player", {{"TeacherCry", 3}, {"EndFadeImage", 4.5}, {"CompleteLevel", 11.5}}, 11.5, "EndCutScene",
       {{-4.2f, 3.662f, -14.23f}, 0}, {{"Camera", false}, {"Camera2", false}}, {{"WalkGrimwold", "Crying"}}},
      {"CutScene9", "AI", {{"BathTubTeacher", 2}, {"TeacherCry", 12}, {"EndFadeImage", 13.5}, {"CompleteLevel", 20.5}},
       20.5, "EndCutScene", {{-13.002f, 0.057f, -14.476f}, 0},
       {{"WalkGrimwold", false}, {"SitGrimwold", true}, {"Camera", false}, {"Camera2", false}},
       {{"SitGrimwold", "TakeBathInJelloLevel"}}},
      {"CutScene10", "Player", {{"LadderTeacher", 2}, {"TeacherCry", 6}, {"EndFadeImage", 7.5}, {"CompleteLevel", 14.5}},
       14.5, "EndCutScene", {{1.954973f, 0.05700004f, 10.89002f}, 37.536f},
       {{"WalkGrimwold", false}, {"SitGrimwold", true}, {"Camera", false}, {"Camera2", false}},
       {{"SitGrimwold", "Crying"}}},
  };
  return c;
}

// Joins the shared finale scene with one table row, so each member runs as its own test in a fresh
// fixture.
class ChainTable : public FinaleFixture, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ChainTable, StepsFireAtTheirSecondsAndLeaveTheClosingShot) {
  const ChainCase& c = GetParam();
  game::CutSceneChain& m = member(c.member);
  const std::string base = std::string(c.member) + "Root/Finale/";
  // Taken before the entry, so the times measured below can be compared directly with the seconds
  // in the table.
  const double t0 = now();
  enter(m, c.tag);
  ASSERT_TRUE(m.chain_started());
  EXPECT_EQ(m.last_step(), "entry");

  // Poll the step that ran last, frame by frame, for long enough to see the chain out.
  std::map<std::string, double> seen;
  // A negative value means that the panel has not been seen. The loop and the checks after it rely
  // on that.
  double panel = -1.0;
  // 25 s of frames is more than the longest chain, which completes at 20.5 s. The loop stops as
  // soon as the panel shows, except for a member that never completes: it runs the full time, to
  // prove that no panel comes.
  for (int i = 0; i < 25 * 60 && panel < 0.0; ++i) {
    frames(1);
    // emplace keeps the first time for a step and ignores later frames with the same name. This
    // works because no row names a step twice and the steps lie well over a frame apart, so none
    // is passed over between two polls.
    seen.emplace(m.last_step(), now() - t0);
    if (complete_panel().active_self()) panel = now() - t0;
  }
  for (const auto& [step, at] : c.steps) {
    // Must come before the lookup below, since operator[] on a missing step would insert 0 and
    // report a wrong time instead of a missing step.
    ASSERT_TRUE(seen.count(step)) << c.member << " never ran " << step;
    // One frame of slack, because a step can be noticed no finer than frame by frame.
    EXPECT_NEAR(seen[step], at, kStep + 1e-6) << c.member << " " << step;
  }
  EXPECT_EQ(errors(), 0u) << errors_text();

  // CutScene2 is the row with a negative time. Its chain ends after EatTeacher without completing
  // the level.
  if (c.complete_at < 0) {
    EXPECT_LT(panel, 0.0) << "this member never completes the level";
  } else {
    EXPECT_NEAR(panel, c.complete_at, kStep + 1e-6) << "the level-complete panel shows at the chain's last step";
    EXPECT_EQ(program_.store().get_int("Coins"), 250);
  }
  EXPECT_FALSE(fade().active_self()) << "the fade must be off once the finale is over";

  // Here at() is the fixture's lookup by path again. Inside the loop over the steps the same name
  // is the step's time.
  for (const auto& [name, on] : c.active) EXPECT_EQ(at(base + name).active_self(), on) << c.member << " " << name;
  for (const auto& [name, state] : c.states)
    EXPECT_EQ(at(base + name).get_component<eng::Animator>()->current_state(), state) << c.member << " " << name;

  if (c.shot_field != nullptr) {
    eng::SceneObject& shot = at(base + c.shot_field);
    EXPECT_TRUE(shot.active_self());
    const glm::vec3 p = shot.transform().position();
    EXPECT_NEAR(glm::distance(p, c.shot.position), 0.0f, 1e-4f);
    // Yaw only: forward lies flat at the angle (yaws outside 0..360 turn the same way), up stays up.
    const float yaw = glm::radians(c.shot.yaw);
    // Worked for CutScene5, a yaw of -224.876 gives a forward of about (0.706, 0, -0.709), the
    // same as 135.124 would. Comparing directions avoids comparing angles that differ by a full
    // turn.
    const glm::vec3 f = shot.transform().forward();
    EXPECT_NEAR(f.x, std::sin(yaw), 1e-4f);
    EXPECT_NEAR(f.y, 0.0f, 1e-4f);
    EXPECT_NEAR(f.z, std::cos(yaw), 1e-4f);
    // A flat forward alone would still allow a roll about it, so up is checked as well.
    EXPECT_NEAR(shot.transform().up().y, 1.0f, 1e-4f);
  }
}

// The member names become the test names, so they have to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Members, ChainTable, ::testing::ValuesIn(chains()),
                         [](const auto& p) { return std::string(p.param.member); });

TEST_F(FinaleFixture, OtherTagsAndRepeatedEntriesScheduleNothingMore) {
  game::CutSceneChain& m = member("CutScene5");
  enter(m, "AI");
  enter(m, "player");  // tags are case-sensitive
  EXPECT_FALSE(m.chain_started());
  // Neither wrong tag may leave a delayed step behind, even one that would fire much later.
  EXPECT_EQ(world.pending_call_count(), 0u);

  enter(m, "Player");
  enter(m, "Player");
  // Long enough for the last step at 11.5 s. If the second entry had scheduled the chain again,
  // both steps would be logged twice.
  seconds(12);
  EXPECT_TRUE(complete_panel().active_self());
  EXPECT_EQ(program_.log().count_containing("CutScene5: TeacherCry"), 1u);
  EXPECT_EQ(program_.log().count_containing("CutScene5: CompleteLevel"), 1u);
  EXPECT_EQ(program_.log().count_containing("a second \"Player\" entry"), 1u);
}

TEST_F(FinaleFixture, PauseHoldsThePendingStep) {
  game::CutSceneChain& m = member("CutScene5");
  const double t0 = now();
  // Game time and real time are both noted, as the pause is what makes them differ.
  const double r0 = world.time().real_time;
  enter(m, "Player");
  seconds(2);
  world.time().scale = 0.0f;
  // The step due at 3 s has 1 s left when the scale drops to 0. If delays ran on real time, it
  // would fire during these 5 s.
  seconds(5);
  EXPECT_EQ(m.last_step(), "entry");
  world.time().scale = 1.0f;
  seconds(1);  // 1 s of the 3 s delay left
  EXPECT_EQ(m.last_step(), "TeacherCry");
  // The panel comes at 11.5 s of game time: 16.5 s after the entry, with the 5 s of pause.
  EXPECT_NEAR(panel_after(t0, 10), 11.5, kStep + 1e-6);
  EXPECT_NEAR(world.time().real_time - r0, 16.5, 2 * kStep) << "game time stood still while paused";
}

TEST_F(FinaleFixture, CageCameraOnlyCutsTheViewBeforeOrAfterTheAttack) {
  // The two members share the "CageCamera" entry but start on different attack tags.
  for (const char* type : {"CutScene4", "CutScene7"}) {
    game::CutSceneChain& m = member(type);
    const std::string base = std::string(type) + "Root/Finale/";
    // Counted anew for each member: on the second pass the steps of CutScene4 are already pending,
    // so comparing with 0 would fail.
    const std::size_t pending = world.pending_call_count();
    enter(m, "CageCamera");
    EXPECT_FALSE(m.chain_started());
    EXPECT_FALSE(at(base + "Camera").active_self());
    EXPECT_TRUE(at(base + "Camera2").active_self());
    EXPECT_EQ(world.pending_call_count(), pending);
    enter(m, type == std::string("CutScene4") ? "CageAttack" : "OilAttack");
    EXPECT_TRUE(m.chain_started());
    // The chain is running by now. The view entry must not start it over, and the single
    // CompleteLevel line for each member below shows that it did not.
    enter(m, "CageCamera");  // again, after: still only the cut
  }
  // Both chains run side by side and complete 13.5 s after their own attack, so 14 s covers both.
  seconds(14);
  EXPECT_EQ(program_.log().count_containing("CutScene4: CompleteLevel"), 1u);
  EXPECT_EQ(program_.log().count_containing("CutScene7: CompleteLevel"), 1u);
  EXPECT_EQ(errors(), 0u) << errors_text();
}

TEST_F(FinaleFixture, PizzaEntryTakesTheChiliSpotAway) {
  EXPECT_TRUE(at("DropChiliTrigger").active_self());
  enter(member("PizzaEat"), "DropChiliBottle");
  EXPECT_FALSE(at("DropChiliTrigger").active_self());
  // The slice shows from the entry on. The table above expects it to be off again once the chain
  // is over.
  EXPECT_TRUE(at("PizzaEatRoot/Finale/PizzaSlice").active_self());
}

TEST_F(FinaleFixture, MissingReferenceSkipsItsActionsWithOneLinePerStepAndStillCompletes) {
  game::CutSceneChain& m = member("CutScene3");
  // Camera2 is used by two steps, the sound by one.
  world.destroy(at("CutScene3Root/Finale/Camera2"));
  world.destroy(at("CutScene3Root/Finale/CurrentSound"));
  // Destruction takes effect at the end of a frame, so one has to pass before the references are
  // really gone when the chain starts.
  frames(1);
  const double t0 = now();
  enter(m, "Player");
  // The level still completes at its usual 17.5 s: a step with a missing reference skips that
  // action and neither delays nor drops the steps after it.
  EXPECT_NEAR(panel_after(t0, 18), 17.5, kStep + 1e-6);
  EXPECT_EQ(errors(), 3u) << errors_text();  // TvOnTeacher, CurrentShookTeacher, EndFadeImage
  EXPECT_EQ(program_.log().count_containing("step \"TvOnTeacher\": Camera2 is not set"), 1u) << errors_text();
  EXPECT_EQ(program_.log().count_containing("step \"CurrentShookTeacher\": CurrentSound is not set"), 1u) << errors_text();
  // EndFadeImage is one of the failing steps, and its remaining actions must still have run, or
  // the player would be left without the closing shot.
  EXPECT_FALSE(fade().active_self());
  EXPECT_TRUE(at("CutScene3Root/Finale/EndCutScene").active_self());
}

TEST_F(FinaleFixture, NoFadeImageOrLevelManagerIsOneLineEachAndTheChainGoesOn) {
  world.destroy(at("Hud"));
  world.destroy(at("LevelManager"));
  // Lets both destructions take effect before the entry.
  frames(1);
  game::CutSceneChain& m = member("CutScene8");
  enter(m, "Player");
  seconds(12);
  // Progress is read from the last step's name, because with the level manager gone the chain's
  // end cannot be judged by the level being completed.
  EXPECT_EQ(m.last_step(), "CompleteLevel");
  // Two steps of this chain use the fade image and each logs its own line. The level manager is
  // needed once.
  EXPECT_EQ(program_.log().count_containing("FadeImage is not set"), 2u) << errors_text();
  EXPECT_EQ(program_.log().count_containing("Level_Manager.instance is not there"), 1u) << errors_text();
}

}  // namespace
}  // namespace cutscene_test

namespace cutscene_test {
namespace {

TEST_F(FinaleFixture, LoadCheckNamesMissingReferencesStatesAndSounds) {
  // The fixture's data passes.
  for (const char* type : {"PizzaEat", "CutScene2", "CutScene3", "CutScene4", "CutScene5", "CutScene6", "CutScene7",
                           "CutScene8", "CutScene9", "CutScene10"}) {
    // The object name is arbitrary here, since a report with no lines never shows it.
    eng::DataReport r("Finales", "o", type);
    member(type).on_check(r);
    EXPECT_TRUE(r.empty()) << type << ": " << (r.empty() ? "" : r.lines().front());
  }
  // A figure short of a state it plays, a camera gone, a sound without its source.
  auto& sit = *at("CutScene3Root/Finale/SitGrimwold").get_component<eng::Animator>();
  // Takes one state from the figure without playing anything: the check has to find the gap from
  // the data alone, before any chain runs.
  std::erase_if(sit.states, [](const eng::AnimState& s) { return s.name == "OilSlip"; });
  world.destroy(at("CutScene3Root/Finale/Camera2"));
  world.destroy(at("CutScene3Root/Finale/CurrentSound"));
  // The destroyed camera and sound are gone only once this frame has ended.
  frames(1);
  eng::DataReport r("Finales", "CutScene3Root/Finale", "CutScene3");
  member("CutScene3").on_check(r);
  // ASSERT guards the indexing below. The lines are expected in a fixed order, the state first,
  // then the camera and then the sound, so a change in the order of the checks shows up here too.
  ASSERT_EQ(r.lines().size(), 3u);
  EXPECT_NE(r.lines()[0].find("no state \"OilSlip\""), std::string::npos) << r.lines()[0];
  EXPECT_NE(r.lines()[1].find("Camera2"), std::string::npos) << r.lines()[1];
  EXPECT_NE(r.lines()[2].find("CurrentSound"), std::string::npos) << r.lines()[2];
}

}  // namespace
}  // namespace cutscene_test
