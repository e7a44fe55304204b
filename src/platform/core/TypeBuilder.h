#pragma once
// Describing a behaviour type once, next to its class: its serialised fields, its read-only shown
// values and its methods callable by name. Include this only in the class's own .cpp (it pulls in
// the JSON reader); the area's registration file lists `registry.add(Splash::describe());`.
//
//   eng::TypeInfo Splash::describe() {
//     return eng::TypeBuilder<Splash>("Splash")
//         .field("LoadingSceneName", &Splash::LoadingSceneName)
//         .field("sliderBar", &Splash::sliderBar)
//         .method("LoadNext", &Splash::LoadNext)
//         .build();
//   }
//
// Field types: bool, int, float, double, std::string, enums (as integers), glm::vec2/3/4,
// Ref<SceneObject>, Ref<T> for a component type T (written as the object that carries it),
// std::vector / Table of any of these, and types with a FieldCodec specialisation.
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/FieldContext.h"
#include "platform/core/JsonText.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Table.h"
#include "platform/core/TypeInfo.h"

namespace eng {

// [SECTION] field codecs: read a value from scene data, write it as text

std::string float_text(double v);  // shortest text that reads back the same float

// The second parameter exists only so that the partial specialisations below can switch themselves
// on with enable_if.
template <class T, class = void>
struct FieldCodec;  // unspecialised: not a field type (a compile error names the type)

template <>
struct FieldCodec<bool> {
  static constexpr const char* name = "bool";
  static std::string read(bool& out, const nlohmann::json& j, FieldContext&) {
    if (!j.is_boolean()) return "expected true or false";
    out = j.get<bool>();
    return {};
  }
  static std::string text(const bool& v) { return v ? "true" : "false"; }
};

// bool counts as integral in C++, so it is excluded here and keeps its own codec above.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr const char* name = "int";
  static std::string read(T& out, const nlohmann::json& j, FieldContext&) {
    if (!j.is_number_integer()) return "expected a whole number";
    // The range is checked before get, which would narrow without a word: 300 would become 44 in a
    // std::uint8_t.
    if (!whole_fits<T>(j)) return whole_range_text<T>() + ", not " + j.dump();
    out = j.get<T>();
    return {};
  }
  static std::string text(const T& v) { return std::to_string(v); }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static constexpr const char* name = "enum";
  static std::string read(T& out, const nlohmann::json& j, FieldContext&) {
    if (!j.is_number_integer()) return "expected the enumeration's number";
    // The check is against the underlying type, not the list of enumerators, so a number that no
    // enumerator has is still accepted if it fits.
    if (!whole_fits<std::underlying_type_t<T>>(j)) return "expected the enumeration's number, not " + j.dump();
    out = static_cast<T>(j.get<long long>());
    return {};
  }
  static std::string text(const T& v) { return std::to_string(static_cast<long long>(v)); }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static constexpr const char* name = "float";
  static std::string read(T& out, const nlohmann::json& j, FieldContext&) {
    // Whole numbers pass this test too, so scene data may say 2 where 2.0 is meant.
    if (!j.is_number()) return "expected a number";
    if (!finite_fits<T>(j)) return "expected a finite number a " + std::string(name) + " can hold, not " + j.dump();
    out = j.get<T>();
    return {};
  }
  // A double is shown with float precision, because float_text narrows its argument.
  static std::string text(const T& v) { return float_text(static_cast<double>(v)); }
};

template <>
struct FieldCodec<std::string> {
  static constexpr const char* name = "string";
  static std::string read(std::string& out, const nlohmann::json& j, FieldContext&) {
    if (!j.is_string()) return "expected a string";
    out = j.get<std::string>();
    return {};
  }
  static std::string text(const std::string& v) { return v; }
};

// Shared reader and writer for vectors of N floats. Components are stored as they are checked, so
// a bad value at index 2 is reported after components 0 and 1 have already been overwritten.
template <int N>
struct VecCodec {
  using V = glm::vec<N, float, glm::defaultp>;
  static std::string read(V& out, const nlohmann::json& j, FieldContext&) {
    if (!j.is_array() || j.size() != static_cast<std::size_t>(N)) return "expected an array of " + std::to_string(N) + " numbers";
    for (int i = 0; i < N; ++i) {
      const auto& e = j[static_cast<std::size_t>(i)];
      if (!e.is_number()) return "expected an array of " + std::to_string(N) + " numbers";
      if (!finite_fits<float>(e)) return "expected finite numbers a float can hold, not " + e.dump() + " at " + std::to_string(i);
      out[i] = j[static_cast<std::size_t>(i)].template get<float>();
    }
    return {};
  }
  static std::string text(const V& v) {
    std::string s = "(";
    for (int i = 0; i < N; ++i) {
      if (i > 0) s += ", ";
      s += float_text(static_cast<double>(v[i]));
    }
    return s + ")";
  }
};
// Each of these adds only the type name; reading and writing come from the base.
template <> struct FieldCodec<glm::vec2> : VecCodec<2> { static constexpr const char* name = "vec2"; };
template <> struct FieldCodec<glm::vec3> : VecCodec<3> { static constexpr const char* name = "vec3"; };
template <> struct FieldCodec<glm::vec4> : VecCodec<4> { static constexpr const char* name = "vec4"; };

namespace detail {
std::string describe_object(const SceneObject* o);  // its path, or "null"
}

template <class T>
struct FieldCodec<Ref<T>> {
  static constexpr const char* name = std::is_same_v<T, SceneObject> ? "object" : "component";
  // null and an empty string both succeed and leave the reference empty. For other text, success
  // means only that the reference was handed on: whether the target carries the wanted component
  // is found out later, through the callback's own return value.
  static std::string read(Ref<T>& out, const nlohmann::json& j, FieldContext& ctx) {
    out.reset();
    if (j.is_null()) return {};
    if (!j.is_string()) return "expected a reference (\"#id\", \"Root/Child\", \"./Child\") or null";
    const std::string text = j.get<std::string>();
    if (text.empty()) return {};
    Ref<T>* slot = &out;
    // The callback writes through the address of the field, so the owner of the field must not
    // move or be freed before the callback runs. The component is looked up then, not now, because
    // the target may not have been built when this field is read.
    ctx.defer_reference(text, [slot](SceneObject& target) -> std::string {
      if constexpr (std::is_same_v<T, SceneObject>) {
        *slot = Ref<SceneObject>(target);
        return {};
      } else {
        T* c = target.get_component<T>();
        if (c == nullptr) return "object \"" + target.path() + "\" has no component of the field's type";
        *slot = Ref<T>(c);
        return {};
      }
    });
    return {};
  }
  // A component is shown by the path of its object, so two components on one object read the same.
  static std::string text(const Ref<T>& v) {
    if constexpr (std::is_same_v<T, SceneObject>) {
      return detail::describe_object(v.get());
    } else {
      const T* c = v.get();
      return detail::describe_object(c != nullptr ? &c->game_object() : nullptr);
    }
  }
};

// E is the element type and Vec the container, so std::vector and Table share one implementation.
// A bad entry ends the reading, with the list already at its full size and the entries before the
// bad one filled in.
template <class E, class Vec>
struct ListCodec {
  static std::string read(Vec& out, const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_array()) return "expected a list";
    out.clear();
    out.resize(j.size());  // sized first: deferred references keep pointers into it
    for (std::size_t i = 0; i < j.size(); ++i) {
      std::string err = FieldCodec<E>::read(out[i], j[i], ctx);
      // Prefixes add up through nested lists: a bad number in the first place of the third inner
      // list gives "entry 2: entry 0: expected a number".
      if (!err.empty()) return "entry " + std::to_string(i) + ": " + err;
    }
    return {};
  }
  static std::string text(const Vec& v) {
    std::string s = "[";
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (i > 0) s += ", ";
      s += FieldCodec<E>::text(v[i]);
    }
    return s + "]";
  }
};
template <class E>
struct FieldCodec<std::vector<E>> : ListCodec<E, std::vector<E>> { static constexpr const char* name = "list"; };
template <class E>
struct FieldCodec<Table<E>> : ListCodec<E, Table<E>> { static constexpr const char* name = "list"; };

// [SECTION] the builder

namespace detail {
// "list<object>" for a list of references, the codec's name otherwise.
template <class F>
struct FieldTypeName {
  static std::string get() { return FieldCodec<F>::name; }
};
// Recurses into the element type, so a vector of vectors of object references is named
// "list<list<object>>".
template <class E>
struct FieldTypeName<std::vector<E>> {
  static std::string get() { return "list<" + FieldTypeName<E>::get() + ">"; }
};
template <class E>
struct FieldTypeName<Table<E>> {
  static std::string get() { return "list<" + FieldTypeName<E>::get() + ">"; }
};
// bool is tested first because it also counts as integral. The final assertion depends on U, so it
// fires only for a type that reaches that branch.
template <class T>
ArgKind arg_kind_of() {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, bool>) return ArgKind::Bool;
  else if constexpr (std::is_integral_v<U> || std::is_enum_v<U>) return ArgKind::Int;
  else if constexpr (std::is_floating_point_v<U>) return ArgKind::Float;
  else if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view>) return ArgKind::String;
  else static_assert(sizeof(U) == 0, "a method callable by name takes bool, int, float or string");
}
// Must ask for the same alternative that arg_kind_of names for T, since std::get throws
// std::bad_variant_access on a mismatch. For a std::string_view parameter the view points into the
// Arg's own string, so the called method must not keep it after it returns.
template <class T>
T arg_as(const Arg& a) {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, bool>) return std::get<bool>(a);
  else if constexpr (std::is_enum_v<U>) return static_cast<U>(std::get<int>(a));
  else if constexpr (std::is_integral_v<U>) return static_cast<U>(std::get<int>(a));
  else if constexpr (std::is_floating_point_v<U>) return static_cast<U>(std::get<float>(a));
  else return U(std::get<std::string>(a));
}
}  // namespace detail

template <class T>
class TypeBuilder {
  static_assert(std::is_base_of_v<Behaviour, T>, "described types are behaviours");

 public:
  explicit TypeBuilder(std::string name) {
    info_.name = std::move(name);
    info_.type = std::type_index(typeid(T));
    // An abstract class, or one without a default constructor, gets no factory. Its description
    // can still serve as a parent in base(), but World::add_component needs one with make set.
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      info_.make = [] { return std::unique_ptr<Behaviour>(new T()); };
    // Taking the address of an inherited member gives a pointer to the class that declares it. The
    // type is therefore Behaviour's only if neither T nor a class in between overrides the
    // handler, and an override inherited from a middle class counts as well.
    info_.has_update = !std::is_same_v<decltype(&T::on_update), void (Behaviour::*)()>;
    info_.has_gui = !std::is_same_v<decltype(&T::on_gui), void (Behaviour::*)()>;
  }

  // Takes the fields and methods of a described base type.
  TypeBuilder& base(const TypeInfo& parent) {
    // Inserted at the front, so inherited entries come first even if base() is called after
    // field(). As lookup returns the first match, an inherited name wins over an equal one of T.
    // The parent must describe a real base class of T, because its closures cast the Behaviour to
    // that class.
    info_.fields.insert(info_.fields.begin(), parent.fields.begin(), parent.fields.end());
    info_.methods.insert(info_.methods.begin(), parent.methods.begin(), parent.methods.end());
    return *this;
  }

  template <class F, class C>
  TypeBuilder& field(std::string name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    return field_in<F>(std::move(name), [member](auto& t) -> auto& { return t.*member; });
  }

  // A field held in an entry of a table rather than a member of its own: `at(t)` is its storage
  // (for a T& and a const T&), which must stay put from the first read on (deferred references
  // keep its address).
  template <class F, class At>
  TypeBuilder& field_in(std::string name, At at) {
    FieldInfo f;
    f.name = std::move(name);
    f.type_name = detail::FieldTypeName<F>::get();
    f.read = [at](Behaviour& b, const nlohmann::json& j, FieldContext& ctx) {
      return FieldCodec<F>::read(at(static_cast<T&>(b)), j, ctx);
    };
    f.to_text = [at](const Behaviour& b) {
      return FieldCodec<F>::text(at(static_cast<const T&>(b)));
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // What the last field reads when the scene data gives it no value (FieldInfo::fallback).
  TypeBuilder& fallback(std::string text) {
    info_.fields.back().fallback = std::move(text);
    return *this;
  }

  // A field kept in program-wide state (a static of the game): shown by `expect field`, not read
  // from scene data.
  template <class Getter>
  TypeBuilder& shown(std::string name, Getter get) {
    FieldInfo f;
    f.name = std::move(name);
    using V = std::remove_cvref_t<decltype(get())>;
    f.kind = FieldKind::Shown;
    f.type_name = detail::FieldTypeName<V>::get();
    // The closure takes its own copy of the name, as f is moved into the list afterwards. A reader
    // that refuses with a reason lets scene loading treat this entry like the others.
    f.read = [n = f.name](Behaviour&, const nlohmann::json&, FieldContext&) {
      return std::string("\"") + n + "\" is program-wide state and is not read from scene data";
    };
    f.to_text = [get](const Behaviour&) { return FieldCodec<V>::text(get()); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A read-only value of the instance (current state, derived numbers): shown by `expect field` and
  // `dump`, refused in scene data.
  template <class Getter>
  TypeBuilder& property(std::string name, Getter get) {
    // V is the getter's result without const or reference, so a getter may return a member by
    // const reference and still find its codec.
    FieldInfo f;
    f.name = std::move(name);
    using V = std::remove_cvref_t<decltype(get(std::declval<const T&>()))>;
    f.kind = FieldKind::Property;
    f.type_name = detail::FieldTypeName<V>::get();
    f.read = [n = f.name](Behaviour&, const nlohmann::json&, FieldContext&) {
      return std::string("\"") + n + "\" is read-only and is not set from scene data";
    };
    f.to_text = [get](const Behaviour& b) { return FieldCodec<V>::text(get(static_cast<const T&>(b))); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class C>
  TypeBuilder& method(std::string name, void (C::*fn)()) {
    static_assert(std::is_base_of_v<C, T>);
    MethodInfo m;
    m.name = std::move(name);
    m.arg = ArgKind::None;
    m.call = [fn](Behaviour& b, const Arg&) { (static_cast<T&>(b).*fn)(); };
    m.pointer = fn;
    info_.methods.push_back(std::move(m));
    return *this;
  }

  // A step kept outside the class (a table's row names it): callable by name and, through
  // Behaviour::invoke(fn, delay), by the same pointer.
  TypeBuilder& method(std::string name, void (*fn)(T&)) {
    MethodInfo m;
    m.name = std::move(name);
    m.arg = ArgKind::None;
    m.call = [fn](Behaviour& b, const Arg&) { fn(static_cast<T&>(b)); };
    m.pointer = fn;
    info_.methods.push_back(std::move(m));
    return *this;
  }

  template <class C, class A>
  TypeBuilder& method(std::string name, void (C::*fn)(A)) {
    static_assert(std::is_base_of_v<C, T>);
    MethodInfo m;
    m.name = std::move(name);
    m.arg = detail::arg_kind_of<A>();
    m.call = [fn](Behaviour& b, const Arg& a) { (static_cast<T&>(b).*fn)(detail::arg_as<A>(a)); };
    m.pointer = fn;
    info_.methods.push_back(std::move(m));
    return *this;
  }

  // Empties the builder, so call it once, at the end of the chain.
  [[nodiscard]] TypeInfo build() { return std::move(info_); }

 private:
  TypeInfo info_;
};

}  // namespace eng
