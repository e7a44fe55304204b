#pragma once
// A built world for one test case: a program with a quiet console (its lines are still captured
// for the test to read), scenes and resources from one folder, the behaviours the test names
// registered, and an empty scene to put objects in. A fresh one per case, so nothing leaks.
#include <functional>
#include <string>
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
  explicit TestWorld(eng::ProgramOptions options);
  explicit TestWorld(const std::string& root = ".", std::vector<Registrar> registrars = {});

  eng::Program program;
  eng::World& world;
  eng::SceneId scene;  // "Test", build index 0

  eng::SceneObject& object(const std::string& name, eng::SceneObject* parent = nullptr);
  // Runs `n` frames of `step` seconds.
  void frames(int n, double step = 1.0 / 60.0);
};

}  // namespace testing_support
