// Feeds arbitrary bytes to the scene reader as a template file, F, that a fixed scene uses several
// times (with overrides, nested in another template and based on by one), so template resolution,
// merging and expansion see hostile data. Only error lines may come of it: no crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"

namespace {

constexpr const char* kScene = R"({"name": "Fuzz", "objects": [
  {"template": "F"},
  {"template": "F", "name": "Over", "tag": "x", "components": [{"type": "P", "i": 3, "obj": "#g"}],
   "children": [{"name": "C", "components": [{"type": "P", "s": "over"}]}]},
  {"template": "G", "id": "g"},
  {"name": "Holder", "children": [{"template": "F"}, {"template": "G"}]}
]})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path root = [] {
    const auto r = fuzz_support::make_root("ph-template-fuzz");
    fuzz_support::write(r / "scenes/templates/G.json",
                        R"({"template": "F", "name": "G", "children": [{"template": "F"}, {"template": "T"}]})");
    return r;
  }();
  static eng::Program program = fuzz_support::make_program(root);
  static const eng::SceneLoader loader(program.files(), program.registry());

  {
    std::ofstream out(root / "scenes/templates/F.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  fuzz_support::load_and_run(program, loader.parse("Fuzz", "scenes/Fuzz.json", kScene));
  return 0;
}
