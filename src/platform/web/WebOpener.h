#pragma once
// Opens an address the policy accepted in a new browser tab, with no opener and no referrer, so
// the page opened can neither reach back into the game nor learn where it came from.
#include "platform/device/AddressOpener.h"

namespace eng {

class Log;

class WebOpener final : public AddressOpener {
 public:
  explicit WebOpener(Log& log) : log_(log) {}
  [[nodiscard]] bool open(const std::string& address) override;

 private:
  Log& log_;
};

}  // namespace eng
