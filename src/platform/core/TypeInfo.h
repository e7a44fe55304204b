#pragma once
// Self-description of a behaviour type: its serialised fields (read from scene data, shown by
// `expect field` and `dump`) and its methods callable by name with 0 or 1 argument (delayed calls,
// UI bindings, the scenario runner's `call`).
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class Behaviour;
class SceneObject;
class FieldContext;

enum class ArgKind { None, Bool, Int, Float, String };
using Arg = std::variant<std::monostate, bool, int, float, std::string>;

[[nodiscard]] const char* arg_kind_name(ArgKind k);
// Converts text (a scenario or binding argument) to an argument of the given kind.
[[nodiscard]] bool parse_arg(ArgKind kind, std::string_view text, Arg& out);
// Converts a JSON value to an argument of the given kind; false if the type does not fit.
[[nodiscard]] bool json_to_arg(ArgKind kind, const nlohmann::json& value, Arg& out);

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Behaviour&, const Arg&)> call;
  // The member function pointer it was described with, so code can name the method by pointer
  // (Behaviour::invoke(&T::Method, delay)) and reach the same entry as its name does.
  std::any pointer;
};

// Designer data read from scene files; a program-wide value shown by `expect field`; a read-only
// value of the instance.
enum class FieldKind { Data, Shown, Property };

struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Data;
  std::string type_name;  // for errors and docs: "int", "float", "string", "object", "list<object>"...
  // Reads the field from scene data. Returns an empty string on success, else the reason.
  std::function<std::string(Behaviour&, const nlohmann::json&, FieldContext&)> read;
  std::function<std::string(const Behaviour&)> to_text;
  // Read in place of a value the scene data does not give (a reference by "#id" a table of the
  // type names). Unlike a written reference, one that finds nothing is a warning and leaves the
  // field empty.
  std::string fallback;
};

struct TypeInfo {
  std::string name;
  std::type_index type{typeid(void)};
  std::function<std::unique_ptr<Behaviour>()> make;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  bool has_update = false;  // only these go on the per-frame list
  bool has_gui = false;

  [[nodiscard]] const FieldInfo* find_field(std::string_view n) const;
  [[nodiscard]] const MethodInfo* find_method(std::string_view n) const;
};

}  // namespace eng
