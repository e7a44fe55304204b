// What the menu scene cannot show yet: a settings panel whose sliders save on every change, and
// music and effects sources to apply the volumes to.
#include <gtest/gtest.h>

#include <memory>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/AudioGameBehaviours.h"
#include "audio/SavedVolumes.h"
#include "audio/SoundSliderManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Program.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/store/Store.h"
#include "platform/ui/Slider.h"
#include "support/ScratchDir.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// Sliders bound to SaveSoundSetting on change (a designer's shortcut that must not clobber the
// saved values while they load), and the two sources.
constexpr const char* kScene = R"({"objects": [
  {"name": "Settings", "components": [{"type": "SoundSliderManager", "BackGroundSlider": "./Music",
     "UiEffectSlider": "./Effects", "BackGroundAudio": "MusicSource", "UiEffectAudio": "EffectsSource"}],
   "children": [
     {"name": "Music", "components": [{"type": "Slider", "value": 0.5, "whenChanged":
        [{"target": "..", "behaviour": "SoundSliderManager", "method": "SaveSoundSetting"}]}]},
     {"name": "Effects", "components": [{"type": "Slider", "value": 0.5, "whenChanged":
        [{"target": "..", "behaviour": "SoundSliderManager", "method": "SaveSoundSetting"}]}]}]},
  {"name": "MusicSource", "components": [{"type": "AudioSource", "volume": 0.9}]},
  {"name": "EffectsSource", "components": [{"type": "AudioSource", "volume": 0.9}]}
]})";

// Each test gets its own scene folder and a world over it. SetUp loads no scene, so a test can put
// saved values in the store first and then call start(); values written after start() would come
// too late for the manager's first load.
class SoundSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the folder name, which keeps the tests of this suite out
    // of each other's files. The streams below create no directories, so "scenes" has to exist
    // before they open.
    root_ = testing_support::scratch_dir(
        "audio-game-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()), {"scenes"});
    // Each unnamed stream closes at the end of its own statement, so both files are complete on
    // disk before the world is built over them.
    std::ofstream(root_ / "scenes" / "build.json") << R"({"scenes": ["Settings"]})";
    std::ofstream(root_ / "scenes" / "Settings.json") << kScene;
    world_ = std::make_unique<testing_support::TestWorld>(root_.string(),
                                                          std::vector<testing_support::Registrar>{game::register_game_audio_behaviours},
                                                          testing_support::TestWorld::Start::None);
  }
  // Loads the scene and runs one frame; a failed load reports every captured log line first. The
  // ASSERT leaves only this helper, not the test that called it.
  void start() {
    const bool loaded = world_->load("Settings");
    if (!loaded)
      for (const auto& e : world_->program.log().captured()) ADD_FAILURE() << e.text;
    ASSERT_TRUE(loaded);
    world_->program.frame(1.0 / 60);
  }
  eng::Store& store() { return world_->program.store(); }
  // The path must name an object in kScene that carries a Slider, because both lookups are
  // dereferenced directly.
  eng::Slider& slider(const char* path) {
    return *world_->program.world().find_path(path)->get_component<eng::Slider>();
  }
  float volume(const char* path) {
    return world_->program.world().find_path(path)->get_component<eng::AudioSource>()->volume;
  }

  fs::path root_;
  std::unique_ptr<testing_support::TestWorld> world_;
};

TEST_F(SoundSettings, LoadingSavedValuesDoesNotRunTheSlidersSaveBindingsAndAppliesThem) {
  // -1 marks the first start as already done; it is the same value the first start leaves behind,
  // as the next test checks.
  store().set_int("FirstPlay", -1);
  store().set_float("BackGroundPrefeb", 0.2f);
  // A saved zero must survive as a real value. If loading the music slider ran its binding, the
  // save would store the effects slider's 0.5 over it.
  store().set_float("UiEffectprefeb", 0.0f);
  start();
  EXPECT_FLOAT_EQ(slider("Settings/Music").value(), 0.2f);
  EXPECT_FLOAT_EQ(slider("Settings/Effects").value(), 0.0f);
  EXPECT_FLOAT_EQ(store().get_float("BackGroundPrefeb"), 0.2f);
  EXPECT_FLOAT_EQ(store().get_float("UiEffectprefeb"), 0.0f);  // not the effects slider's scene 0.5
  EXPECT_FLOAT_EQ(volume("MusicSource"), 0.2f);
  EXPECT_FLOAT_EQ(volume("EffectsSource"), 0.0f);
}

// Nothing is seeded here. The expected 1.0 differs from the scene's 0.5 sliders and 0.9 sources,
// so leftover scene values can't pass.
TEST_F(SoundSettings, FirstStartSetsFullVolumeEverywhere) {
  start();
  EXPECT_EQ(store().get_int("FirstPlay"), -1);
  EXPECT_FLOAT_EQ(store().get_float("UiEffectprefeb"), 1.0f);
  EXPECT_FLOAT_EQ(slider("Settings/Effects").value(), 1.0f);
  EXPECT_FLOAT_EQ(volume("MusicSource"), 1.0f);
  EXPECT_FLOAT_EQ(volume("EffectsSource"), 1.0f);
}

TEST_F(SoundSettings, ApplySoundSetsTheSourcesFromTheSlidersAndStoresNothing) {
  start();
  // Moving the sliders without notifying keeps SaveSoundSetting from running, so whatever changes
  // afterwards is ApplySound's doing.
  slider("Settings/Music").set_value_without_notify(0.3f);
  slider("Settings/Effects").set_value_without_notify(0.7f);
  EXPECT_FLOAT_EQ(volume("MusicSource"), 1.0f);  // a moved slider alone changes no volume

  world_->program.world().find_path("Settings")->get_component<game::SoundSliderManager>()->ApplySound();
  EXPECT_FLOAT_EQ(volume("MusicSource"), 0.3f);
  EXPECT_FLOAT_EQ(volume("EffectsSource"), 0.7f);
  // Still the 1.0 stored by the first start, although the music slider now stands at 0.3.
  EXPECT_FLOAT_EQ(store().get_float("BackGroundPrefeb"), 1.0f);
}

// Reading alone writes no defaults: the full volume of a first start comes from the manager, so a
// read before it has run gives 0.
TEST(SavedVolumes, NeverInitialisedSettingsReadAsSilence) {
  testing_support::TestWorld t;
  const game::SavedVolumes v = game::SavedVolumes::read(t.program.store());
  EXPECT_EQ(v.background, 0.0f);
  EXPECT_EQ(v.effects, 0.0f);
}

}  // namespace
