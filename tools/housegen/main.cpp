// housegen: the play scene and its review pictures from the authoring folder.
//
//   housegen [--source DIR] [--out FILE]   write the scene (default authoring/ -> scenes/GamePlay.json)
//   housegen --check                       exit 1 if the committed scene differs from the source or
//                                          has faces that tie in the depth test
//   housegen --plans DIR                   draw each level's plan as DIR/levelNN.png
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "CoplanarCheck.h"
#include "GenError.h"
#include "PlanPicture.h"
#include "SceneAssembler.h"

namespace fs = std::filesystem;

// Builds the scene in memory from the source folder, then does one of three things with it: draws
// a picture per level, compares the scene with the file on disk, or writes that file. Options are
// read first, and the default paths are filled in after them. The exit code is 0 on success, 1
// when generating, drawing, checking or writing fails, and 2 for a bad command line.
int main(int argc, char** argv) {
  fs::path repo = fs::current_path();
  fs::path source, out, plans;
  bool check = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Moves `i` on to the value, so the loop does not read that value as an option in its turn.
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "housegen: " << a << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--source") source = next();
    else if (a == "--out") out = next();
    else if (a == "--repo") repo = next();
    else if (a == "--plans") plans = next();
    else if (a == "--check") check = true;
    else {
      std::cerr << "housegen: unknown option " << a
                << "\nusage: housegen [--repo DIR] [--source DIR] [--out FILE] [--check] [--plans DIR]\n";
      return 2;
    }
  }
  // Resolved after the loop so that --repo counts wherever it stands among the options.
  if (source.empty()) source = repo / "authoring";
  if (out.empty()) out = repo / "scenes" / "GamePlay.json";
  try {
    const housegen::Generated g = housegen::generate(source);
    const std::string text = housegen::scene_text(g.scene);
    // Returns before the face check and the comparison, so --plans wins when --check is given too.
    if (!plans.empty()) {
      fs::create_directories(plans);
      for (const housegen::PlanLevel& level : g.plan.levels) {
        // Pads to two digits: 7 gives level07.png, 12 gives level12.png.
        const fs::path file = plans / ("level" + std::string(level.number < 10 ? "0" : "") + std::to_string(level.number) + ".png");
        std::string error;
        if (!housegen::draw_level_plan(g.plan, level, file, error)) {
          std::cerr << "housegen: " << file.string() << ": " << error << "\n";
          return 1;
        }
      }
      std::cout << "housegen: " << g.plan.levels.size() << " plans in " << plans.string() << "\n";
      return 0;
    }
    // Ties are printed when writing as well, but they stop the run only under --check.
    const std::vector<housegen::CoplanarFaces> coplanar = housegen::find_coplanar_faces(g.scene);
    for (const housegen::CoplanarFaces& c : coplanar) std::cerr << "housegen: " << housegen::describe(c) << "\n";
    if (check) {
      if (!coplanar.empty()) {
        std::cerr << "housegen: " << coplanar.size() << " pairs of faces tie in the depth test\n";
        return 1;
      }
      // Binary mode keeps line endings untouched, so the comparison is byte for byte. A file that
      // cannot be opened reads as empty text.
      std::ifstream in(out, std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      if (ss.str() != text) {
        std::cerr << "housegen: " << out.string() << " differs from what " << source.string()
                  << " produces; run `housegen` (build/release/tools/housegen/housegen) and commit the scene\n";
        return 1;
      }
      std::cout << "housegen: " << out.string() << " is up to date\n";
      return 0;
    }
    // Truncates only once the whole text exists, so a GenError while generating leaves the old
    // scene in place.
    std::ofstream o(out, std::ios::binary | std::ios::trunc);
    o << text;
    if (!o) {
      std::cerr << "housegen: cannot write " << out.string() << "\n";
      return 1;
    }
    std::cout << "housegen: wrote " << out.string() << " (" << text.size() << " bytes)\n";
    return 0;
  } catch (const housegen::GenError& e) {
    std::cerr << "housegen: " << e.what() << "\n";
    return 1;
  }
}
