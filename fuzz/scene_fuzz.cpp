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

#include <glm/glm.hpp>

#include "platform/core/MethodBinding.h"
#include "platform/core/Program.h"
#include "platform/core/SceneBuilder.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Table.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace {

// A field of every kind the reader knows, and methods for bindings.
class FuzzProbe : public eng::Behaviour {
 public:
  bool b = false;
  int i = 0;
  float f = 0.0f;
  std::string s;
  glm::vec3 v{0.0f};
  eng::Ref<eng::SceneObject> obj;
  eng::Ref<FuzzProbe> probe;
  eng::Table<eng::Ref<eng::SceneObject>> objs;
  std::vector<int> ints;
  eng::MethodBinding call;
  std::vector<eng::MethodBinding> calls;

  void on_start() override {
    // Exercise what was read: references may be empty, bindings may be unbound.
    if (obj) (void)obj->name();
    (void)call.invoke(world());
    for (const auto& c : calls) (void)c.invoke_with(world(), 0.5f);
  }
  void Go() {}
  void Set(int) {}
  void Scale(float) {}
  void Say(std::string) {}
};

void register_fuzz(eng::Registry& r) {
  r.add(eng::TypeBuilder<FuzzProbe>("P")
            .field("b", &FuzzProbe::b)
            .field("i", &FuzzProbe::i)
            .field("f", &FuzzProbe::f)
            .field("s", &FuzzProbe::s)
            .field("v", &FuzzProbe::v)
            .field("obj", &FuzzProbe::obj)
            .field("probe", &FuzzProbe::probe)
            .field("objs", &FuzzProbe::objs)
            .field("ints", &FuzzProbe::ints)
            .field("call", &FuzzProbe::call)
            .field("calls", &FuzzProbe::calls)
            .method("Go", &FuzzProbe::Go)
            .method("Set", &FuzzProbe::Set)
            .method("Scale", &FuzzProbe::Scale)
            .method("Say", &FuzzProbe::Say)
            .build());
}

void write(const std::filesystem::path& p, const char* text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

std::filesystem::path make_root() {
  const auto root = std::filesystem::temp_directory_path() / "ph-scene-fuzz";
  write(root / "scenes/templates/T.json",
        R"({"name": "T", "tag": "t", "components": [{"type": "P", "obj": "./C", "call": {"target": ".", "behaviour": "P", "method": "Go"}}],
            "children": [{"name": "C", "components": [{"type": "P", "probe": ".."}]}]})");
  write(root / "scenes/templates/U.json", R"({"template": "T", "name": "U", "children": [{"template": "T"}]})");
  write(root / "scenes/templates/L.json", R"({"template": "M", "name": "L"})");
  write(root / "scenes/templates/M.json", R"({"name": "M", "children": [{"template": "L"}]})");
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path root = make_root();
  static eng::Program program([] {
    eng::ProgramOptions o;
    o.root_dir = root.string();
    o.log_console = false;
    o.registrars = {register_fuzz};
    return o;
  }());
  static const eng::SceneLoader loader(root, program.registry());

  const std::string text(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<eng::SceneDocument> doc = loader.parse("Fuzz", "scenes/Fuzz.json", text);
  if (doc->readable) {
    eng::SceneBuilder builder(program.world(), std::move(doc), 0);
    while (!builder.step(64)) {
    }
    if (builder.finish()) {
      builder.activate();
      program.frame(1.0 / 60);
    }
  }
  program.world().unload_all();
  program.log().clear_capture();
  return 0;
}
