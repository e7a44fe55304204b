#include "flow/FlowBehaviours.h"

#include "flow/DontDestroy.h"
#include "flow/LoadingImage.h"
#include "flow/LoadingManager.h"
#include "flow/Main_Menu.h"
#include "flow/Shopping.h"
#include "flow/Splash.h"
#include "flow/unlock.h"
#include "platform/core/Registry.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

void register_flow_behaviours(eng::Registry& registry) {
  registry.add(eng::TypeBuilder<Splash>("Splash")
                   .field("loadScene", &Splash::loadScene)
                   .field("LoadingSceneName", &Splash::LoadingSceneName)
                   .field("loadingText", &Splash::loadingText)
                   .field("sliderBar", &Splash::sliderBar)
                   .field("loading", &Splash::loading)
                   .build());
  registry.add(eng::TypeBuilder<LoadingManager>("LoadingManager")
                   .shown("instance", [] { return LoadingManager::instance(); })
                   .field("loadScene", &LoadingManager::loadScene)
                   .field("SceneName", &LoadingManager::SceneName)
                   .field("LoadingPanel", &LoadingManager::LoadingPanel)
                   .field("sliderBar", &LoadingManager::sliderBar)
                   .field("loading", &LoadingManager::loading)
                   .method("LoadScene", &LoadingManager::LoadScene)
                   .build());
  registry.add(eng::TypeBuilder<LoadingImage>("LoadingImage").field("Dots", &LoadingImage::Dots).build());
  registry.add(eng::TypeBuilder<DontDestroy>("DontDestroy").build());
  registry.add(eng::TypeBuilder<Main_Menu>("Main_Menu")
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
                   .build());
  registry.add(eng::TypeBuilder<unlock>("unlock").field("Locks", &unlock::Locks).field("loci", &unlock::loci).build());
  registry.add(eng::TypeBuilder<Shopping>("Shopping")
                   .shown("instance", [] { return Shopping::instance(); })
                   .field("Shop", &Shopping::Shop)
                   .method("ShowShop", &Shopping::ShowShop)
                   .method("HideShop", &Shopping::HideShop)
                   .method("PlayButtonClick", &Shopping::PlayButtonClick)
                   .build());
}

}  // namespace game
