#pragma once
// Which addresses the game may hand to the system to open: web pages and the store's own pages only.
// Anything that could be read as a command, a local file or a script is refused with a reason.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

struct AddressVerdict {
  bool allowed = false;
  std::string reason;  // why it was refused; empty when allowed
  explicit operator bool() const { return allowed; }
};

class AddressPolicy {
 public:
  static constexpr std::size_t kMaxLength = 2048;

  // `store_scheme`: the scheme of the store's own pages ("market://details?id=...").
  explicit AddressPolicy(std::string store_scheme = "market");

  void set_store_scheme(std::string scheme) { store_scheme_ = std::move(scheme); }
  [[nodiscard]] const std::string& store_scheme() const { return store_scheme_; }

  // Allowed: http://HOST..., https://HOST... and STORE:..., schemes in any letter case.
  [[nodiscard]] AddressVerdict check(std::string_view address) const;

 private:
  std::string store_scheme_;
};

}  // namespace eng
