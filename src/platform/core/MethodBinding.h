#pragma once
// A designer-set call of a behaviour's method by name: what a button click, a slider change or an
// animation event does. In scene data:
//
//   "whenClicked": {"target": "#menu", "behaviour": "Main_Menu", "method": "SelectLevel", "arg": 3}
//   "onChange": {"target": "../Settings", "behaviour": "Options", "method": "SetVolume", "arg": "$value"}
//
// Checked when the scene loads (the target object carries that behaviour, the method exists, the
// argument fits), so a typo is a load error, never a silent no-op in play. "$value" means the caller
// supplies the argument (a slider's value) through invoke_with.
//
// Declare it as a field like any other: `.field("whenClicked", &Button::whenClicked)` with a member
// `eng::MethodBinding whenClicked;` or `std::vector<eng::MethodBinding> whenClicked;`. The registration
// .cpp includes both TypeBuilder.h and this header.
#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

namespace eng {

class Behaviour;
class World;

class MethodBinding {
 public:
  MethodBinding() = default;

  // Binding from code (widgets made at run time, tests). Empty string on success, else the reason
  // (and the binding stays as it was).
  [[nodiscard]] std::string bind(Behaviour& target, std::string_view method, Arg arg = {});
  // The argument comes from the caller (invoke_with).
  [[nodiscard]] std::string bind_value(Behaviour& target, std::string_view method);
  void clear() { *this = MethodBinding(); }

  // Calls the method with the bound argument under the missing-reference rule. Nothing bound: does
  // nothing. Target gone: one error line. True if the method was called.
  bool invoke(World& world) const;
  // The same, and a "$value" binding gets `value` (numbers convert between int and float; a
  // binding with a fixed argument ignores it).
  bool invoke_with(World& world, const Arg& value) const;

  [[nodiscard]] bool empty() const noexcept { return method_ == nullptr; }
  [[nodiscard]] bool takes_value() const noexcept { return takes_value_; }
  [[nodiscard]] const Ref<Behaviour>& target() const noexcept { return target_; }
  [[nodiscard]] const std::string& behaviour_name() const noexcept { return behaviour_; }
  [[nodiscard]] const std::string& method_name() const noexcept { return method_name_; }
  [[nodiscard]] const Arg& arg() const noexcept { return arg_; }
  // "Main_Menu.SelectLevel(3) on Canvas/Menu", or "none".
  [[nodiscard]] std::string text() const;

  // Used by the scene reader; `method` belongs to the registry and outlives the binding.
  void set(Ref<Behaviour> target, std::string behaviour, const MethodInfo& method, Arg arg, bool takes_value);
  void set_target(Ref<Behaviour> target) { target_ = target; }

 private:
  bool call(World& world, const Arg& arg) const;

  Ref<Behaviour> target_;
  const MethodInfo* method_ = nullptr;
  std::string behaviour_;
  std::string method_name_;
  Arg arg_;
  bool takes_value_ = false;
};

// Text of an argument as a designer wrote it: 3, 0.5, true, "Level2".
[[nodiscard]] std::string arg_text(const Arg& a);

// Scene data codec (see FieldCodec in TypeBuilder.h; declared here so that this header stays light).
template <class T, class>
struct FieldCodec;
template <>
struct FieldCodec<MethodBinding, void> {
  static constexpr const char* name = "binding";
  static std::string read(MethodBinding& out, const nlohmann::json& j, FieldContext& ctx);
  static std::string text(const MethodBinding& v) { return v.text(); }
};

}  // namespace eng
