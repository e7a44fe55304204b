#pragma once
// The build's store data (resources/StoreData.json): the alias of the keystore that signed it.
#include <optional>
#include <string>

namespace eng {
class Program;
}

namespace game {

struct StoreData {
  static constexpr const char* kResourceName = "StoreData";
  std::string keystoreAlias;

  // Empty when the resource is missing or is not store data (the second says so on the log).
  [[nodiscard]] static std::optional<StoreData> load(eng::Program& program);
};

}  // namespace game
