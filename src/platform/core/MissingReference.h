#pragma once
// The one exception on a frame path: a handler dereferenced an empty or destroyed reference, or
// indexed a designer table out of range. The dispatcher that called the handler catches it, logs
// one line, and abandons the rest of that handler.
#include <stdexcept>
#include <string>

namespace eng {

class MissingReference : public std::runtime_error {
 public:
  explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace eng
