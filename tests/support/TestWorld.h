#pragma once
// A built world for one test case: a program with a quiet console (its lines are still captured
// for the test to read), scenes and resources from one folder, the behaviours the test names
// registered, and an empty scene to put objects in (or none, for a test that loads a scene of its
// folder). A fresh one per case, so nothing leaks.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Program.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace testing_support {

using Registrar = std::function<void(eng::Registry&)>;

// What every test's program starts from: no console output, scenes from `root`, these behaviours.
[[nodiscard]] eng::ProgramOptions test_options(const std::string& root = ".", std::vector<Registrar> registrars = {});

class TestWorld {
 public:
  // Empty: a scene "Test" (build index 0) begun for the test's objects. None: no scene of its own,
  // so the test's scene loads are the world's only scenes.
  enum class Start { Empty, None };

  explicit TestWorld(eng::ProgramOptions options, Start start = Start::Empty);
  explicit TestWorld(const std::string& root = ".", std::vector<Registrar> registrars = {}, Start start = Start::Empty);

  eng::Program program;
  eng::World& world;
  eng::SceneId scene;  // the empty scene; 0 (the keep-alive set) with Start::None

  eng::SceneObject& object(const std::string& name, eng::SceneObject* parent = nullptr);
  // A registered behaviour added to `o`.
  template <class T>
  T& add(eng::SceneObject& o) {
    return world.add_component<T>(o);
  }
  // Loads a scene of the build list at once; false (with the reason logged) if it fails.
  bool load(std::string_view name);
  // Runs `n` frames of `step` seconds.
  void frames(int n, double step = 1.0 / 60.0);
  // How many captured log lines contain `text`.
  [[nodiscard]] std::size_t logged(std::string_view text);
};

}  // namespace testing_support
