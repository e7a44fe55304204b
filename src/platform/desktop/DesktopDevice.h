#pragma once
// The headless device services plus what reaches the window system: the pointer cursor and the
// screen saver (the sleep timeout). Addresses open with the desktop's handler (SpawnOpener: an
// argument vector, never a shell). Calls made before the window exists are applied when it opens.
#include "platform/device/HeadlessDevice.h"

namespace eng {

class DesktopDevice final : public HeadlessDevice {
 public:
  DesktopDevice(Log& log, DeviceSettings settings);

  void set_cursor_visible(bool visible) override;
  void set_sleep_timeout(SleepTimeout timeout) override;

  // The window opened: apply the cursor and sleep settings made so far.
  void window_opened();

 private:
  void apply_cursor() const;
  void apply_sleep() const;
  bool window_ = false;
};

}  // namespace eng
