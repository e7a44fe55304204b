// Feeds arbitrary bytes to the scene reader as a scene file: parse, template expansion, building,
// reference and binding resolution, activation and one frame. Bad input must only ever give error
// lines, never a crash, a hang or a leak.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path root = fuzz_support::make_root("ph-scene-fuzz");
  static eng::Program program = fuzz_support::make_program(root);
  static const eng::SceneLoader loader(program.files(), program.registry());

  const std::string text(reinterpret_cast<const char*>(data), size);
  fuzz_support::load_and_run(program, loader.parse("Fuzz", "scenes/Fuzz.json", text));
  return 0;
}
