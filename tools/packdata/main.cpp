// packdata: the game's data folder (scenes/, resources/, assets/) as one pack, the form it takes
// inside a package (platform/files/PackFormat.h).
//   packdata --root DIR --out FILE
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files/PackWriter.h"

int main(int argc, char** argv) {
  std::string root;
  std::string out;
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
    if (args[i] == "--root") root = args[i + 1];
    else if (args[i] == "--out") out = args[i + 1];
  }
  if (root.empty() || out.empty() || args.size() != 4) {
    std::fputs("usage: packdata --root DIR --out FILE\n", stderr);
    return 2;
  }
  eng::PackWriter pack;
  std::string why;
  if (!pack.add_folders(root, {"scenes", "resources", "assets"}, why) || !pack.save(out, why)) {
    std::fprintf(stderr, "packdata: %s\n", why.c_str());
    return 1;
  }
  std::printf("packdata: %zu files into %s\n", pack.size(), out.c_str());
  return 0;
}
