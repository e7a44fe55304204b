#pragma once
// How `expect field` and `expect pref float` compare: as text, except that numbers, vectors
// "(a, b, c)" and lists "[a, b]" (nested too) compare number by number within a tolerance, since a
// float printed and read back rarely matches its designer's text to the last digit.
#include <string_view>

namespace app {

inline constexpr double kValueTolerance = 1e-4;

// True if `found` matches `expected`: both read as the same shape of numbers, each within
// `tolerance`; otherwise the same text exactly.
[[nodiscard]] bool values_match(std::string_view expected, std::string_view found,
                                double tolerance = kValueTolerance);

// Both numbers within `tolerance` (absolute).
[[nodiscard]] bool numbers_match(double expected, double found, double tolerance = kValueTolerance);

}  // namespace app
