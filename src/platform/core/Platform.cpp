/*
 * Converts between Platform values and their lowercase names. Parsing compares the text with what
 * to_string gives for each value, so both directions share one spelling.
 */
#include "platform/core/Platform.h"

#include <algorithm>
#include <cctype>

namespace eng {

namespace {

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts matter: tolower is undefined for a negative char other than EOF.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::optional<Platform> parse_platform(std::string_view text) {
  // A new platform must be listed here too, or its name parses to nullopt.
  for (Platform p : {Platform::Android, Platform::IOS, Platform::Other})
    if (equals_ignoring_case(text, to_string(p))) return p;
  return std::nullopt;
}

std::string_view to_string(Platform platform) {
  switch (platform) {
    case Platform::Android: return "android";
    case Platform::IOS: return "ios";
    case Platform::Other: return "other";
  }
  return "other";
}

}  // namespace eng
