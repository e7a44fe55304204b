#pragma once
// Opens an address with the desktop's handler: runs `xdg-open ADDRESS` directly (argument vector, no
// shell), so nothing in the address is ever interpreted as a command.
#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/device/AddressOpener.h"

namespace eng {

class Log;

class SpawnOpener final : public AddressOpener {
 public:
  // `program` is looked up on PATH unless it contains a '/'.
  explicit SpawnOpener(Log& log, std::string program = "xdg-open");
  ~SpawnOpener() override;
  SpawnOpener(const SpawnOpener&) = delete;
  SpawnOpener& operator=(const SpawnOpener&) = delete;

  [[nodiscard]] bool open(const std::string& address) override;

 private:
  void reap();  // collects handlers that have finished, without waiting

  Log& log_;
  std::string program_;
  std::vector<pid_t> children_;
};

}  // namespace eng
