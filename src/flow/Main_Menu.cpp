/*
 * Drives the menu's panels from button handlers: a typical handler plays the click, hides the
 * panel it leaves and shows the one it enters. Choices that must outlive the menu, such as privacy
 * acceptance, free mode and the chosen level, go to the store, and the two ways into play then
 * hand over to LoadingManager. Links to outside pages run through one helper, which reports a
 * failure on screen. The panels are dereferenced without a test, so they must be set in the scene.
 */
#include "flow/Main_Menu.h"

#include <string>

#include "ads/AdsManager.h"
#include "flow/ClickSound.h"
#include "flow/LoadingManager.h"
#include "flow/Notice.h"
#include "flow/SavedKeys.h"
#include "flow/SceneNames.h"
#include "flow/Shopping.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/store/Store.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "rewards/Vel_DailyRewards.h"

namespace game {

namespace {
// A null facade skips the ad and the menu carries on, here and in show_interstitial.
void show_banner() {
  if (AdsManager* ads = AdsManager::facade("_ShowBannerAd")) ads->_ShowBannerAd();
}
void show_interstitial() {
  if (AdsManager* ads = AdsManager::facade("_ShowInterstitialAd")) ads->_ShowInterstitialAd();
}
}  // namespace

void Main_Menu::on_start() {
  eng::Audio::set_listener_volume(1.0f);
  TotalScore->set_text(std::to_string(program().store().get_int(keys::kCoins)));
  // Until the terms are accepted the panels stay as the scene has them and no banner is requested;
  // PrivacyAccept does that part later.
  if (program().store().get_int(keys::kAccept) == 1) {
    PrivacyPenal->set_active(false);
    Main_Penal->set_active(true);
    show_banner();
  }
  // The menu runs at normal game speed, whatever scale was in force before it started.
  world().time().scale = 1.0f;
  CurrentValue = 0;
  program().device().set_cursor_visible(true);
}

// The flag goes by reference so that play_click can remember, for this menu, that a missing audio
// source has been reported.
void Main_Menu::buttonClicked() { play_click(*this, click_reported_); }

void Main_Menu::PrivacyAccept() {
  buttonClicked();
  PrivacyPenal->set_active(false);
  Main_Penal->set_active(true);
  // From now on on_start finds 1 here and goes straight to the main panel.
  program().store().set_int(keys::kAccept, 1);
  show_banner();
}

void Main_Menu::Play() {
  buttonClicked();
  Main_Penal->set_active(false);
  Mode_Selection->set_active(true);
}

void Main_Menu::Mode_Selection_Back() {
  buttonClicked();
  Mode_Selection->set_active(false);
  Main_Penal->set_active(true);
  buttonClicked();
}

// Shows the level panel but starts nothing: the switch to play waits for SelelctLevel.
void Main_Menu::CareerMode() {
  buttonClicked();
  Mode_Selection->set_active(false);
  Level_SelectionPenal->set_active(true);
  show_interstitial();
}

void Main_Menu::FreeMode() {
  buttonClicked();
  // Written before the switch is requested, so the flag is in place when the play scene comes up.
  // The stored level index is left as it was.
  program().store().set_int(keys::kFreeMode, 1);
  Mode_Selection->set_active(false);
  show_interstitial();
  switch_to_play();
}

// The index counts from 0 and is stored exactly as the button passes it, so 0 asks for the first
// level.
void Main_Menu::SelelctLevel(int level) {
  buttonClicked();
  // Stored before the switch starts: the play scene reads it when it comes up.
  program().store().set_int(keys::kLevels, level);
  if (AdsManager* ads = AdsManager::facade("_DestroyBannerAd")) ads->_DestroyBannerAd();
  show_interstitial();
  switch_to_play();
}

// Needs a LoadingManager whose on_start has run, since the instance is dereferenced unchecked.
// LoadScene returns after starting its wait, so the menu keeps running behind the loading panel
// for a while.
void Main_Menu::switch_to_play() { LoadingManager::instance()->LoadScene(std::string(scenes::kGamePlay)); }

void Main_Menu::LevelBack() {
  buttonClicked();
  Level_SelectionPenal->set_active(false);
  Mode_Selection->set_active(true);
}

void Main_Menu::Character_Back() {
  buttonClicked();
  Level_SelectionPenal->set_active(true);
}

void Main_Menu::Setting() {
  buttonClicked();
  SettingPenal->set_active(true);
  Main_Penal->set_active(false);
}

// Swaps the panels back and writes no key itself.
void Main_Menu::SettingSave() {
  buttonClicked();
  SettingPenal->set_active(false);
  Main_Penal->set_active(true);
}

// Takes the address by value, so trimming leaves the caller's field alone. The path begins with
// its own slash: "host//" and "app" give "host/store/apps/details?id=app", with no doubled slash
// after the host.
std::string Main_Menu::store_page(std::string address, const std::string& application_id) {
  while (!address.empty() && address.back() == '/') address.pop_back();
  return address + kStorePagePath + application_id;
}

// An empty address and one the device turns down end in the same notice to the player. `what`
// names the field for the log, while `page` is the wording shown on screen.
void Main_Menu::open(const std::string& address, const char* what, const char* page) {
  bool opened = false;
  if (address.empty())
    program().log().error("Main_Menu on \"" + game_object().path() + "\": " + what + " is empty; nothing opened");
  else
    // The device checks the address (web or store pages only) and logs a refusal.
    opened = program().device().open_address(address);
  if (opened) return;
  // With no notice to show, the log gets the failure instead, so it is not lost.
  if (Notice* notice = AddressNotice.get())
    notice->Show(std::string("Couldn't open the ") + page + ". Try again later.");
  else
    program().log().error("Main_Menu on \"" + game_object().path() + "\": AddressNotice is not set; the failure is not shown");
}

void Main_Menu::RateUs() {
  buttonClicked();
  open(store_page(StoreAddress, program().device().application_identifier()), "StoreAddress", "store page");
}

void Main_Menu::More() {
  buttonClicked();
  open(MoreLink, "MoreLink", "games page");
}

void Main_Menu::Privay() {
  buttonClicked();
  open(PrivacyLink, "PrivacyLink", "privacy policy");
}

// Asks for confirmation and leaves the program running; ExitYes is what quits.
void Main_Menu::Exit() {
  buttonClicked();
  Main_Penal->set_active(false);
  Exit_Penal->set_active(true);
}

void Main_Menu::ExitYes() {
  program().device().quit();
  buttonClicked();
}

void Main_Menu::ExitNo() {
  Exit_Penal->set_active(false);
  Main_Penal->set_active(true);
  buttonClicked();
}

// Relies on a Shopping component having registered itself in on_start.
void Main_Menu::Shop() { Shopping::instance()->ShowShop(); }

void Main_Menu::DaliyReward() { Vel_DailyRewards::instance()->OpenDailyRewards(); }

void Main_Menu::LevelLoded() {
  eng::Store& store = program().store();
  store.set_int(keys::kLevels, store.get_int(keys::kLevels));
}

// Registered names are strings separate from the member pointers, so renaming a member in C++
// leaves its registered name unchanged until the string is edited too.
eng::TypeInfo Main_Menu::describe() {
  return eng::TypeBuilder<Main_Menu>("Main_Menu")
      .field("Main_Penal", &Main_Menu::Main_Penal)
      .field("loading", &Main_Menu::loading)
      .field("Exit_Penal", &Main_Menu::Exit_Penal)
      .field("Level_SelectionPenal", &Main_Menu::Level_SelectionPenal)
      .field("TotalScore", &Main_Menu::TotalScore)
      .field("Mode_Selection", &Main_Menu::Mode_Selection)
      .field("SettingPenal", &Main_Menu::SettingPenal)
      .field("PrivacyLink", &Main_Menu::PrivacyLink)
      .field("MoreLink", &Main_Menu::MoreLink)
      .field("LoadingSlider", &Main_Menu::LoadingSlider)
      .field("LoadingText", &Main_Menu::LoadingText)
      .field("PrivacyPenal", &Main_Menu::PrivacyPenal)
      .field("CurrentValue", &Main_Menu::CurrentValue)
      .field("StoreAddress", &Main_Menu::StoreAddress)
      .field("AddressNotice", &Main_Menu::AddressNotice)
      .method("buttonClicked", &Main_Menu::buttonClicked)
      .method("PrivacyAccept", &Main_Menu::PrivacyAccept)
      .method("Play", &Main_Menu::Play)
      .method("Mode_Selection_Back", &Main_Menu::Mode_Selection_Back)
      .method("CareerMode", &Main_Menu::CareerMode)
      .method("FreeMode", &Main_Menu::FreeMode)
      .method("SelelctLevel", &Main_Menu::SelelctLevel)
      .method("LevelBack", &Main_Menu::LevelBack)
      .method("Character_Back", &Main_Menu::Character_Back)
      .method("Setting", &Main_Menu::Setting)
      .method("SettingSave", &Main_Menu::SettingSave)
      .method("RateUs", &Main_Menu::RateUs)
      .method("More", &Main_Menu::More)
      .method("Privay", &Main_Menu::Privay)
      .method("Exit", &Main_Menu::Exit)
      .method("ExitYes", &Main_Menu::ExitYes)
      .method("ExitNo", &Main_Menu::ExitNo)
      .method("Shop", &Main_Menu::Shop)
      .method("DaliyReward", &Main_Menu::DaliyReward)
      .method("NextLevels", &Main_Menu::NextLevels)
      .method("PreviousLevels", &Main_Menu::PreviousLevels)
      .method("Instruction", &Main_Menu::Instruction)
      .method("SoundVolume", &Main_Menu::SoundVolume)
      .method("LevelLoded", &Main_Menu::LevelLoded)
      .build();
}

}  // namespace game
