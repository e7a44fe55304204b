/*
 * Prints the saved analytics events one a line, read from the store's database file without
 * starting a Program.
 */
#include "app/EventsCommand.h"

#include <filesystem>

#include "platform/analytics/Analytics.h"
#include "platform/store/SqliteStore.h"

namespace app {

int print_events(const std::string& data_dir, std::FILE* out, std::FILE* err) {
  // The file name is taken from the store's default options, so it is not repeated here.
  const std::filesystem::path db = std::filesystem::path(data_dir) / eng::SqliteStoreOptions{}.file_name;
  std::string error;
  const auto events = eng::Analytics::read_all(db, error);
  if (!error.empty()) {
    std::fprintf(err, "prankhouse: cannot read the events in %s: %s\n", db.c_str(), error.c_str());
    return 1;
  }
  for (const auto& e : events)
    std::fprintf(out, "%lld %s %s\n", static_cast<long long>(e.id), e.recorded_at.c_str(), e.name.c_str());
  // This note goes to `err`, so `out` holds event lines only.
  if (events.empty()) std::fprintf(err, "prankhouse: no events recorded in %s\n", db.c_str());
  return 0;
}

}  // namespace app
