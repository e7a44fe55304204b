/*
 * Owns the description of each behaviour type and finds it by name or by C++ type. Both maps lead
 * to one heap object, so the pointers given out stay valid as more types are added.
 */
#include "platform/core/Registry.h"

#include <cstdio>
#include <cstdlib>

namespace eng {

const TypeInfo& Registry::add(TypeInfo info) {
  if (auto it = by_name_.find(info.name); it != by_name_.end()) {
    // The first description stays; the new one is dropped.
    if (it->second->type == info.type) return *it->second;
    std::fprintf(stderr, "registry: behaviour name '%s' registered for two different types\n",
                 info.name.c_str());
    std::abort();
  }
  auto owned = std::make_unique<TypeInfo>(std::move(info));
  const TypeInfo& ref = *owned;
  by_type_[ref.type] = &ref;
  by_name_.emplace(ref.name, std::move(owned));
  return ref;
}

const TypeInfo* Registry::find(std::string_view name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::find(std::type_index t) const {
  auto it = by_type_.find(t);
  return it == by_type_.end() ? nullptr : it->second;
}

}  // namespace eng
