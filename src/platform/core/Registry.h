#pragma once
// The behaviour types a program knows. Each folder registers its own explicitly
// (register_<area>_behaviours(Registry&)); static self-registration would be dropped by the linker.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "platform/core/TypeInfo.h"

namespace eng {

class Registry {
 public:
  // Adds a type built by TypeBuilder<T> (TypeBuilder.h). Registering the same name twice with the
  // same C++ type is harmless; with another type it is a programming error and aborts loudly.
  const TypeInfo& add(TypeInfo info);

  [[nodiscard]] const TypeInfo* find(std::string_view name) const;
  [[nodiscard]] const TypeInfo* find(std::type_index t) const;
  template <class T>
  [[nodiscard]] const TypeInfo* find() const { return find(std::type_index(typeid(T))); }
  [[nodiscard]] const std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& all() const {
    return by_name_;
  }

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> by_name_;
  std::unordered_map<std::type_index, const TypeInfo*> by_type_;
};

}  // namespace eng
