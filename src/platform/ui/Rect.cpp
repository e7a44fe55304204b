/*
 * Writes a rectangle as text and reads one from a JSON array of four finite numbers.
 */
#include "platform/ui/Rect.h"

#include <nlohmann/json.hpp>

#include "platform/core/TypeBuilder.h"

namespace eng {

std::string rect_text(const Rect& r) {
  return "(" + float_text(static_cast<double>(r.x)) + ", " + float_text(static_cast<double>(r.y)) + ", " +
         float_text(static_cast<double>(r.width)) + ", " + float_text(static_cast<double>(r.height)) + ")";
}

std::string FieldCodec<Rect, void>::read(Rect& out, const nlohmann::json& j, FieldContext&) {
  if (!j.is_array() || j.size() != 4) return "expected a rectangle [x, y, width, height]";
  for (const auto& v : j)
    if (!v.is_number() || !finite_fits<float>(v)) return "expected a rectangle [x, y, width, height] of finite numbers";
  // Assigned only once all four elements have passed, so a rejected value leaves `out` as it was.
  out = Rect{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
  return {};
}

}  // namespace eng
