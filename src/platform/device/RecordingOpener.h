#pragma once
// Keeps every address it is asked to open, for headless runs and tests.
#include <string>
#include <vector>

#include "platform/device/AddressOpener.h"

namespace eng {

class RecordingOpener final : public AddressOpener {
 public:
  [[nodiscard]] bool open(const std::string& address) override;
  [[nodiscard]] const std::vector<std::string>& opened() const { return opened_; }
  void clear() { opened_.clear(); }

 private:
  std::vector<std::string> opened_;
};

}  // namespace eng
