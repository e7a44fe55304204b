/*
 * Turns floats and object references into display text.
 */
#include "platform/core/TypeBuilder.h"

#include <charconv>

namespace eng {

std::string float_text(double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  // Narrowing first lets a stored 0.1f print as 0.1, not as 0.10000000149011612.
  const float f = static_cast<float>(v);
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  return std::string(buf, r.ptr);
}

namespace detail {
std::string describe_object(const SceneObject* o) { return o != nullptr ? o->path() : "null"; }
}  // namespace detail

}  // namespace eng
