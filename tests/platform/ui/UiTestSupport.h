#pragma once
// Small widget trees built in code for the ui and input tests.
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/SceneObject.h"
#include "platform/core/Program.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect.h"
#include "platform/ui/WidgetRect.h"
#include "support/RecordingBehaviour.h"
#include "support/TestWorld.h"

namespace ui_test {

inline eng::ProgramOptions options(int w = 1280, int h = 720) {
  eng::ProgramOptions o =
      testing_support::test_options(PH_SOURCE_DIR, {testing_support::register_recording_behaviours});
  o.screen_width = w;
  o.screen_height = h;
  return o;
}

// The test's world with no scene of its own: widgets go to the set that every scene shares.
struct UiWorld {
  UiWorld() : UiWorld(options()) {}
  explicit UiWorld(eng::ProgramOptions o) : test_world(std::move(o), testing_support::TestWorld::Start::None) {}

  testing_support::TestWorld test_world;
  eng::Program& program = test_world.program;

  eng::World& world() { return test_world.world; }

  eng::SceneObject& canvas(const std::string& name, int sort_order = 0) {
    eng::SceneObject& o = world().create_object(name);
    world().add_component<eng::Canvas>(o).sortOrder = sort_order;
    return o;
  }

  // A widget whose rectangle is `r` (bottom-left origin) inside its parent's rectangle.
  eng::SceneObject& widget(eng::SceneObject& parent, const std::string& name, eng::Rect r) {
    eng::SceneObject& o = world().create_object(name, &parent);
    auto& rt = world().add_component<eng::WidgetRect>(o);
    rt.anchorMin = rt.anchorMax = rt.pivot = glm::vec2(0.0f);
    rt.anchorOffset = {r.x, r.y};
    rt.sizeOffset = {r.width, r.height};
    return o;
  }

  template <class T>
  T& add(eng::SceneObject& o) {
    return test_world.add<T>(o);
  }

  testing_support::RecordingBehaviour& recorder(const std::string& label) {
    eng::SceneObject& o = world().create_object("Recorder-" + label);
    auto& r = world().add_component<testing_support::RecordingBehaviour>(o);
    r.label = label;
    return r;
  }

  void frame() { test_world.frames(1); }
};

// The recorded calls of the bound Ping methods, in order.
inline std::vector<std::string> pings() {
  std::vector<std::string> out;
  for (const auto& l : testing_support::recordings())
    if (l.find(":Ping") != std::string::npos) out.push_back(l);
  return out;
}

}  // namespace ui_test
