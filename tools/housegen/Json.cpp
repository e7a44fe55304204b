/*
 * Turns JSON values into numbers, vectors, colours and text for the generator, and rounds vectors
 * on their way back out. The readers check type and length before converting; a mismatch ends in a
 * GenError carrying the caller's place and the offending JSON. Vectors, rectangles and listed
 * colours share one array reader, so they fail alike.
 */
#include "Json.h"

#include <cmath>
#include <cstdio>

#include "GenError.h"

namespace housegen {

// Scales up, rounds to a whole number and scales back: 1.23456 gives 12345.6, then 12346, then
// 1.2346.
double round4(double v) {
  const double r = std::round(v * 10000.0) / 10000.0;
  return r == 0.0 ? 0.0 : r;  // no "-0"
}

Json vec(const glm::vec3& v) { return Json::array({round4(v.x), round4(v.y), round4(v.z)}); }
Json vec(const glm::vec4& v) { return Json::array({round4(v.x), round4(v.y), round4(v.z), round4(v.w)}); }

namespace {
[[noreturn]] void bad(const std::string& where, const std::string& what, const Json& j) {
  throw GenError(where + ": expected " + what + ", found " + j.dump());
}

// `n` must be at most 4, the size of the result; entries from `n` on stay 0 and callers leave them
// alone.
std::array<float, 4> read_numbers(const Json& j, std::size_t n, const std::string& where, const char* what) {
  std::array<float, 4> out{};
  if (!j.is_array() || j.size() != n) bad(where, what, j);
  for (std::size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) bad(where, what, j);
    out[i] = j[i].get<float>();
  }
  return out;
}
}  // namespace

glm::vec3 read_vec3(const Json& j, const std::string& where) {
  const auto a = read_numbers(j, 3, where, "[x, y, z]");
  return {a[0], a[1], a[2]};
}

glm::vec2 read_vec2(const Json& j, const std::string& where) {
  const auto a = read_numbers(j, 2, where, "[x, z]");
  return {a[0], a[1]};
}

std::array<float, 4> read_rect(const Json& j, const std::string& where) {
  auto a = read_numbers(j, 4, where, "a rectangle [x0, z0, x1, z1]");
  // Equal edges are refused too, so a rectangle that gets through has a width and depth above 0.
  if (!(a[0] < a[2]) || !(a[1] < a[3])) throw GenError(where + ": rectangle " + j.dump() + " needs x0 < x1 and z0 < z1");
  return a;
}

float read_number(const Json& j, const std::string& where) {
  if (!j.is_number()) bad(where, "a number", j);
  return j.get<float>();
}

glm::vec4 read_color(const Json& j, const std::string& where) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    // The length is tested as well because sscanf ignores trailing text. With six digits alpha
    // keeps its 255: "#ff8000" gives about (1, 0.502, 0, 1).
    const bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
                    (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
    if (!ok) bad(where, "a colour \"#rrggbb\" or \"#rrggbbaa\"", j);
    return glm::vec4(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a)) / 255.0f;
  }
  if (j.is_array() && j.size() == 3) {
    const auto c = read_numbers(j, 3, where, "a colour");
    return {c[0], c[1], c[2], 1.0f};
  }
  const auto c = read_numbers(j, 4, where, "a colour \"#rrggbb\" or [r, g, b(, a)]");
  return {c[0], c[1], c[2], c[3]};
}

float number_or(const Json& obj, std::string_view key, float fallback, const std::string& where) {
  // The fallback covers a missing key alone; a key that is there with the wrong type, null
  // included, throws.
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  return read_number(*it, where + ", \"" + std::string(key) + "\"");
}

std::string string_or(const Json& obj, std::string_view key, const std::string& fallback, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  if (!it->is_string()) bad(where + ", \"" + std::string(key) + "\"", "a string", *it);
  return it->get<std::string>();
}

}  // namespace housegen
