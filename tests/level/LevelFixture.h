#pragma once
// The small play scene of tests/fixtures/level: ten levels laid out in rows, every target of the
// interaction controller, the in-game canvas and the panels.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/GameBehaviours.h"
#include "level/CrosshairReticle.h"
#include "level/Level_Manager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/core/Program.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/store/Store.h"
#include "support/TestWorld.h"

namespace level_test {

inline eng::ProgramOptions fixture_options() {
  eng::ProgramOptions o =
      testing_support::test_options(std::string(PH_FIXTURES_DIR) + "/level", {game::register_game_behaviours});
  o.deterministic_loading = true;
  return o;
}

// The fixture folder's world with no scene of its own: a test loads "GamePlay", or puts its
// objects in the set every scene shares.
struct LevelWorld : testing_support::TestWorld {
  LevelWorld() : TestWorld(fixture_options(), Start::None) {}
};

class Play {
 public:
  // Loads the play scene for a saved level index; `started` skips the opening cut scene.
  explicit Play(int level, bool started = true) {
    p_.store().set_int("Levels", level);
    EXPECT_TRUE(world_.load("GamePlay"));
    frame();
    if (started) {
      manager().SkipCutScene();
      frame();
    }
  }

  eng::Program& program() { return p_; }
  eng::World& world() { return p_.world(); }
  eng::Store& store() { return p_.store(); }
  void frame(int n = 1) { world_.frames(n); }
  void seconds(double s) { frame(static_cast<int>(s * 60 + 0.5)); }

  eng::SceneObject& at(std::string_view path) {
    eng::SceneObject* o = p_.world().find_path(path);
    if (o == nullptr) throw std::runtime_error("no object " + std::string(path));
    return *o;
  }
  bool active(std::string_view path) { return at(path).active_in_hierarchy(); }
  game::CrosshairReticle& controller() { return *at("Player").get_component<game::CrosshairReticle>(); }
  game::Level_Manager& manager() { return *at("GameManager").get_component<game::Level_Manager>(); }
  eng::Animator& animator(std::string_view path) { return *at(path).get_component<eng::Animator>(); }

  // A field of a behaviour as `expect field` shows it.
  static std::string field(const eng::Behaviour& b, std::string_view name) {
    for (const auto& f : b.type().fields)
      if (f.name == name) return f.to_text(b);
    throw std::runtime_error("no field " + std::string(name));
  }
  // Sets a bool field of the controller by its name.
  void set_flag(std::string_view name, bool value = true);
  bool flag(std::string_view name) { return field(controller(), name) == "true"; }

  std::size_t log_count(std::string_view text) { return world_.logged(text); }
  static std::size_t played(std::string_view clip, std::string_view path = {}) {
    return eng::Audio::times_started(clip, path);
  }

 private:
  LevelWorld world_;
  eng::Program& p_ = world_.program;
};

}  // namespace level_test
