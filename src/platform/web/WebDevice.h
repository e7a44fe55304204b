#pragma once
// The headless device services plus what reaches the browser: addresses open in a new tab
// (WebOpener), "never sleep" holds a screen wake lock, and the cursor shows or hides over the canvas.
#include "platform/device/HeadlessDevice.h"

namespace eng {

class WebDevice final : public HeadlessDevice {
 public:
  WebDevice(Log& log, DeviceSettings settings);

  void set_cursor_visible(bool visible) override;
  void set_sleep_timeout(SleepTimeout timeout) override;
};

}  // namespace eng
