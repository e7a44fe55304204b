#pragma once
// Where a run reads its scenes, resources and assets: the pack named by --data-pack, else the
// folder --root.
#include <cstdio>
#include <functional>
#include <memory>

#include "app/CommandLine.h"

namespace eng {
class FileSource;
class Log;
}  // namespace eng

namespace app {

// For ProgramOptions::make_files. A pack that no longer opens is logged and the program reads the
// folder; check_data_pack has refused a damaged one before the run began.
[[nodiscard]] std::function<std::unique_ptr<eng::FileSource>(eng::Log&)> data_files(const AppOptions& options);
// True if there is no pack to read or it opens; else prints why on `err`.
[[nodiscard]] bool check_data_pack(const AppOptions& options, std::FILE* err);

}  // namespace app
