// Every data file of a kind has a size limit, checked before the file is read: a file past it is one
// line naming the file and the limit, and nothing of it is parsed.
#include <gtest/gtest.h>

#include <string>

#include "SceneTestSupport.h"
#include "platform/files/FileSource.h"
#include "platform/files/FolderFiles.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TagVocabulary.h"
#include "support/TestWorld.h"

namespace {

// Valid JSON padded with spaces past the limit: only the size check can refuse it.
std::string padded(const std::string& json, std::size_t limit) { return json + std::string(limit + 1 - json.size(), ' '); }

TEST(DataFileLimits, AFilePastItsKindsLimitIsRefusedBeforeReadingNamingTheFile) {
  struct Case {
    const char* what;
    const char* file;      // under the root
    std::string text;
    const char* expected;  // a fragment of the one line
  };
  const Case cases[] = {
      {"a scene", "scenes/Big.json", padded(R"({"name": "Big", "objects": []})", eng::kMaxSceneFileBytes),
       "scenes/Big.json: larger than a scene may be (16777217 bytes, at most 16777216)"},
      {"a build list", "scenes/build.json", padded(R"({"scenes": ["Big"]})", eng::kMaxListFileBytes),
       "scenes/build.json: larger than a build list may be (4194305 bytes, at most 4194304)"},
      {"a tag list", "scenes/tags.json", padded(R"({"groups": [{"tags": ["A"]}]})", eng::kMaxListFileBytes),
       "scenes/tags.json: larger than a tag list may be (4194305 bytes, at most 4194304)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto root = scene_test::scratch("limits");
    scene_test::write(root / "scenes/build.json", R"({"scenes": ["Big"]})");
    scene_test::write(root / "scenes/Big.json", R"({"name": "Big", "objects": []})");
    scene_test::write(root / c.file, c.text);
    if (std::string(c.file) == "scenes/tags.json") {
      std::vector<std::string> problems;
      const auto tags = eng::TagVocabulary::read(eng::FolderFiles(root), c.file, problems);
      EXPECT_FALSE(tags.present());
      ASSERT_EQ(problems.size(), 1u);
      EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
      continue;
    }
    scene_test::SceneWorld p_world(root);
    eng::Program& p = p_world.program;
    if (!p.scenes().build_list().empty()) {
      EXPECT_FALSE(p.scenes().load_now("Big"));
    }
    EXPECT_EQ(p.log().count_containing(c.expected), 1u) << scene_test::all_lines(p.log()).substr(0, 600);
  }
}

}  // namespace
