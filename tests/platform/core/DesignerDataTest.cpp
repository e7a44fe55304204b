// Checked scene data: the tag list's file problems, and a designer-data check that trips over a
// missing reference. The game's behaviours' own checks and its tag list are tests/game's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "platform/anim/PathFollower.h"
#include "platform/core/DataReport.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TagVocabulary.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/files/FolderFiles.h"
#include "support/TestWorld.h"

namespace {

// Feeds faulty data to check_designer_data and TagVocabulary::read and compares the lines they
// give back. The first test builds a small world in code, checks it from its root and reads the
// warnings back out of the captured log. The second writes a series of tag lists over one scratch
// file and reads each with a new problems vector, so lines from one case can't count towards the
// next.
std::vector<std::string> lines_of(const eng::Log& log, eng::LogLevel level) {
  std::vector<std::string> out;
  for (const auto& e : log.captured())
    if (e.level == level) out.push_back(e.text);
  return out;
}

// A check that dereferences an empty reference.
class Trips : public eng::Behaviour {
 public:
  eng::Ref<eng::SceneObject> target;
  void on_check(eng::DataReport&) const override { (void)target->name(); }
};

TEST(DataReport, ACheckThatTripsOverAMissingReferenceIsOneLineAndTheRestAreStillChecked) {
  // The registrar goes into the options before the world is built from them; adding a Trips below
  // relies on it.
  eng::ProgramOptions o = scene_test::options_for(scene_test::fixture("checks"));
  o.registrars.emplace_back([](eng::Registry& r) { r.add(eng::TypeBuilder<Trips>("Trips").build()); });
  scene_test::SceneWorld p_world(o);
  eng::Program& p = p_world.program;
  eng::SceneObject& root = p.world().create_object("Root");
  p.world().add_component<Trips>(root);
  // Walker is a child of Root, so its two problems show that the check goes down the hierarchy and
  // carries on after Root's Trips has stopped.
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
  // In the first case the second "A", the empty string and the 3 give one line each, and group 2,
  // which has no tags, gives the fourth. "A" still counts, so a list is in force.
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
    // With no list in force knows() accepts a tag it has never seen, so "B" is known exactly when
    // checks is false.
    EXPECT_EQ(v.knows("B"), !c.checks) << c.text;
    if (c.checks) {
      EXPECT_TRUE(v.knows("A"));
    }
  }
  // A missing file is not a problem: no list is in force, as after a bad file, but no line is
  // added.
  std::vector<std::string> none;
  EXPECT_FALSE(eng::TagVocabulary::read(eng::FolderFiles(root), "scenes/absent.json", none).present());
  EXPECT_TRUE(none.empty());
}

}  // namespace
