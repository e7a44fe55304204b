/*
 * Screens and logs address requests, records a quit request and selects a locale by name, with no
 * window system involved. An address goes through the policy first and reaches the opener only
 * when accepted; the opener's own result is then what the caller gets. The constructor and the
 * setter both replace a null opener with a RecordingOpener, so the later dereference needs no
 * check.
 */
#include "platform/device/HeadlessDevice.h"

#include "platform/core/Log.h"
#include "platform/device/RecordingOpener.h"

namespace eng {

namespace {

// An address goes into a log line: keep it on one line and of sane length.
std::string printable(std::string_view address) {
  constexpr std::size_t kShown = 200;
  std::string out;
  for (char c : address.substr(0, kShown)) {
    // Where char is signed, bytes from 0x80 up are negative and would count as control characters
    // without this cast.
    const auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  if (address.size() > kShown) out += "...";
  return out;
}

}  // namespace

// The locale is selected in the body because that may write to the log and assigns locale_, so
// both must already be initialised.
HeadlessDevice::HeadlessDevice(Log& log, DeviceSettings settings, std::unique_ptr<AddressOpener> opener)
    : log_(log),
      platform_(settings.platform),
      application_identifier_(std::move(settings.application_identifier)),
      policy_(std::move(settings.store_scheme)),
      opener_(opener ? std::move(opener) : std::make_unique<RecordingOpener>()) {
  (void)select_locale(settings.locale);
}

HeadlessDevice::~HeadlessDevice() = default;

void HeadlessDevice::set_opener(std::unique_ptr<AddressOpener> opener) {
  opener_ = opener ? std::move(opener) : std::make_unique<RecordingOpener>();
}

bool HeadlessDevice::open_address(std::string_view address) {
  const AddressVerdict verdict = policy_.check(address);
  if (!verdict) {
    log_.error("Refused to open address '" + printable(address) + "': " + verdict.reason);
    return false;
  }
  const std::string text(address);
  log_.info("Open address: " + text);
  return opener_->open(text);
}

void HeadlessDevice::quit() {
  if (!quit_requested_) log_.info("Quit requested");
  quit_requested_ = true;
}

bool HeadlessDevice::select_locale(std::string_view name) {
  if (auto found = Locale::find(name)) {
    locale_ = *found;
    return true;
  }
  log_.info("Unknown locale '" + printable(name) + "'; using en-US");
  locale_ = Locale();
  return false;
}

}  // namespace eng
