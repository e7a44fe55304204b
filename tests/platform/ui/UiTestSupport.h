#pragma once
// Small widget trees built in code for the ui and input tests.
#include <string>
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

struct UiWorld {
  eng::Program program{options()};

  eng::World& world() { return program.world(); }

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
    return world().add_component<T>(o);
  }

  testing_support::RecordingBehaviour& recorder(const std::string& label) {
    eng::SceneObject& o = world().create_object("Recorder-" + label);
    auto& r = world().add_component<testing_support::RecordingBehaviour>(o);
    r.label = label;
    return r;
  }

  void frame() { program.frame(1.0 / 60.0); }
};

// The recorded calls of the bound Ping methods, in order.
inline std::vector<std::string> pings() {
  std::vector<std::string> out;
  for (const auto& l : testing_support::recordings())
    if (l.find(":Ping") != std::string::npos) out.push_back(l);
  return out;
}

}  // namespace ui_test
