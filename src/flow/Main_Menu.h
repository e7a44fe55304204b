#pragma once
// The main menu: one panel at a time, driven by button handlers. Privacy (until accepted once,
// ever) -> main <-> settings / exit; main -> mode selection -> level selection -> play.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace eng {
class SceneObject;
class Slider;
class Text;
}  // namespace eng

namespace game {

class Notice;

class Main_Menu : public eng::Behaviour {
 public:
  static eng::TypeInfo describe();

  static constexpr const char* kStorePagePath = "/store/apps/details?id=";

  eng::Ref<eng::SceneObject> Main_Penal;
  eng::Ref<eng::SceneObject> loading;  // held for the scene
  eng::Ref<eng::SceneObject> Exit_Penal;
  eng::Ref<eng::SceneObject> Level_SelectionPenal;
  eng::Ref<eng::Text> TotalScore;
  eng::Ref<eng::SceneObject> Mode_Selection;
  eng::Ref<eng::SceneObject> SettingPenal;
  std::string PrivacyLink;
  std::string MoreLink;
  eng::Ref<eng::Slider> LoadingSlider;  // held for the scene
  eng::Ref<eng::Text> LoadingText;      // held for the scene
  eng::Ref<eng::SceneObject> PrivacyPenal;
  int CurrentValue = 0;
  // The store's web address; rate us opens <StoreAddress>/store/apps/details?id=<application id>.
  std::string StoreAddress = "https://play.google.com";
  // Says on screen when a page cannot be opened (no browser, no store app, a refused address).
  eng::Ref<Notice> AddressNotice;

  void on_start() override;

  void buttonClicked();
  void PrivacyAccept();
  void Play();
  void Mode_Selection_Back();
  void CareerMode();
  void FreeMode();
  void SelelctLevel(int level);
  void LevelBack();
  void Character_Back();
  void Setting();
  void SettingSave();
  void RateUs();
  void More();
  void Privay();
  void Exit();
  void ExitYes();
  void ExitNo();
  void Shop();
  void DaliyReward();
  void NextLevels() {}
  void PreviousLevels() {}
  void Instruction() {}
  void SoundVolume() {}
  void LevelLoded();

  // The store page of an application: trailing slashes of the address are dropped.
  [[nodiscard]] static std::string store_page(std::string address, const std::string& application_id);

 private:
  void switch_to_play();
  void open(const std::string& address, const char* what, const char* page);
  bool click_reported_ = false;
};

}  // namespace game
