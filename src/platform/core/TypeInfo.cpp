/*
 * Converts scenario text and JSON values into the variant that named methods take, and looks up
 * fields and methods by name. Both converters are steered by the method's ArgKind and return false
 * when the input does not fit, in which case the caller must not use the output.
 */
#include "platform/core/TypeInfo.h"

#include <charconv>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"

namespace eng {

const char* arg_kind_name(ArgKind k) {
  switch (k) {
    case ArgKind::None: return "none";
    case ArgKind::Bool: return "bool";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::String: return "string";
  }
  return "?";
}

bool parse_arg(ArgKind kind, std::string_view text, Arg& out) {
  switch (kind) {
    // A method without an argument accepts only empty text.
    case ArgKind::None: out = std::monostate{}; return text.empty();
    case ArgKind::String: out = std::string(text); return true;
    case ArgKind::Bool:
      if (text == "true" || text == "1") { out = true; return true; }
      if (text == "false" || text == "0") { out = false; return true; }
      return false;
    case ArgKind::Int: {
      int v = 0;
      auto r = std::from_chars(text.data(), text.data() + text.size(), v);
      // The end pointer must reach the end of the text, which refuses "12abc". Numbers too large
      // for int are refused through the error code.
      if (r.ec != std::errc{} || r.ptr != text.data() + text.size()) return false;
      out = v;
      return true;
    }
    case ArgKind::Float: {
      // strtof needs a terminated string, which a string_view does not promise. The test for empty
      // is needed because there the end pointer equals the start and would look like a full match.
      std::string s(text);
      char* end = nullptr;
      const float v = std::strtof(s.c_str(), &end);
      if (s.empty() || end != s.c_str() + s.size()) return false;
      out = v;
      return true;
    }
  }
  return false;
}

bool json_to_arg(ArgKind kind, const nlohmann::json& v, Arg& out) {
  switch (kind) {
    case ArgKind::None: out = std::monostate{}; return v.is_null();
    case ArgKind::Bool: if (!v.is_boolean()) return false; out = v.get<bool>(); return true;
    case ArgKind::Int:
      // The range test precedes get, which would cut off a larger number.
      if (!v.is_number_integer() || !whole_fits<int>(v)) return false;
      out = v.get<int>();
      return true;
    case ArgKind::Float:
      if (!v.is_number() || !finite_fits<float>(v)) return false;
      out = v.get<float>();
      return true;
    case ArgKind::String: if (!v.is_string()) return false; out = v.get<std::string>(); return true;
  }
  return false;
}

// Returns the first match. The pointer is good only while the vector of fields is left unchanged.
const FieldInfo* TypeInfo::find_field(std::string_view n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::find_method(std::string_view n) const {
  for (const auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

}  // namespace eng
