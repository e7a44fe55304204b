/*
 * Starts a coroutine whenever the panel is enabled; it sleeps on the real clock and then switches
 * off the object it sits on.
 */
#include "ads/adLoadingCanvas.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

namespace game {

eng::TypeInfo adLoadingCanvas::describe() { return eng::TypeBuilder<adLoadingCanvas>("adLoadingCanvas").build(); }

void adLoadingCanvas::on_enable() { start_routine(disableObject()); }

eng::Routine adLoadingCanvas::disableObject() {
  co_await eng::wait_real_seconds(kSeconds);
  game_object().set_active(false);
}

}  // namespace game
