#pragma once
// The in-game buttons: pause, resume, restart, home, next level and OK all call OnClickFunction with
// their own name (exact, case-sensitive); the two arrows slide a box up and down. When created it
// applies the saved volumes to the scene's music and effects.
//
// Once the level has ended, Resume and OK no longer switch the interaction controller back on (a
// won or lost level stays over behind its panel).
//
// When the app goes to the background during play, the pause panel opens as "Pause" opens it
// (BackgroundPause), so the player comes back to a paused level.
#include <optional>
#include <string>

#include "level/BackgroundPause.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace eng {
class AudioSource;
class DataReport;
class SceneObject;
struct TypeInfo;
}  // namespace eng

namespace game {

class CrosshairReticle;

class Game_Play : public eng::Behaviour {
 public:
  [[nodiscard]] static eng::TypeInfo describe();
  [[nodiscard]] static eng::Ref<Game_Play>& Game();
  static constexpr const char* BackGroundPrefeb = "BackGroundPrefeb";
  static constexpr const char* UiEffectprefeb = "UiEffectprefeb";
  // Levels "Next" can reach when the scene has no level manager to say how many it holds.
  static constexpr int kDefaultLevelCount = 10;

  eng::Ref<eng::SceneObject> Pause_Penal;
  eng::Ref<eng::SceneObject> Player;
  bool True = false;
  eng::Ref<eng::SceneObject> CF2Control;
  eng::Ref<eng::SceneObject> BoxUpDown;
  eng::Ref<eng::SceneObject> UpArrow;
  eng::Ref<eng::SceneObject> DownArrow;
  float Backgroundfloat = 0.0f;
  float UiEffectfloat = 0.0f;
  eng::Ref<eng::AudioSource> BackGroundAudio;
  eng::Ref<eng::AudioSource> UiEffectAudio;

  void on_check(eng::DataReport& report) const override;
  void on_create() override;
  void on_start() override;
  void on_destroy() override;

  void OnClickFunction(std::string name);
  void Up();
  void Down();
  void ActionOk();
  void SoundCheck();
  // The app went to the background: while the level is being played and not already paused, the
  // pause of "Pause", without its click and interstitial (nobody pressed anything, and an ad must
  // not come up while the player is away).
  void pause_in_background();

 private:
  void click();
  // The controller on the live controller's player, or null before it has started.
  [[nodiscard]] CrosshairReticle* live_controller() const;
  void play_box(const char* state);
  // The steps of "Pause" after the click, with or without its interstitial.
  void pause(bool with_ad);
  bool click_reported_ = false;
  std::optional<BackgroundPause> background_pause_;
};

}  // namespace game
