#include "support/TestWorld.h"

#include <utility>

namespace testing_support {

eng::ProgramOptions test_options(const std::string& root, std::vector<Registrar> registrars) {
  eng::ProgramOptions o;
  o.root_dir = root;
  o.log_console = false;
  o.registrars = std::move(registrars);
  return o;
}

TestWorld::TestWorld(eng::ProgramOptions options)
    : program(std::move(options)), world(program.world()), scene(world.begin_scene("Test", 0, "test.json")) {}

TestWorld::TestWorld(const std::string& root, std::vector<Registrar> registrars)
    : TestWorld(test_options(root, std::move(registrars))) {}

eng::SceneObject& TestWorld::object(const std::string& name, eng::SceneObject* parent) {
  return world.create_object(name, scene, parent);
}

void TestWorld::frames(int n, double step) {
  for (int i = 0; i < n; ++i) program.frame(step);
}

}  // namespace testing_support
