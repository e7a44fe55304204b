// Included first in every file of the browser build. Debian's emscripten (3.1.6) ships a libc++
// that lacks three C++20/17 pieces the code uses: std::bit_cast and floating-point to_chars and
// from_chars. These fill them in with the same results (shortest text that reads back to the same
// value; the C locale, which is the only one in the browser build).
#pragma once
#ifdef __cplusplus
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#if !defined(__cpp_lib_to_chars) && !defined(PH_WEB_FLOAT_CHARCONV)
#define PH_WEB_FLOAT_CHARCONV 1
namespace ph_web_compat {

template <class T>
std::to_chars_result float_to_chars(char* first, char* last, T value, bool fixed, int max_digits) {
  char buf[512];
  int n = 0;
  {
    // The fewest digits that read back to the same value.
    for (int digits = fixed ? 0 : 1; digits <= max_digits; ++digits) {
      n = fixed ? std::snprintf(buf, sizeof buf, "%.*f", digits, static_cast<double>(value))
                : std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
      if (!std::isfinite(value)) break;
      const T back = std::is_same_v<T, float> ? static_cast<T>(std::strtof(buf, nullptr)) : static_cast<T>(std::strtod(buf, nullptr));
      if (back == value) break;
    }
  }
  if (n < 0 || n > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, buf, static_cast<std::size_t>(n));
  return {first + n, std::errc{}};
}

template <class T>
std::from_chars_result float_from_chars(const char* first, const char* last, T& value) {
  // from_chars takes no leading space, no plus sign and no hex prefix.
  if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first)) != 0)
    return {first, std::errc::invalid_argument};
  const std::string text(first, last);
  if (text.find_first_of("xX") != std::string::npos && text.find_first_of("0123456789") < text.find_first_of("xX"))
    return {first, std::errc::invalid_argument};
  char* end = nullptr;
  errno = 0;
  const double parsed = std::is_same_v<T, float> ? static_cast<double>(std::strtof(text.c_str(), &end)) : std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  value = static_cast<T>(parsed);
  return {stop, std::errc{}};
}

}  // namespace ph_web_compat

namespace std {
inline to_chars_result to_chars(char* first, char* last, float value) {
  return ph_web_compat::float_to_chars(first, last, value, false, 9);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return ph_web_compat::float_to_chars(first, last, value, false, 17);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
  return format == chars_format::fixed ? ph_web_compat::float_to_chars(first, last, value, true, 9)
                                       : ph_web_compat::float_to_chars(first, last, value, false, 9);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
  return format == chars_format::fixed ? ph_web_compat::float_to_chars(first, last, value, true, 17)
                                       : ph_web_compat::float_to_chars(first, last, value, false, 17);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
  return ph_web_compat::float_from_chars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  return ph_web_compat::float_from_chars(first, last, value);
}
}  // namespace std
#endif
#endif
