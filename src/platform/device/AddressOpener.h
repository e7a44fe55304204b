#pragma once
// Hands an address that the policy accepted to whatever opens it: the system's handler on a desktop,
// a recorder in headless runs. Pluggable so each front-end brings its own.
#include <string>

namespace eng {

class AddressOpener {
 public:
  virtual ~AddressOpener() = default;
  // False when the address could not be handed on (the reason is logged by the opener).
  [[nodiscard]] virtual bool open(const std::string& address) = 0;
};

}  // namespace eng
