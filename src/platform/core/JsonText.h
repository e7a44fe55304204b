#pragma once
// Reading JSON the game did not write itself (scene data, the build list, clips, textures,
// resources): one nesting limit for all of it, and values shown short in messages.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace eng {

// Deeper nesting is a mistake, and the recursive copies, comparisons and dumps that follow a parse
// would exhaust the stack on it.
constexpr int kMaxJsonDepth = 200;

// The line of the first list or object nested deeper than `limit`, or 0. Looks at the text only.
[[nodiscard]] std::size_t json_too_deep(std::string_view text, int limit = kMaxJsonDepth);

// "[json.exception.parse_error.101] parse error at line 3, column 5: ..." without the prefix.
[[nodiscard]] std::string json_reason(const std::exception& e);

// Parses `text` into `out`. On failure `why` says what is wrong and how to mend it, for the caller
// to put after the file's name: "lists and objects nest deeper than ..." or "not valid JSON (...)".
[[nodiscard]] bool parse_json(std::string_view text, nlohmann::json& out, std::string& why);

// A value as written, cut short for a message (a long string is cut before it is dumped).
[[nodiscard]] std::string json_shown(const nlohmann::json& j, std::size_t max = 40);

// Range checks: a whole number that does not fit would wrap, a number beyond a float would become
// infinity; both are refused where they are read.
template <class T>
bool whole_fits(const nlohmann::json& j) {
  if (j.is_number_unsigned()) return std::cmp_less_equal(j.get<std::uint64_t>(), std::numeric_limits<T>::max());
  const auto v = j.get<std::int64_t>();
  return std::in_range<T>(v);
}
template <class T>
std::string whole_range_text() {
  return "expected a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
         std::to_string(std::numeric_limits<T>::max());
}
template <class T>
bool finite_fits(const nlohmann::json& j) {
  const double d = j.get<double>();
  return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max());
}

}  // namespace eng
