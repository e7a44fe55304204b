/*
 * Carries out the level's menu buttons and its pause, which ties together the panel, the player's
 * crosshair controller and the world's time scale. on_start sets the scale to 1, publishes this
 * object through Game() and creates background_pause_, which on_destroy releases. OnClickFunction
 * picks the action by button name, and the actions that leave the pause also have to get time
 * running again. Up and Down swap the two arrows and play the matching box animation.
 */
#include "level/Game_Play.h"

#include "ads/AdsManager.h"
#include "audio/SavedVolumes.h"
#include "cutscenes/CutSceneHandler.h"
#include "flow/ClickSound.h"
#include "flow/LoadingManager.h"
#include "flow/SavedKeys.h"
#include "flow/SceneNames.h"
#include "level/CrosshairReticle.h"
#include "level/LevelStatics.h"
#include "level/Level_Manager.h"
#include "level/RequiredComponent.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/DataReport.h"
#include "platform/core/Program.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/store/Store.h"

namespace game {

namespace {
// When the facade gives no manager the ad is skipped and the caller carries on, so restarting or
// moving to the next level does not depend on it.
void interstitial() {
  if (AdsManager* ads = AdsManager::facade("_ShowInterstitialAd")) ads->_ShowInterstitialAd();
}
}  // namespace

eng::Ref<Game_Play>& Game_Play::Game() { return level_statics().game; }

eng::TypeInfo Game_Play::describe() {
  return eng::TypeBuilder<Game_Play>("Game_Play")
      .field("Pause_Penal", &Game_Play::Pause_Penal)
      .field("Player", &Game_Play::Player)
      .field("True", &Game_Play::True)
      .field("CF2Control", &Game_Play::CF2Control)
      .field("BoxUpDown", &Game_Play::BoxUpDown)
      .field("UpArrow", &Game_Play::UpArrow)
      .field("DownArrow", &Game_Play::DownArrow)
      .shown("Game", [] { return Game(); })
      .shown("BackGroundPrefeb", [] { return std::string(BackGroundPrefeb); })
      .shown("UiEffectprefeb", [] { return std::string(UiEffectprefeb); })
      .field("Backgroundfloat", &Game_Play::Backgroundfloat)
      .field("UiEffectfloat", &Game_Play::UiEffectfloat)
      .field("BackGroundAudio", &Game_Play::BackGroundAudio)
      .field("UiEffectAudio", &Game_Play::UiEffectAudio)
      .method("OnClickFunction", &Game_Play::OnClickFunction)
      .method("Up", &Game_Play::Up)
      .method("Down", &Game_Play::Down)
      .method("ActionOk", &Game_Play::ActionOk)
      .method("SoundCheck", &Game_Play::SoundCheck)
      .build();
}

namespace {
// One declaration serves both the data check and the lookup under "Ok", so the component that is
// checked is the one that is used.
constexpr RequiredOn<Game_Play, CrosshairReticle> kPlayer{"Player", &Game_Play::Player, "CrosshairReticle"};
constexpr RequiredStates<Game_Play, eng::Animator> kBox{{"BoxUpDown", &Game_Play::BoxUpDown, "Animator"},
                                                        {"BoxUp", "BoxDown"}};
}  // namespace

void Game_Play::on_check(eng::DataReport& report) const {
  report_unset_references(*this, report, {"CF2Control", "Game"});
  kPlayer.check(*this, report);
  kBox.check(*this, report);
  if (get_component<eng::AudioSource>() == nullptr) report.problem("", "no AudioSource on its object for the click");
}

void Game_Play::on_create() { SoundCheck(); }

void Game_Play::on_start() {
  world().time().scale = 1.0f;
  Game() = this;
  program().device().set_cursor_visible(true);
  background_pause_.emplace(program(), *this);
}

void Game_Play::on_destroy() { background_pause_.reset(); }

// Pause_Penal must be set, while a missing live controller is tolerated. The pause button asks for
// an ad; the background pause passes false and shows none.
void Game_Play::pause(bool with_ad) {
  Pause_Penal->set_active(true);
  if (CrosshairReticle* c = live_controller()) c->set_enabled(false);
  if (with_ad) interstitial();
  world().time().scale = 0.0f;
}

void Game_Play::pause_in_background() {
  // Before play begins (the opening cut scene) and after the level ended there is nothing to pause.
  if (!CutSceneHandler::CheckCutScene() || Level_Manager::current_level_over()) return;
  // Counts as paused only when the panel is up and time is stopped. If the panel is showing while
  // time still runs, pause() goes ahead and stops it.
  if (Pause_Penal->active_self() && world().time().scale == 0.0f) return;
  pause(false);
  program().log().info("Game_Play: paused as the app went to the background");
}

// Reads the saved volumes afresh on each call, so after a change in the store it has to be called
// again for the fields and the audio sources to follow.
void Game_Play::SoundCheck() {
  const SavedVolumes v = SavedVolumes::read(program().store());
  Backgroundfloat = v.background;
  UiEffectfloat = v.effects;
  v.apply(BackGroundAudio, UiEffectAudio);
}

void Game_Play::click() { play_click(*this, click_reported_); }

// Goes from the live controller to its Player and returns the CrosshairReticle found on that
// object. The result is null only when no controller is live; a live one must have its Player set,
// because the reference is followed unchecked.
CrosshairReticle* Game_Play::live_controller() const {
  CrosshairReticle* live = CrosshairReticle::Intance().get();
  if (live == nullptr) return nullptr;
  return &required<CrosshairReticle>(*live->Player, "the controller's Player", "CrosshairReticle");
}

// Names are compared exactly and exclude one another, so at most one branch runs. An unknown name
// does nothing, not even the click.
void Game_Play::OnClickFunction(std::string name) {
  eng::Program& p = program();
  if (name == "Pause") {
    click();
    pause(true);
  }
  if (name == "Resume") {
    click();
    Pause_Penal->set_active(false);
    // Once the level is over the controller stays off, so resuming cannot give the player's aim
    // and buttons back; the panel still closes and time still runs.
    if (CrosshairReticle* c = live_controller(); c != nullptr && !Level_Manager::current_level_over())
      c->set_enabled(true);
    world().time().scale = 1.0f;
  }
  if (name == "Restart") {
    click();
    interstitial();
    // The reloaded scene's own start puts the time scale back to 1.
    p.scenes().load_now(p.scenes().active_index());
  }
  if (name == "Home") {
    click();
    if (AdsManager* ads = AdsManager::facade("_ShowSolaceAd")) ads->_ShowSolaceAd();
    LoadingManager::instance()->LoadScene(std::string(scenes::kMainMenu));
    world().time().scale = 1.0f;
  }
  if (name == "Next") {
    const Level_Manager* lm = Level_Manager::instance().get();
    const int count = lm != nullptr ? lm->level_count() : kDefaultLevelCount;
    eng::Store& store = p.store();
    const int level = store.get_int(keys::kLevels);
    // The saved level counts from 0, so the last one is count - 1. With a count of 10, level 8
    // saves 9 and loads the gameplay scene again, while level 9 saves nothing and returns to the
    // main menu.
    if (level + 1 < count) {
      store.set_int(keys::kLevels, level + 1);
      interstitial();
      LoadingManager::instance()->LoadScene(std::string(scenes::kGameplay));
    } else {
      LoadingManager::instance()->LoadScene(std::string(scenes::kMainMenu));
    }
    world().time().scale = 1.0f;
  }
  // "Horn" is a name the buttons use, with nothing to do here.
  if (name == "Ok") {
    // Uses this object's own Player field instead of going through the live controller, and looks
    // it up before the level-over test, so Player is needed even when nothing gets enabled.
    auto& c = kPlayer.of(*this);
    if (!Level_Manager::current_level_over()) c.set_enabled(true);
  }
}

void Game_Play::play_box(const char* state) {
  kBox.play(*this, state);
}

// Leaves only the up arrow on offer after moving down; Up() does the reverse, so the same move
// cannot be chosen twice running from the arrows.
void Game_Play::Down() {
  UpArrow->set_active(true);
  DownArrow->set_active(false);
  play_box("BoxDown");
}

void Game_Play::Up() {
  UpArrow->set_active(false);
  DownArrow->set_active(true);
  play_box("BoxUp");
}

void Game_Play::ActionOk() {}

}  // namespace game
