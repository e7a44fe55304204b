/*
 * Turns --data-pack into an opener for later and a check for before the run.
 */
#include "app/DataFiles.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/files/PackFiles.h"

namespace app {

std::function<std::unique_ptr<eng::FileSource>(eng::Log&)> data_files(const AppOptions& options) {
  // No pack gives an empty function, so test it before calling.
  if (options.data_pack.empty()) return {};
  // The path is copied in, so the function may outlive `options`.
  return [pack = options.data_pack](eng::Log& log) -> std::unique_ptr<eng::FileSource> {
    std::string why;
    std::unique_ptr<eng::PackFiles> files = eng::PackFiles::open(pack, why);
    if (!files) {
      log.error("Data: " + why + "; reading the data folder instead");
      return nullptr;
    }
    log.info("Data: " + std::to_string(files->size()) + " files from " + files->describe());
    return files;
  };
}

bool check_data_pack(const AppOptions& options, std::FILE* err) {
  if (options.data_pack.empty()) return true;
  std::string why;
  // The opened pack is dropped at once; data_files opens it again.
  if (eng::PackFiles::open(options.data_pack, why)) return true;
  std::fprintf(err, "prankhouse: --data-pack: %s\n", why.c_str());
  return false;
}

}  // namespace app
