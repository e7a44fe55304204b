#pragma once
// The device and application services the game calls. One implementation per front-end; the
// headless one (HeadlessDevice) keeps everything in memory and records what a device would do.
#include <string>
#include <string_view>

#include "platform/core/Platform.h"
#include "platform/device/SleepTimeout.h"

namespace eng {

class Clock;
class Locale;

struct DeviceSettings {
  Platform platform = Platform::Other;
  std::string application_identifier = "com.prankhouse.game";
  std::string store_scheme = "market";  // the store's own pages: "market://details?id=..."
  std::string locale = "en-US";         // unknown names fall back to en-US with a logged note
};

class Device {
 public:
  virtual ~Device();

  [[nodiscard]] virtual Platform platform() const = 0;
  virtual void set_platform(Platform platform) = 0;
  [[nodiscard]] virtual const std::string& application_identifier() const = 0;

  // Checked by the address policy: a refusal logs one error line with the reason and returns false.
  // An accepted address is logged ("Open address: <address>") and handed to the opener.
  virtual bool open_address(std::string_view address) = 0;

  // Asks the main loop to end; it reads quit_requested() once a frame.
  virtual void quit() = 0;
  [[nodiscard]] virtual bool quit_requested() const = 0;

  virtual void set_cursor_visible(bool visible) = 0;
  [[nodiscard]] virtual bool cursor_visible() const = 0;

  virtual void set_sleep_timeout(SleepTimeout timeout) = 0;
  [[nodiscard]] virtual SleepTimeout sleep_timeout() const = 0;

  [[nodiscard]] virtual Clock& clock() = 0;
  [[nodiscard]] virtual const Clock& clock() const = 0;

  [[nodiscard]] virtual const Locale& locale() const = 0;
  virtual void set_locale(const Locale& locale) = 0;
};

}  // namespace eng
