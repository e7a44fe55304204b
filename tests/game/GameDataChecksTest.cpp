// The game's checked scene data: its behaviours report their designer data once at load and
// change nothing, unknown tags are named with the nearest listed one, and the game's own tag list
// holds every tag it dispatches on, with every scene of the build loading cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/GameBehaviours.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneTestSupport.h"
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
