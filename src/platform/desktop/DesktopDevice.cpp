#include "platform/desktop/DesktopDevice.h"

#include <memory>

#include <SDL2/SDL.h>

#include "platform/device/SpawnOpener.h"

namespace eng {

DesktopDevice::DesktopDevice(Log& log, DeviceSettings settings)
    : HeadlessDevice(log, std::move(settings), std::make_unique<SpawnOpener>(log)) {}

void DesktopDevice::set_cursor_visible(bool visible) {
  HeadlessDevice::set_cursor_visible(visible);
  apply_cursor();
}

void DesktopDevice::set_sleep_timeout(SleepTimeout timeout) {
  HeadlessDevice::set_sleep_timeout(timeout);
  apply_sleep();
}

void DesktopDevice::window_opened() {
  window_ = true;
  apply_cursor();
  apply_sleep();
}

void DesktopDevice::apply_cursor() const {
  if (window_) (void)SDL_ShowCursor(cursor_visible() ? SDL_ENABLE : SDL_DISABLE);
}

void DesktopDevice::apply_sleep() const {
  if (!window_) return;
  // A desktop cannot be given a number of seconds: anything but "never" leaves it to the system.
  if (sleep_timeout().kind == SleepTimeout::Kind::NeverSleep) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
}

}  // namespace eng
