#pragma once
// A problem in the authoring source: where it is and what to do. The generator stops at the first
// one; it runs before the game, so a clear message beats a half-built scene.
#include <stdexcept>
#include <string>

namespace housegen {

class GenError : public std::runtime_error {
 public:
  explicit GenError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace housegen
