#pragma once
// Shared by the cut scene tests: a program over tests/fixtures/cutscenes, whose scene "Finales"
// holds every end cut scene with one object per reference, the interaction controller (for the fade
// image and the chili spot) and the level manager (for its level-complete panel).
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "cutscenes/CutSceneBehaviours.h"
#include "cutscenes/CutSceneChain.h"
#include "level/CrosshairReticle.h"
#include "level/LevelBehaviours.h"
#include "level/Level_Manager.h"
#include "level/TriggerZoneBehaviours.h"
#include "platform/core/Program.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "support/TestWorld.h"

namespace cutscene_test {

// The statics the finales read: the controller and the level manager of the fixture, switched off
// so that neither runs its own start or frame work (no camera, no opening cut scene here).
inline void publish(eng::World& world) {
  auto* controller = dynamic_cast<game::CrosshairReticle*>(world.find_path("Player")->component_by_type_name("CrosshairReticle"));
  auto* manager = dynamic_cast<game::Level_Manager*>(world.find_path("LevelManager")->component_by_type_name("Level_Manager"));
  game::CrosshairReticle::Intance() = eng::Ref<game::CrosshairReticle>(controller);
  game::Level_Manager::instance() = eng::Ref<game::Level_Manager>(manager);
}

constexpr double kStep = 1.0 / 60.0;

// A program with the cut scene, trigger zone and level behaviours over tests/fixtures/cutscenes
// (or another folder).
class ProgramFixture : public ::testing::Test {
 protected:
  using Start = testing_support::TestWorld::Start;
  ProgramFixture() : ProgramFixture(options()) {}
  explicit ProgramFixture(eng::ProgramOptions o, Start start = Start::None) : test_world_(std::move(o), start) {}

  static eng::ProgramOptions options(const std::string& root = PH_FIXTURES_DIR "/cutscenes") {
    return testing_support::test_options(root, {game::register_cutscene_behaviours, game::register_trigger_zone_behaviours,
                                                game::register_level_behaviours});
  }
  testing_support::TestWorld test_world_;
  eng::Program& program_ = test_world_.program;
  eng::World& world = test_world_.world;

  void frames(int n, double step = kStep) { test_world_.frames(n, step); }
  void seconds(double s, double step = kStep) { frames(static_cast<int>(s / step + 0.5), step); }
  [[nodiscard]] double now() { return world.time().game_time; }
  [[nodiscard]] std::size_t errors() { return program_.log().error_count(); }
  [[nodiscard]] std::string errors_text() {
    std::string s;
    for (const auto& e : program_.log().captured())
      if (e.level == eng::LogLevel::Error) s += e.text + "\n";
    return s;
  }
};

// An empty scene that a test fills in code (the dressing and trigger zone cases).
class CodeSceneFixture : public ProgramFixture {
 protected:
  CodeSceneFixture() : ProgramFixture(options(), Start::Empty) {}
  eng::SceneId scene = test_world_.scene;

  eng::SceneObject& object(const std::string& name, eng::SceneObject* parent = nullptr) {
    return test_world_.object(name, parent);
  }
  template <class T>
  T& add(eng::SceneObject& o, const char* type) {
    return dynamic_cast<T&>(world.add_component(o, *program_.registry().find(type)));
  }
  void start() { world.activate_scene(scene); }
};

// The scene "Finales".
class FinaleFixture : public ProgramFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(program_.scenes().load_now("Finales"));
    frames(1);
    publish(world);
  }

  [[nodiscard]] eng::SceneObject& at(const std::string& path) {
    eng::SceneObject* o = world.find_path(path);
    if (o == nullptr) throw std::runtime_error("no object " + path);
    return *o;
  }
  [[nodiscard]] game::CutSceneChain& member(const std::string& type) {
    auto* c = dynamic_cast<game::CutSceneChain*>(at(type + "Root/Finale").component_by_type_name(type));
    if (c == nullptr) throw std::runtime_error("no member " + type);
    return *c;
  }
  [[nodiscard]] eng::SceneObject& complete_panel() { return at("Hud/CompletePanel"); }
  // Runs frames until the level-complete panel shows (at most `limit` seconds); the game seconds
  // from t0 to that frame, or -1 if it never showed.
  double panel_after(double t0, double limit) {
    for (int i = 0; i < static_cast<int>(limit / kStep); ++i) {
      if (complete_panel().active_self()) return now() - t0;
      frames(1);
    }
    return complete_panel().active_self() ? now() - t0 : -1.0;
  }
  [[nodiscard]] eng::SceneObject& fade() { return at("Hud/FadeImage"); }

  // A collider of that tag entering the member's trigger volume.
  void enter(game::CutSceneChain& m, const std::string& tag) {
    eng::SceneObject& o = world.create_object("Entering-" + tag, world.active_scene()->id);
    o.set_tag(tag);
    auto& c = dynamic_cast<eng::Collider&>(world.add_component(o, *program_.registry().find("SphereShape")));
    c.triggerVolume = false;
    m.on_trigger_enter(c);
  }
};

}  // namespace cutscene_test
