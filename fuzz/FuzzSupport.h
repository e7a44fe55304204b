#pragma once
// Shared by the scene fuzz targets: a behaviour with a field of every kind, a scratch root with a
// few templates, and one load, build, activation and frame of a scene document.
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

namespace fuzz_support {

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

inline void register_fuzz(eng::Registry& r) {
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

inline void write(const std::filesystem::path& p, const char* text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

inline std::filesystem::path make_root(const char* folder) {
  const auto root = std::filesystem::temp_directory_path() / folder;
  write(root / "scenes/templates/T.json",
        R"({"name": "T", "tag": "t", "components": [{"type": "P", "obj": "./C", "call": {"target": ".", "behaviour": "P", "method": "Go"}}],
            "children": [{"name": "C", "components": [{"type": "P", "probe": ".."}]}]})");
  write(root / "scenes/templates/U.json", R"({"template": "T", "name": "U", "children": [{"template": "T"}]})");
  write(root / "scenes/templates/L.json", R"({"template": "M", "name": "L"})");
  write(root / "scenes/templates/M.json", R"({"name": "M", "children": [{"template": "L"}]})");
  return root;
}

inline eng::ProgramOptions program_options(const std::filesystem::path& root) {
  eng::ProgramOptions o;
  o.root_dir = root.string();
  o.log_console = false;
  o.registrars = {register_fuzz};
  return o;
}

inline eng::Program make_program(const std::filesystem::path& root) { return eng::Program(program_options(root)); }

// Builds, activates and runs one frame of a readable document, then unloads everything.
inline void load_and_run(eng::Program& program, std::unique_ptr<eng::SceneDocument> doc) {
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
}

}  // namespace fuzz_support
