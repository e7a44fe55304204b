/*
 * Shows a row of objects one after another in an endless loop, run by a routine that on_start
 * begins once all are hidden.
 */
#include "flow/LoadingImage.h"

#include "platform/core/DataReport.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

namespace game {

void LoadingImage::on_start() {
  hide_all();
  start_routine(dots_routine());
}

void LoadingImage::hide_all() {
  for (int i = 0; i < Dots.count(); ++i) Dots[i]->set_active(false);
}

eng::Routine LoadingImage::dots_routine() {
  int i = 0;
  while (i < Dots.count()) {
    Dots[i]->set_active(true);
    co_await eng::wait_seconds(kStepSeconds);
    // With 3 dots, they show at 0, 0.5 and 1 s, and all hide at 1.5 s. Resetting i keeps the loop
    // condition true, so only an empty table ends the routine.
    if (i == Dots.count() - 1) {
      hide_all();
      i = 0;
    } else {
      ++i;
    }
  }
}

void LoadingImage::on_check(eng::DataReport& report) const {
  if (Dots.empty()) report.problem("Dots", "no dots to show");
  report.all_set("Dots", Dots);
}

eng::TypeInfo LoadingImage::describe() {
  return eng::TypeBuilder<LoadingImage>("LoadingImage").field("Dots", &LoadingImage::Dots).build();
}

}  // namespace game
