#pragma once
// Names of assets looked up by name (sounds, clips, resources): a plain file name, never a path.
#include <cstddef>
#include <string_view>

namespace eng {

// [A-Za-z0-9_.-], 1 to `max_length` characters, not starting with '.' and holding no "..".
[[nodiscard]] constexpr bool is_plain_asset_name(std::string_view name, std::size_t max_length = 128) noexcept {
  if (name.empty() || name.size() > max_length || name.front() == '.' || name.find("..") != std::string_view::npos)
    return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

}  // namespace eng
