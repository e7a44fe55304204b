#pragma once
// A program on the ads fixture (tests/fixtures/ads: a live-mode facade with distinct identifiers per
// tier, the standard banner at the bottom right) or on the game's own scenes, with the sandbox
// network's latency at 0.1 s and the privacy terms accepted unless a case says otherwise.
#include <cmath>
#include <string>

#include "ads/AdsManager.h"
#include "game/GameBehaviours.h"
#include "platform/adnet/AdSandbox.h"
#include "platform/core/Program.h"
#include "platform/core/SceneManager.h"
#include "platform/store/Store.h"
#include "support/TestWorld.h"

namespace ads_test {

struct AdsSetup {
  eng::Platform platform = eng::Platform::Other;
  std::string root = PH_FIXTURES_DIR "/ads";
  std::string scene = "AdsLive";
  bool accepted = true;
  bool first_network_throws = false;
};

inline eng::ProgramOptions options(const AdsSetup& s) {
  eng::ProgramOptions o = testing_support::test_options(s.root, {game::register_game_behaviours});
  o.platform = s.platform;
  o.deterministic_loading = true;
  return o;
}

struct AdsRun {
  testing_support::TestWorld test_world;
  eng::Program& program = test_world.program;
  eng::AdSandbox& sandbox;

  explicit AdsRun(const AdsSetup& s = {}) : test_world(options(s), testing_support::TestWorld::Start::None), sandbox(eng::AdSandbox::of(program)) {
    sandbox.settings().latency = 0.1;
    sandbox.settings().initialize_throws = s.first_network_throws;
    if (s.accepted) program.store().set_int("Accept", 1);
    loaded = program.scenes().load_now(s.scene);
  }
  bool loaded = false;

  void seconds(double t) {
    const int n = static_cast<int>(std::lround(t * 60.0));
    test_world.frames(n);
  }
  [[nodiscard]] game::AdsManager& ads() { return *game::AdsManager::instance(); }
  [[nodiscard]] std::size_t log_count(const std::string& text) const {
    return const_cast<eng::Program&>(program).log().count_containing(text);
  }
};

}  // namespace ads_test
