// Checked scene data: the tag list, and the behaviours' designer-data checks at load. Both report
// and change nothing: the scene still loads with what the designers wrote.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "flow/unlock.h"
#include "game/GameBehaviours.h"
#include "platform/anim/PathFollower.h"
#include "platform/core/DataReport.h"
#include "platform/core/SceneLoader.h"
#include "platform/files/FolderFiles.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TagVocabulary.h"
#include "platform/core/World.h"
#include "platform/store/Store.h"
#include "support/TestWorld.h"

namespace {

eng::ProgramOptions game_options(const std::filesystem::path& root) {
  return testing_support::test_options(root.string(), {game::register_game_behaviours});
}

std::vector<std::string> lines_of(const eng::Log& log, eng::LogLevel level) {
  std::vector<std::string> out;
  for (const auto& e : log.captured())
    if (e.level == level) out.push_back(e.text);
  return out;
}

class ChecksScene : public ::testing::Test {
 protected:
  void SetUp() override {
    p.store().set_int("UnlockStatus", 3);
    ASSERT_TRUE(p.scenes().load_now("Checks")) << scene_test::all_lines(p.log());
  }
  eng::SceneObject& at(const std::string& path) {
    eng::SceneObject* o = p.world().find_path(path);
    if (o == nullptr) throw std::runtime_error("no object " + path);
    return *o;
  }
  scene_test::SceneWorld p_world{game_options(scene_test::fixture("checks"))};
  eng::Program& p = p_world.program;
};

TEST_F(ChecksScene, UnknownTagsAreErrorLinesWithTheNearestListedTagAndTheObjectsStillLoad) {
  const std::string file = "scenes/Checks.json: object \"House/";
  const std::vector<std::string> errors = lines_of(p.log(), eng::LogLevel::Error);
  const std::vector<std::string> expected = {
      file + "Misspelt\": unknown tag \"Kichten\"; did you mean \"Kichtan\"?",
      file + "WrongCase\": unknown tag \"Maindoorleft\"; did you mean \"maindoorleft\"?",
      file + "NoBlankNoCase\": unknown tag \"kichtan\"; did you mean \"Kichtan\"?",
      file + "Nothing\": unknown tag \"Sofa\" (the tags are listed in scenes/tags.json",
  };
  ASSERT_EQ(errors.size(), expected.size()) << scene_test::all_lines(p.log());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(errors[i].rfind(expected[i], 0), 0u) << errors[i] << "\n  expected to start with\n" << expected[i];
  EXPECT_EQ(errors[3].find("did you mean"), std::string::npos);

  // Listed tags pass, the blank one among them, and every object loaded with the tag as written.
  EXPECT_EQ(at("House/KitchenRay").tag(), " Kichtan");
  EXPECT_EQ(at("House/KitchenAction").tag(), "Kichtan");
  EXPECT_EQ(at("House/Misspelt").tag(), "Kichten");
  EXPECT_EQ(p.world().find_with_tag("Sofa"), &at("House/Nothing"));
}

TEST_F(ChecksScene, BehavioursReportTheirDataOnceAtLoadAsWarningsNamingSceneObjectTypeAndField) {
  const std::vector<std::string> expected = {
      "Scene \"Checks\": object \"Menu/Locks\", unlock, field \"Locks\": 9 entries where 10 are needed, one over "
      "each level button",
      "Scene \"Checks\": object \"Menu/Locks\", unlock, field \"Locks\": entry 8 is not set",
      // On an inactive object: checked all the same.
      "Scene \"Checks\": object \"Level3/Teacher\", PathFollower, field \"waypoints\": no waypoints; the figure "
      "never walks",
      "Scene \"Checks\": object \"Level3/Teacher\", PathFollower, field \"speed\": is 0 where more than 0 is "
      "needed, the figure would stand still",
      "Scene \"Checks\": object \"House/Player\", Camera, field \"farPlane\": is 1, not beyond nearPlane 2",
      "Scene \"Checks\": object \"Volume\", Slider, field \"value\": is 1.5, outside 0..1; it shows clamped",
      "Scene \"Checks\": object \"Stuck\", Slider, field \"rangeHigh\": is 1, not above rangeLow 1; the slider "
      "cannot move",
  };
  EXPECT_EQ(lines_of(p.log(), eng::LogLevel::Warning), expected);
  EXPECT_EQ(eng::Log::format({0.0, eng::LogLevel::Warning, "x"}).substr(8, 2), "W ");

  // Nothing changed at run time: the scene is live, the short table still hides the locks it has.
  p.frame(1.0 / 60);
  EXPECT_EQ(p.scenes().active_name(), "Checks");
  EXPECT_FALSE(at("Menu/Lock3").active_self());
  EXPECT_TRUE(at("Menu/Lock4").active_self());
  EXPECT_EQ(lines_of(p.log(), eng::LogLevel::Warning).size(), expected.size());  // once, at load
}

// A check that dereferences an empty reference.
class Trips : public eng::Behaviour {
 public:
  eng::Ref<eng::SceneObject> target;
  void on_check(eng::DataReport&) const override { (void)target->name(); }
};

TEST(DataReport, ACheckThatTripsOverAMissingReferenceIsOneLineAndTheRestAreStillChecked) {
  eng::ProgramOptions o = game_options(scene_test::fixture("checks"));
  o.registrars.emplace_back([](eng::Registry& r) { r.add(eng::TypeBuilder<Trips>("Trips").build()); });
  scene_test::SceneWorld p_world(o);
  eng::Program& p = p_world.program;
  eng::SceneObject& root = p.world().create_object("Root");
  p.world().add_component<Trips>(root);
  eng::PathFollower& f = p.world().add_component<eng::PathFollower>(p.world().create_object("Walker", &root));
  f.speed = -1.0f;
  EXPECT_EQ(eng::check_designer_data(root, "Code", p.log()), 3u);  // tripped; no waypoints; the speed
  const std::vector<std::string> w = lines_of(p.log(), eng::LogLevel::Warning);
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0].rfind("Scene \"Code\": object \"Root\", Trips: its check stopped (", 0), 0u) << w[0];
}

TEST(TagVocabulary, FileProblemsAreReportedAndTheReadableTagsStillCount) {
  const auto root = scene_test::scratch("tag-list");
  struct Case {
    const char* text;
    std::vector<std::string> problems;  // each line starts with this
    bool checks;                        // a list is in force
  };
  // Refused before the parse, like every other data file the game reads.
  const std::string deep = R"({"groups": )" + std::string(300, '[') + std::string(300, ']') + "}";
  const std::vector<Case> cases = {
      {R"({"groups": [{"tags": ["A", "A", "", 3]}, {"on": "x"}]})",
       {"scenes/tags.json: group 1: tag \"A\" is listed twice", "scenes/tags.json: group 1: a tag must be",
        "scenes/tags.json: group 1: a tag must be", "scenes/tags.json: group 2: expected {\"groups\""},
       true},
      {R"({"tags": ["A"]})", {"scenes/tags.json: expected {\"groups\""}, false},
      {R"({"groups": [)", {"scenes/tags.json: not valid JSON"}, false},
      {deep.c_str(), {"scenes/tags.json: lists and objects nest deeper than 200 levels (line 1)"}, false},
  };
  for (const Case& c : cases) {
    scene_test::write(root / "scenes" / "tags.json", c.text);
    std::vector<std::string> problems;
    const eng::TagVocabulary v = eng::TagVocabulary::read(eng::FolderFiles(root), "scenes/tags.json", problems);
    ASSERT_EQ(problems.size(), c.problems.size()) << c.text;
    for (std::size_t i = 0; i < problems.size(); ++i) EXPECT_EQ(problems[i].rfind(c.problems[i], 0), 0u) << problems[i];
    EXPECT_EQ(v.present(), c.checks) << c.text;
    EXPECT_EQ(v.knows("B"), !c.checks) << c.text;
    if (c.checks) {
      EXPECT_TRUE(v.knows("A"));
    }
  }
  std::vector<std::string> none;
  EXPECT_FALSE(eng::TagVocabulary::read(eng::FolderFiles(root), "scenes/absent.json", none).present());
  EXPECT_TRUE(none.empty());
}

// The game's own list: every tag the code and the designers dispatch on, and every scene of the
// build passes it and its behaviours' checks.
TEST(GameTags, TheListHoldsTheDispatchedTagsAndEveryBuiltSceneLoadsCleanly) {
  scene_test::SceneWorld p_world(game_options(PH_SOURCE_DIR));
  eng::Program& p = p_world.program;
  const eng::TagVocabulary& tags = p.scenes().loader().tags();
  ASSERT_TRUE(tags.present());
  EXPECT_TRUE(p.scenes().loader().tag_list_problems().empty());
  for (const char* t : {"Untagged", "MainCamera", "Player", "AI", "HideObject", "Dir", "key", " Kichtan", "Kichtan",
                        "door1", "door25", "maindoorleft", "MainDoorLeft", "MainDoor1", "PickShempo", "DropSaw",
                        "PRing", "GasButton", "cupboarddoor", "CageCamera", "throwmobile", "homeoutpoint"})
    EXPECT_TRUE(tags.knows(t)) << '"' << t << '"';
  EXPECT_FALSE(tags.knows("door26"));
  EXPECT_FALSE(tags.knows("kichtan"));

  for (const std::string& scene : p.scenes().build_list()) {
    const std::size_t errors = p.log().error_count();
    const std::size_t warnings = p.log().warning_count();
    EXPECT_TRUE(p.scenes().load_now(scene)) << scene;
    EXPECT_EQ(p.log().error_count(), errors) << scene << "\n" << scene_test::all_lines(p.log());
    EXPECT_EQ(p.log().warning_count(), warnings) << scene << "\n" << scene_test::all_lines(p.log());
  }
}

}  // namespace
