#pragma once
// A designer-set list (per-level tables, lists of objects). Indexing out of range is a missing
// reference, not undefined behaviour: the handler is abandoned and the game goes on.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/MissingReference.h"

namespace eng {

template <class T>
class Table : public std::vector<T> {
 public:
  using std::vector<T>::vector;
  Table() = default;
  Table(std::vector<T> v) : std::vector<T>(std::move(v)) {}  // NOLINT(google-explicit-constructor)

  T& operator[](std::ptrdiff_t i) { return std::vector<T>::operator[](checked(i)); }
  const T& operator[](std::ptrdiff_t i) const { return std::vector<T>::operator[](checked(i)); }
  [[nodiscard]] int count() const { return static_cast<int>(this->size()); }

 private:
  [[nodiscard]] std::size_t checked(std::ptrdiff_t i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= this->size())
      throw MissingReference("index " + std::to_string(i) + " is outside a table of " +
                             std::to_string(this->size()) + " entries");
    return static_cast<std::size_t>(i);
  }
};

}  // namespace eng
