// Arbitrary bytes as scenes/build.json: the list is either read, with every name a plain scene name
// listed once, or refused with a short error; never a crash, and never a whole bad value echoed.
#include <cstddef>
#include <cstdint>
#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> names;
  std::string error;
  if (eng::SceneManager::parse_build_list(text, names, error)) {
    if (!error.empty()) std::abort();
    std::unordered_set<std::string> seen;
    for (std::string n : names) {
      if (!eng::SceneLoader::valid_name(n)) std::abort();
      for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (!seen.insert(n).second) std::abort();
    }
  } else if (error.empty() || error.size() > 600) {
    std::abort();
  }
  return 0;
}
