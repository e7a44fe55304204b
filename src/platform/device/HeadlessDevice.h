#pragma once
// Device services without a window: state kept in memory, addresses handed to a pluggable opener
// (a RecordingOpener unless told otherwise). A desktop device can derive from it and override the
// calls that reach the window system (cursor, sleep timeout).
#include <memory>
#include <string>
#include <string_view>

#include "platform/device/AddressOpener.h"
#include "platform/device/AddressPolicy.h"
#include "platform/device/Clock.h"
#include "platform/device/Device.h"
#include "platform/device/Locale.h"

namespace eng {

class Log;

class HeadlessDevice : public Device {
 public:
  explicit HeadlessDevice(Log& log, DeviceSettings settings = {}, std::unique_ptr<AddressOpener> opener = nullptr);
  ~HeadlessDevice() override;
  HeadlessDevice(const HeadlessDevice&) = delete;
  HeadlessDevice& operator=(const HeadlessDevice&) = delete;

  [[nodiscard]] Platform platform() const override { return platform_; }
  void set_platform(Platform platform) override { platform_ = platform; }
  [[nodiscard]] const std::string& application_identifier() const override { return application_identifier_; }
  void set_application_identifier(std::string id) { application_identifier_ = std::move(id); }

  bool open_address(std::string_view address) override;
  [[nodiscard]] const AddressPolicy& address_policy() const { return policy_; }
  [[nodiscard]] AddressOpener& opener() { return *opener_; }
  void set_opener(std::unique_ptr<AddressOpener> opener);

  void quit() override;
  [[nodiscard]] bool quit_requested() const override { return quit_requested_; }

  void set_cursor_visible(bool visible) override { cursor_visible_ = visible; }
  [[nodiscard]] bool cursor_visible() const override { return cursor_visible_; }

  void set_sleep_timeout(SleepTimeout timeout) override { sleep_timeout_ = timeout; }
  [[nodiscard]] SleepTimeout sleep_timeout() const override { return sleep_timeout_; }

  [[nodiscard]] Clock& clock() override { return clock_; }
  [[nodiscard]] const Clock& clock() const override { return clock_; }

  [[nodiscard]] const Locale& locale() const override { return locale_; }
  void set_locale(const Locale& locale) override { locale_ = locale; }
  // By name; an unknown name logs a note, selects en-US and returns false.
  bool select_locale(std::string_view name);

 protected:
  Log& log() { return log_; }

 private:
  Log& log_;
  Platform platform_;
  std::string application_identifier_;
  AddressPolicy policy_;
  std::unique_ptr<AddressOpener> opener_;
  bool quit_requested_ = false;
  bool cursor_visible_ = true;
  SleepTimeout sleep_timeout_ = SleepTimeout::system_setting();
  Clock clock_;
  Locale locale_;
};

}  // namespace eng
