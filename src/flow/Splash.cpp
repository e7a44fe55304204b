#include "flow/Splash.h"

#include <algorithm>
#include <charconv>

#include "flow/SavedKeys.h"
#include "platform/core/DataReport.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/device/Device.h"
#include "platform/store/Store.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

float Splash::fraction(float progress) noexcept { return std::clamp(progress / 0.9f, 0.0f, 1.0f); }

std::string Splash::percent_text(float f) {
  char buf[64];
  // Fixed notation: a tiny fraction must not come out as "1e-05%".
  const auto r = std::to_chars(buf, buf + sizeof buf, f * 100.0f, std::chars_format::fixed);
  return std::string(buf, r.ptr) + "%";
}

void Splash::on_start() {
  auto& store = program().store();
  store.set_int(keys::kRateUsPanel, 0);
  store.set_int(keys::kShowRatePanel, 0);
  store.set_int(keys::kGameSound, 0);
  program().device().set_sleep_timeout(eng::SleepTimeout::never_sleep());
  start_routine(wait_routine());
}

eng::Routine Splash::wait_routine() {
  co_await eng::wait_seconds(kWaitSeconds);
  loading = true;
}

void Splash::on_update() {
  if (!loading || loadScene) return;
  loadScene = true;
  // A missing bar is a scene fault, but it must not keep the player on the splash for ever.
  if (eng::Slider* bar = sliderBar.get())
    bar->game_object().set_active(true);
  else
    program().log().error("Splash on \"" + game_object().path() + "\": sliderBar is not set; loading without a bar");
  start_routine(load_routine(LoadingSceneName));
}

eng::Routine Splash::load_routine(std::string scene) {
  auto op = program().scenes().load_async(scene);
  if (!op) co_return;  // not in the build: the scene manager has said so
  while (!op->is_done()) {
    if (op->failed()) co_return;  // its errors are in the log; the splash stays
    const float f = fraction(op->progress());
    if (eng::Slider* bar = sliderBar.get()) bar->set_value(f);
    if (eng::Text* text = loadingText.get()) text->set_text(percent_text(f));
    co_await eng::next_frame();
  }
}

void Splash::on_check(eng::DataReport& report) const {
  if (LoadingSceneName.empty()) report.problem("LoadingSceneName", "empty; the splash has no scene to load");
}

eng::TypeInfo Splash::describe() {
  return eng::TypeBuilder<Splash>("Splash")
      .field("loadScene", &Splash::loadScene)
      .field("LoadingSceneName", &Splash::LoadingSceneName)
      .field("loadingText", &Splash::loadingText)
      .field("sliderBar", &Splash::sliderBar)
      .field("loading", &Splash::loading)
      .build();
}

}  // namespace game
