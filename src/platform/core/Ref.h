#pragma once
// Weak handles to objects and behaviours. Nothing keeps a raw pointer across frames: a Ref is an
// index plus the generation of its slot, so a destroyed target is seen as gone.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace eng {

class SceneObject;
class Behaviour;

struct Handle {
  std::uint32_t index = 0;  // 0 is the empty handle
  std::uint32_t generation = 0;
  friend bool operator==(Handle a, Handle b) = default;
};

namespace detail {
SceneObject* resolve_object(Handle h) noexcept;
Behaviour* resolve_behaviour(Handle h) noexcept;
[[noreturn]] void throw_missing(const char* type_name, bool was_set);
}  // namespace detail

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): reads like a pointer
  Ref(T* target) {        // NOLINT(google-explicit-constructor)
    if (target != nullptr) handle_ = target->handle();
  }
  Ref(T& target) : handle_(target.handle()) {}  // NOLINT(google-explicit-constructor)

  // Converting from a Ref of a derived behaviour.
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& other) : handle_(other.handle()) {}  // NOLINT(google-explicit-constructor)

  // Null when empty or when the target is gone.
  [[nodiscard]] T* get() const noexcept {
    if (handle_.index == 0) return nullptr;
    if constexpr (std::is_same_v<T, SceneObject>) {
      return detail::resolve_object(handle_);
    } else {
      return static_cast<T*>(detail::resolve_behaviour(handle_));
    }
  }
  explicit operator bool() const noexcept { return get() != nullptr; }
  [[nodiscard]] bool alive() const noexcept { return get() != nullptr; }
  // True once something was assigned, even if it is gone now.
  [[nodiscard]] bool is_set() const noexcept { return handle_.index != 0; }

  // Dereferencing an empty or destroyed Ref is a missing reference.
  T* operator->() const {
    T* p = get();
    if (p == nullptr) detail::throw_missing(type_name(), is_set());
    return p;
  }
  T& operator*() const { return *operator->(); }

  [[nodiscard]] Handle handle() const noexcept { return handle_; }
  void reset() noexcept { handle_ = {}; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }

 private:
  static const char* type_name() noexcept {
    if constexpr (std::is_same_v<T, SceneObject>) return "object";
    else return "behaviour";
  }
  Handle handle_{};
};

}  // namespace eng
