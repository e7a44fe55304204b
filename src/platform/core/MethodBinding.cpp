/*
 * Checks a method name and an argument against a type's method table, keeps what matched, and
 * makes the call later when something invokes the binding. It is filled in two ways: bind and
 * bind_value start from a live behaviour, while the scene codec starts from JSON and gets its
 * target only after the whole scene is built. Both end in set, which checks nothing itself. invoke
 * and invoke_with differ only in where the argument comes from, and meet in call, which looks the
 * target up afresh through its handle.
 */
#include "platform/core/MethodBinding.h"

#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/FieldContext.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace eng {

namespace {

// As the whole of "arg" this text marks the caller's value, so scene data cannot give a String
// method these six characters as a fixed argument.
constexpr const char* kValueArg = "$value";

// For error texts: a method without an argument is listed by its bare name, the others with their
// kind in parentheses.
std::string method_list(const TypeInfo& t) {
  std::string s;
  for (const auto& m : t.methods) {
    if (!s.empty()) s += ", ";
    s += m.name;
    if (m.arg != ArgKind::None) s += std::string("(") + arg_kind_name(m.arg) + ")";
  }
  return s.empty() ? std::string("(none)") : s;
}

// The caller's value in the method's kind; false if it cannot be one.
bool convert_value(ArgKind kind, const Arg& value, Arg& out) {
  // An int becomes a float here, which is exact up to 16777216 in size; larger ones may be
  // rounded.
  if (kind == ArgKind::Float) {
    if (const auto* f = std::get_if<float>(&value)) { out = *f; return true; }
    if (const auto* i = std::get_if<int>(&value)) { out = static_cast<float>(*i); return true; }
  } else if (kind == ArgKind::Int) {
    if (const auto* i = std::get_if<int>(&value)) { out = *i; return true; }
    if (const auto* f = std::get_if<float>(&value)) {
      // Casting a NaN, an infinity or a number outside int's range gives no usable result, so
      // these are refused first. The limit of 2.0e9 stays below 2147483647, the largest 32-bit
      // int.
      if (!std::isfinite(*f) || std::fabs(*f) > 2.0e9f) return false;
      // Rounds to the nearest, halves away from zero: 2.5 gives 3 and -2.5 gives -3, where a plain
      // cast would give 2 and -2.
      out = static_cast<int>(std::lround(*f));
      return true;
    }
  } else if (kind == ArgKind::Bool) {
    // Bool and String accept their own kind only: an int 1 does not pass for true, nor a number
    // for its text.
    if (const auto* b = std::get_if<bool>(&value)) { out = *b; return true; }
  } else if (kind == ArgKind::String) {
    if (const auto* s = std::get_if<std::string>(&value)) { out = *s; return true; }
  }
  return false;
}

std::string a_kind(ArgKind k) {
  return std::string(k == ArgKind::Int ? "an " : "a ") + arg_kind_name(k);
}

}  // namespace

// The visitor has one overload for each kind of value. No value gives empty text, so a binding
// without an argument prints as "()"; quotes inside a string are not escaped.
std::string arg_text(const Arg& a) {
  struct V {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const { return float_text(static_cast<double>(f)); }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
  };
  return std::visit(V{}, a);
}

// Stores without checking, so the caller must already have matched the argument to the method.
// Only a pointer to the method is kept.
void MethodBinding::set(Ref<Behaviour> target, std::string behaviour, const MethodInfo& method, Arg arg,
                        bool takes_value) {
  target_ = target;
  behaviour_ = std::move(behaviour);
  method_ = &method;
  method_name_ = method.name;
  arg_ = std::move(arg);
  takes_value_ = takes_value;
}

std::string MethodBinding::bind(Behaviour& target, std::string_view method, Arg arg) {
  const MethodInfo* m = target.type().find_method(method);
  if (m == nullptr)
    return target.type_name() + " has no method \"" + std::string(method) + "\"; methods: " + method_list(target.type());
  // Compares the kind's number with the variant's index, so ArgKind and the alternatives of Arg
  // must stay in the same order. Nothing is converted: an int bound to a Float method is refused
  // here, though invoke_with would accept it.
  const bool fits = m->arg == ArgKind::None ? std::holds_alternative<std::monostate>(arg)
                                            : static_cast<std::size_t>(m->arg) == arg.index();
  if (!fits)
    return "method " + m->name + " takes " + (m->arg == ArgKind::None ? std::string("no argument")
                                                                     : a_kind(m->arg));
  set(Ref<Behaviour>(target), target.type_name(), *m, std::move(arg), false);
  return {};
}

std::string MethodBinding::bind_value(Behaviour& target, std::string_view method) {
  const MethodInfo* m = target.type().find_method(method);
  if (m == nullptr)
    return target.type_name() + " has no method \"" + std::string(method) + "\"; methods: " + method_list(target.type());
  // The kind of the value cannot be checked until invoke_with has one, so only a method that takes
  // nothing is refused now.
  if (m->arg == ArgKind::None) return "method " + m->name + " takes no argument, so it cannot take the caller's value";
  set(Ref<Behaviour>(target), target.type_name(), *m, {}, true);
  return {};
}

bool MethodBinding::call(World& world, const Arg& arg) const {
  // The target may have been destroyed since it was bound, so it is resolved on each call. method_
  // must not be null here; both callers test it first.
  Behaviour* b = world.resolve_behaviour(target_.handle());
  if (b == nullptr) {
    world.log().error("Binding " + behaviour_ + "." + method_name_ +
                      ": its target is gone (destroyed, or never set); nothing called. Check what destroys it, or "
                      "clear the binding first");
    return false;
  }
  // Nothing that guarded reports is looked at: true means the target was there, not that the
  // method ran to its end.
  world.guarded(*b, method_->name.c_str(), [&] { method_->call(*b, arg); });
  return true;
}

bool MethodBinding::invoke(World& world) const {
  if (method_ == nullptr) return false;
  if (takes_value_) {
    world.log().error("Binding " + behaviour_ + "." + method_name_ +
                      " takes the caller's value (\"$value\") but was invoked without one; nothing called");
    return false;
  }
  return call(world, arg_);
}

bool MethodBinding::invoke_with(World& world, const Arg& value) const {
  if (method_ == nullptr) return false;
  // A fixed argument had its kind checked when it was bound, so it goes out unconverted.
  if (!takes_value_) return call(world, arg_);
  Arg a;
  if (!convert_value(method_->arg, value, a)) {
    // Index 0 is the empty alternative, whose arg_text is blank, so the message says "nothing"
    // instead.
    world.log().error("Binding " + behaviour_ + "." + method_name_ + " takes " + a_kind(method_->arg) +
                      " but was given " + (value.index() == 0 ? std::string("nothing") : arg_text(value)) +
                      "; nothing called");
    return false;
  }
  return call(world, a);
}

std::string MethodBinding::text() const {
  if (method_ == nullptr) return "none";
  std::string s = behaviour_ + "." + method_name_ + "(" + (takes_value_ ? std::string(kValueArg) : arg_text(arg_)) + ")";
  // A target that was never set and one that was destroyed both give null, and both print as
  // "(gone)".
  const Behaviour* b = target_.get();
  s += " on ";
  s += b != nullptr ? b->game_object().path() : std::string("(gone)");
  return s;
}

std::string FieldCodec<MethodBinding, void>::read(MethodBinding& out, const nlohmann::json& j, FieldContext& ctx) {
  // Cleared first, so null or a failed check below leaves an empty binding rather than the
  // previous one.
  out.clear();
  if (j.is_null()) return {};
  if (!j.is_object())
    return "expected a binding {\"target\": ..., \"behaviour\": ..., \"method\": ..., \"arg\": ...} or null";
  // A misspelt key such as "args" stops here instead of being ignored.
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() != "target" && it.key() != "behaviour" && it.key() != "method" && it.key() != "arg")
      return "unknown key \"" + it.key() + "\" in a binding; valid keys: target, behaviour, method, arg";
  }
  auto t = j.find("target");
  auto b = j.find("behaviour");
  auto m = j.find("method");
  if (t == j.end() || !t->is_string() || t->get_ref<const std::string&>().empty())
    return "a binding needs a \"target\" (a reference: \"#id\", \"Root/Child\", \"./Child\")";
  if (b == j.end() || !b->is_string()) return "a binding needs a \"behaviour\" (the type's name on the target)";
  if (m == j.end() || !m->is_string()) return "a binding needs a \"method\" (a method's name)";
  const std::string& type_name = b->get_ref<const std::string&>();
  const std::string& method_name = m->get_ref<const std::string&>();

  const Registry& registry = ctx.owner().world().registry();
  const TypeInfo* type = registry.find(type_name);
  if (type == nullptr) {
    std::vector<std::string> names;
    for (const auto& [n, info] : registry.all()) names.push_back(n);
    const std::string near = SceneLoader::closest(type_name, names);
    return "binding: unknown behaviour type \"" + type_name + "\"" +
           (near.empty() ? std::string("; check the name") : "; did you mean \"" + near + "\"?");
  }
  // Found through the registered type, so the method and its argument are checked before the
  // target object is known.
  const MethodInfo* method = type->find_method(method_name);
  if (method == nullptr) {
    std::vector<std::string> names;
    for (const auto& mi : type->methods) names.push_back(mi.name);
    const std::string near = SceneLoader::closest(method_name, names);
    return "binding: " + type_name + " has no method \"" + method_name + "\"" +
           (near.empty() ? std::string() : "; did you mean \"" + near + "\"?") + "; methods: " + method_list(*type);
  }

  Arg arg;
  bool takes_value = false;
  auto a = j.find("arg");
  // A null "arg" counts as one left out: fine for a method without an argument, an error for the
  // others.
  if (method->arg == ArgKind::None) {
    if (a != j.end() && !a->is_null())
      return "binding: method " + type_name + "." + method_name + " takes no argument; remove \"arg\"";
  } else if (a == j.end() || a->is_null()) {
    return "binding: method " + type_name + "." + method_name + " takes " + a_kind(method->arg) +
           "; add \"arg\" (or \"$value\" for the caller's value)";
  } else if (a->is_string() && a->get_ref<const std::string&>() == kValueArg) {
    // arg stays empty in this case; convert_value checks the real value at each invoke_with.
    takes_value = true;
  } else if (!json_to_arg(method->arg, *a, arg)) {
    // A single value is quoted as written; a list or an object is only named, which keeps the
    // message short.
    return "binding: method " + type_name + "." + method_name + " takes " + a_kind(method->arg) + ", not " +
           (a->is_primitive() ? a->dump() : std::string(a->is_array() ? "a list" : "an object"));
  }
  // The target stays empty until the deferred step below has run.
  out.set(Ref<Behaviour>(), type_name, *method, std::move(arg), takes_value);

  // The deferred step writes through this pointer, so the binding must stay at the same address
  // until the references are resolved.
  MethodBinding* slot = &out;
  ctx.defer_reference(t->get<std::string>(), [slot, type_name](SceneObject& target) -> std::string {
    // The object exists only now, so this is the first chance to see whether it carries the
    // behaviour. type_name was captured as a copy, since the JSON it came from need not live this
    // long.
    Behaviour* c = target.component_by_type_name(type_name);
    if (c == nullptr)
      return "binding: object \"" + target.path() + "\" has no behaviour " + type_name +
             "; add it there or point \"target\" at the object that has it";
    slot->set_target(Ref<Behaviour>(c));
    return {};
  });
  return {};
}

}  // namespace eng
