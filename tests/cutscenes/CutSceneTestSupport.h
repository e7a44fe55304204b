#pragma once
// Shared by the cut scene tests: stand-ins for the interaction controller and the level manager
// (registered under their names, so the finales find them as they would the real ones), and a
// program over tests/fixtures/cutscenes, whose scene "Finales" holds every end cut scene with one
// object per reference.
#include <string>

#include <gtest/gtest.h>

#include "cutscenes/CutSceneBehaviours.h"
#include "cutscenes/CutSceneChain.h"
#include "level/TriggerZoneBehaviours.h"
#include "platform/core/Program.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace cutscene_test {

class StandInController : public eng::Behaviour {
 public:
  eng::Ref<eng::SceneObject> FadeImage;
  eng::Ref<eng::SceneObject> DropChiliTrigger;
};

class StandInLevelManager : public eng::Behaviour {
 public:
  int completed = 0;
  double completed_at = -1.0;
  int failed = 0;
  double failed_at = -1.0;
  void Complete() {
    ++completed;
    completed_at = world().time().game_time;
  }
  void Fail() {
    ++failed;
    failed_at = world().time().game_time;
  }
};

inline void register_stand_ins(eng::Registry& r) {
  r.add(eng::TypeBuilder<StandInController>("CrosshairReticle")
            .field("FadeImage", &StandInController::FadeImage)
            .field("DropChiliTrigger", &StandInController::DropChiliTrigger)
            .build());
  r.add(eng::TypeBuilder<StandInLevelManager>("Level_Manager")
            .method("Complete", &StandInLevelManager::Complete)
            .method("Fail", &StandInLevelManager::Fail)
            .build());
}

constexpr double kStep = 1.0 / 60.0;

// A program with an empty scene that a test fills in code (the dressing and trigger zone cases).
class CodeSceneFixture : public ::testing::Test {
 protected:
  static eng::ProgramOptions options() {
    eng::ProgramOptions o;
    o.log_console = false;
    o.root_dir = PH_FIXTURES_DIR "/cutscenes";
    o.registrars.push_back(game::register_cutscene_behaviours);
    o.registrars.push_back(game::register_trigger_zone_behaviours);
    o.registrars.push_back(register_stand_ins);
    return o;
  }
  eng::Program program_{options()};
  eng::World& world = program_.world();
  eng::SceneId scene = world.begin_scene("Test", 0, "test.json");

  eng::SceneObject& object(const std::string& name, eng::SceneObject* parent = nullptr) {
    return world.create_object(name, scene, parent);
  }
  template <class T>
  T& add(eng::SceneObject& o, const char* type) {
    return dynamic_cast<T&>(world.add_component(o, *program_.registry().find(type)));
  }
  void start() { world.activate_scene(scene); }
  void frames(int n, double step = kStep) {
    for (int i = 0; i < n; ++i) program_.frame(step);
  }
  void seconds(double s, double step = kStep) { frames(static_cast<int>(s / step + 0.5), step); }
  [[nodiscard]] std::size_t errors() { return program_.log().error_count(); }
};

class FinaleFixture : public ::testing::Test {
 protected:
  static eng::ProgramOptions options() {
    eng::ProgramOptions o;
    o.log_console = false;
    o.root_dir = PH_FIXTURES_DIR "/cutscenes";
    o.registrars.push_back(game::register_cutscene_behaviours);
    o.registrars.push_back(register_stand_ins);
    return o;
  }

  void SetUp() override { ASSERT_TRUE(program_.scenes().load_now("Finales")); frames(1); }

  eng::Program program_{options()};
  eng::World& world = program_.world();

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
  [[nodiscard]] StandInLevelManager& manager() { return *at("LevelManager").get_component<StandInLevelManager>(); }
  [[nodiscard]] eng::SceneObject& fade() { return at("Hud/FadeImage"); }

  // A collider of that tag entering the member's trigger volume.
  void enter(game::CutSceneChain& m, const std::string& tag) {
    eng::SceneObject& o = world.create_object("Entering-" + tag, world.active_scene()->id);
    o.set_tag(tag);
    auto& c = dynamic_cast<eng::Collider&>(world.add_component(o, *program_.registry().find("SphereShape")));
    c.triggerVolume = false;
    m.on_trigger_enter(c);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) program_.frame(kStep);
  }
  void seconds(double s) { frames(static_cast<int>(s / kStep + 0.5)); }
  [[nodiscard]] double now() { return world.time().game_time; }
  [[nodiscard]] std::size_t errors() { return program_.log().error_count(); }
  [[nodiscard]] std::string errors_text() {
    std::string s;
    for (const auto& e : program_.log().captured())
      if (e.level == eng::LogLevel::Error) s += e.text + "\n";
    return s;
  }
};

}  // namespace cutscene_test
