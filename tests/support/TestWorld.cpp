/*
 * Builds a quiet program from test options and passes the fixture's calls on to its world, scene
 * manager and log. The string constructor turns its arguments into options and delegates to the
 * other.
 */
#include "support/TestWorld.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

namespace testing_support {

eng::ProgramOptions test_options(const std::string& root, std::vector<Registrar> registrars) {
  eng::ProgramOptions o;
  o.root_dir = root;
  o.log_console = false;
  o.registrars = std::move(registrars);
  return o;
}

// The initializers rely on the declaration order in the class: the world reference needs the
// program, and the scene needs the world.
TestWorld::TestWorld(eng::ProgramOptions options, Start start)
    : program(std::move(options)),
      world(program.world()),
      scene(start == Start::Empty ? world.begin_scene("Test", 0, "test.json") : 0) {}

TestWorld::TestWorld(const std::string& root, std::vector<Registrar> registrars, Start start)
    : TestWorld(test_options(root, std::move(registrars)), start) {}

eng::SceneObject& TestWorld::object(const std::string& name, eng::SceneObject* parent) {
  return world.create_object(name, scene, parent);
}

bool TestWorld::load(std::string_view name) { return program.scenes().load_now(name); }

void TestWorld::frames(int n, double step) {
  for (int i = 0; i < n; ++i) program.frame(step);
}

std::size_t TestWorld::logged(std::string_view text) {
  return program.log().count_containing(text);
}

}  // namespace testing_support
