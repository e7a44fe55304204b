#pragma once
// Shared by the scene tests: a behaviour with a field of every kind, and a Program over a fixture.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <thread>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/MethodBinding.h"
#include "platform/core/Program.h"
#include "platform/core/Ref.h"
#include "platform/core/Table.h"
#include "platform/core/TypeBuilder.h"
#include "support/RecordingBehaviour.h"
#include "support/ScratchDir.h"
#include "support/TestWorld.h"

namespace scene_test {

enum class Mode { A, B, C };

class Probe : public eng::Behaviour {
 public:
  bool flag = false;
  int count = 0;
  Mode mode = Mode::A;
  float speed = 0.0f;
  double ratio = 0.0;
  std::string title;
  glm::vec2 v2{0.0f};
  glm::vec3 v3{0.0f};
  glm::vec4 v4{0.0f};
  eng::Ref<eng::SceneObject> target;
  eng::Ref<testing_support::RecordingBehaviour> recorder;
  std::vector<int> numbers;
  eng::Table<eng::Ref<eng::SceneObject>> targets;
  eng::MethodBinding whenClicked;
  std::vector<eng::MethodBinding> onEvents;
};

inline void register_probe(eng::Registry& r) {
  r.add(eng::TypeBuilder<Probe>("Probe")
            .field("flag", &Probe::flag)
            .field("count", &Probe::count)
            .field("mode", &Probe::mode)
            .field("speed", &Probe::speed)
            .field("ratio", &Probe::ratio)
            .field("title", &Probe::title)
            .field("v2", &Probe::v2)
            .field("v3", &Probe::v3)
            .field("v4", &Probe::v4)
            .field("target", &Probe::target)
            .field("recorder", &Probe::recorder)
            .field("numbers", &Probe::numbers)
            .field("targets", &Probe::targets)
            .field("whenClicked", &Probe::whenClicked)
            .field("onEvents", &Probe::onEvents)
            .build());
}

inline eng::ProgramOptions options_for(const std::filesystem::path& root) {
  return testing_support::test_options(root.string(), {testing_support::register_recording_behaviours, register_probe});
}

// A world over a folder with no scene of its own: the tests load the folder's scenes.
struct SceneWorld : testing_support::TestWorld {
  explicit SceneWorld(const std::filesystem::path& root) : TestWorld(options_for(root), Start::None) {}
  explicit SceneWorld(eng::ProgramOptions o) : TestWorld(std::move(o), Start::None) {}
};

inline std::filesystem::path fixture(const std::string& name) {
  return std::filesystem::path(PH_FIXTURES_DIR) / name;
}

// A scratch folder for scene trees written by a test.
inline std::filesystem::path scratch(const std::string& name) {
  return testing_support::scratch_dir("scene-" + name, {"scenes/templates"});
}

inline void write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// Runs frames until `done` holds; parsing runs on a worker thread, so frames wait for it in real
// time. False if it never happens.
template <class Pred>
bool frames_until(eng::Program& p, Pred done) {
  for (int i = 0; i < 5000 && !done(); ++i) {
    p.frame(1.0 / 60);
    if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

inline bool any_line_contains(const eng::Log& log, const std::string& needle) {
  return log.count_containing(needle) > 0;
}

inline std::string all_lines(const eng::Log& log) {
  std::string s;
  for (const auto& e : log.captured()) s += eng::Log::format(e) + "\n";
  return s;
}

}  // namespace scene_test
