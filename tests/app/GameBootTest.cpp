// The one boot of a game run, seen from a front-end that records its calls: every front-end gets
// the same data folder, options and first scene, and lets go of its parts before the program goes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/DataFolder.h"
#include "app/GameBoot.h"
#include "platform/core/SceneManager.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

class RecordingFrontEnd final : public app::FrontEnd {
 public:
  std::vector<std::string> calls;
  std::string refuse;  // attach answers this
  bool headless_seen = true;

  [[nodiscard]] const char* name() const noexcept override { return "Recording"; }
  void configure(eng::ProgramOptions& options) override {
    calls.push_back("configure");
    options.headless = false;
  }
  std::string attach(eng::Program& program) override {
    headless_seen = program.options().headless;
    calls.push_back("attach");
    return refuse;
  }
  app::RunEnd run(eng::Program& program, std::optional<double>, const volatile std::sig_atomic_t*) override {
    calls.push_back("run " + program.scenes().active_name());
    program.frame(1.0 / 60.0);
    return {1, "done"};
  }
  void detach() override {
    // The program is still there: its store is flushed after this.
    calls.push_back(eng::Program::current_or_null() != nullptr ? "detach" : "detach without a program");
  }
};

fs::path temp_dir(const std::string& name) { return testing_support::scratch_dir("boot-" + name); }

app::AppOptions game_options(const fs::path& dir) {
  app::AppOptions o;
  o.root = PH_FIXTURES_DIR "/runner-game";
  o.data_dir = (dir / "data").string();
  o.log_file = (dir / "run.log").string();
  return o;
}

std::string text_of(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GameBoot, AFrontEndBringsOnlyItsPartsAndTheBootDoesTheRest) {
  const fs::path dir = temp_dir("parts");
  RecordingFrontEnd front;
  ASSERT_EQ(app::GameBoot::play(game_options(dir), front, nullptr, stderr), 0);
  const std::string first = front.calls.size() > 2 ? front.calls[2] : "";
  EXPECT_EQ(front.calls, (std::vector<std::string>{"configure", "attach", first, "detach"}));
  EXPECT_EQ(first.rfind("run ", 0), 0u);
  EXPECT_GT(first.size(), 4u) << "the first scene was started before the front-end's frames";
  EXPECT_FALSE(front.headless_seen);  // the program was made with what the front-end set
  EXPECT_TRUE(fs::exists(dir / "data" / app::DataFolder::kMarker));
  EXPECT_NE(text_of(dir / "run.log").find("Recording run ended after 1 frames: done"), std::string::npos);
}

TEST(GameBoot, EveryFrontEndGetsAFreshDataFolderWhenOneIsAsked) {
  const fs::path dir = temp_dir("fresh");
  fs::create_directories(dir / "data");
  std::ofstream(dir / "data" / app::DataFolder::kMarker) << "prankhouse saved data\n";
  std::ofstream(dir / "data" / "left-over") << "x";
  RecordingFrontEnd front;
  ::setenv("PH_FRESH_DATA_DIR", "1", 1);
  const int code = app::GameBoot::play(game_options(dir), front, nullptr, stderr);
  ::unsetenv("PH_FRESH_DATA_DIR");
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(fs::exists(dir / "data" / "left-over"));
  EXPECT_TRUE(fs::exists(dir / "data" / app::DataFolder::kMarker));
}

TEST(GameBoot, AFrontEndThatCannotAttachOrAGameWithoutScenesEndsCleanly) {
  const fs::path dir = temp_dir("refused");
  RecordingFrontEnd refusing;
  refusing.refuse = "no display here";
  EXPECT_EQ(app::GameBoot::play(game_options(dir), refusing, nullptr, stderr), 1);
  EXPECT_EQ(refusing.calls, (std::vector<std::string>{"configure", "attach", "detach"}));

  RecordingFrontEnd front;
  app::AppOptions o = game_options(dir);
  o.root = dir.string();  // no scenes here
  EXPECT_EQ(app::GameBoot::play(o, front, nullptr, stderr), 1);
  EXPECT_EQ(front.calls, (std::vector<std::string>{"configure", "attach", "detach"}));

  // A data folder that is a file is bad input: nothing is made, nothing attached.
  std::ofstream(dir / "file") << "x";
  RecordingFrontEnd none;
  o = game_options(dir);
  o.data_dir = (dir / "file").string();
  EXPECT_EQ(app::GameBoot::play(o, none, nullptr, stderr), 2);
  EXPECT_TRUE(none.calls.empty());
}

}  // namespace
