#pragma once
// Shared by the animation tests: a Program with a scene to build objects in, and designer data read
// through the registered field readers (so tests exercise the same path as scene files).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/FieldContext.h"
#include "platform/core/Program.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "app/ScenarioProbe.h"
#include "support/RecordingBehaviour.h"
#include "support/TestWorld.h"

namespace anim_test {

// Something with a colour, standing in for a mesh renderer.
class Tint : public eng::Behaviour {
 public:
  glm::vec4 color{1.0f};
};

inline void register_test_types(eng::Registry& r) {
  testing_support::register_recording_behaviours(r);
  app::register_scenario_behaviours(r);  // the door fixture's clip file logs through it
  r.add(eng::TypeBuilder<Tint>("Tint").field("color", &Tint::color).build());
}

// Resolves references relative to the owner once every field is read, as the scene builder does.
class LocalContext final : public eng::FieldContext {
 public:
  explicit LocalContext(eng::SceneObject& owner) : owner_(owner) {}
  void defer_reference(const std::string& text, std::function<std::string(eng::SceneObject&)> bind) override {
    deferred_.emplace_back(text, std::move(bind));
  }
  eng::SceneObject& owner() override { return owner_; }
  std::string finish() {
    std::string errors;
    for (auto& [text, bind] : deferred_) {
      eng::SceneObject* t = owner_.find(text);
      const std::string e = t == nullptr ? "missing reference \"" + text + "\"" : bind(*t);
      if (!e.empty()) errors += (errors.empty() ? "" : " | ") + e;
    }
    return errors;
  }

 private:
  eng::SceneObject& owner_;
  std::vector<std::pair<std::string, std::function<std::string(eng::SceneObject&)>>> deferred_;
};

constexpr double kStep = 1.0 / 60.0;

class AnimFixture : public ::testing::Test {
 protected:
  testing_support::TestWorld built_{PH_FIXTURES_DIR "/anim", {register_test_types}};
  eng::Program& program_ = built_.program;
  eng::World& world = built_.world;
  eng::SceneId scene = built_.scene;

  eng::SceneObject& object(const std::string& name, eng::SceneObject* parent = nullptr) {
    return built_.object(name, parent);
  }
  // Reads designer data into a component; the reasons of any failures, else empty.
  static std::string configure(eng::Behaviour& b, const nlohmann::json& fields) {
    LocalContext ctx(b.game_object());
    for (const auto& [key, value] : fields.items()) {
      const eng::FieldInfo* f = b.type().find_field(key);
      if (f == nullptr) return "no field " + key;
      if (std::string e = f->read(b, value, ctx); !e.empty()) return key + ": " + e;
    }
    return ctx.finish();
  }
  void start() { world.activate_scene(scene); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) program_.frame(kStep);
  }
  void seconds(double s) { frames(static_cast<int>(s / kStep + 0.5)); }
  [[nodiscard]] std::size_t errors() { return program_.log().error_count(); }
  [[nodiscard]] std::string last_line() {
    const auto& c = program_.log().captured();
    return c.empty() ? std::string() : c.back().text;
  }
};

}  // namespace anim_test
