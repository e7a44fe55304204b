#include "flow/LoadingManager.h"

#include "ads/AdsManager.h"
#include "flow/FlowStatics.h"
#include "flow/Splash.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/ui/Slider.h"

namespace game {

eng::Ref<LoadingManager>& LoadingManager::instance() { return eng::program().state<FlowStatics>().loadingManager; }

void LoadingManager::on_start() {
  instance() = this;
  // A kept-alive manager would switch once and then ignore every later request.
  if (game_object().keep_alive())
    program().log().error("LoadingManager on \"" + game_object().path() +
                          "\" is kept alive across scenes: it can switch scenes only once; give each scene its own");
}

void LoadingManager::LoadScene(std::string scene) {
  SceneName = std::move(scene);
  // A switch asked for during pause must still run its 5 s wait.
  world().time().scale = 1.0f;
  if (AdsManager* ads = AdsManager::facade("_DestroyBannerAd")) ads->_DestroyBannerAd();
  if (AdsManager* ads = AdsManager::facade("_ShowCustomBanner")) ads->_ShowCustomBanner();
  // Missing widgets are scene faults; the switch itself still happens.
  if (eng::SceneObject* panel = LoadingPanel.get())
    panel->set_active(true);
  else
    missing("LoadingPanel");
  start_routine(delay_routine());
}

eng::Routine LoadingManager::delay_routine() {
  co_await eng::wait_seconds(kPanelSeconds);
  loading = true;
}

void LoadingManager::on_update() {
  if (!loading || loadScene) return;
  loadScene = true;
  if (eng::Slider* bar = sliderBar.get())
    bar->game_object().set_active(true);
  else
    missing("sliderBar");
  start_routine(load_routine(SceneName));
}

eng::Routine LoadingManager::load_routine(std::string scene) {
  auto op = program().scenes().load_async(scene);
  if (!op) co_return;  // not in the build: the scene manager has said so
  while (!op->is_done()) {
    if (op->failed()) co_return;
    if (eng::Slider* bar = sliderBar.get()) bar->set_value(Splash::fraction(op->progress()));
    co_await eng::next_frame();
  }
}

void LoadingManager::missing(const char* field) {
  program().log().error("LoadingManager on \"" + game_object().path() + "\": " + field +
                        " is not set; switching to \"" + SceneName + "\" without it");
}

void LoadingManager::on_destroy() {
  // Quietly: the scene's facade may have gone first in the same unload.
  if (AdsManager* ads = AdsManager::instance().get()) ads->_DestroyCustomBannerAd();
}

eng::TypeInfo LoadingManager::describe() {
  return eng::TypeBuilder<LoadingManager>("LoadingManager")
      .shown("instance", [] { return LoadingManager::instance(); })
      .field("loadScene", &LoadingManager::loadScene)
      .field("SceneName", &LoadingManager::SceneName)
      .field("LoadingPanel", &LoadingManager::LoadingPanel)
      .field("sliderBar", &LoadingManager::sliderBar)
      .field("loading", &LoadingManager::loading)
      .method("LoadScene", &LoadingManager::LoadScene)
      .build();
}

}  // namespace game
