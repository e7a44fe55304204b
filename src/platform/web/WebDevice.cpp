/*
 * Adds the browser's part to the headless device: each override lets the base class take the call
 * first, then passes it to the page as 0 or 1.
 */
#include "platform/web/WebDevice.h"

#include <memory>

#include "platform/web/WebOpener.h"

extern "C" {
void ph_web_set_cursor(int visible);
void ph_web_keep_awake(int on);
}

namespace eng {

WebDevice::WebDevice(Log& log, DeviceSettings settings)
    : HeadlessDevice(log, std::move(settings), std::make_unique<WebOpener>(log)) {}

void WebDevice::set_cursor_visible(bool visible) {
  HeadlessDevice::set_cursor_visible(visible);
  ph_web_set_cursor(visible ? 1 : 0);
}

void WebDevice::set_sleep_timeout(SleepTimeout timeout) {
  HeadlessDevice::set_sleep_timeout(timeout);
  ph_web_keep_awake(timeout.kind == SleepTimeout::Kind::NeverSleep ? 1 : 0);
}

}  // namespace eng
