/*
 * Saves numbered PNGs of an automatic run through a ScenarioDriver. prepare readies the folder,
 * then each take filters by moment, names the shot and keeps either its path or the reason it
 * failed.
 */
#include "app/AutoplayShots.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/ScenarioDriver.h"

namespace app {

namespace fs = std::filesystem;

AutoplayShots::AutoplayShots(ScenarioDriver& window, std::string dir) : window_(window), dir_(std::move(dir)) {}

std::string AutoplayShots::prepare() const {
  std::error_code ec;
  if (fs::exists(dir_, ec) && !fs::is_directory(dir_, ec)) return "--autoplay-shots " + dir_ + " is not a folder";
  fs::create_directories(dir_, ec);
  if (ec) return "cannot make the screenshot folder " + dir_ + ": " + ec.message();
  return {};
}

std::string AutoplayShots::file_name(int level, int order, const std::string& moment) {
  char head[32];
  std::snprintf(head, sizeof head, "level%02d_%02d_", level, order);
  return head + moment + ".png";
}

void AutoplayShots::take(ScenarioContext& ctx, int level, const std::string& moment) {
  // Skipped moments leave before the counter moves, so they use up no number.
  if (!only_.empty() && std::find(only_.begin(), only_.end(), moment) == only_.end()) return;
  if (level != level_) {
    level_ = level;
    order_ = 0;
  }
  // A failed shot has already used its number: if a level's second shot fails, the next is still
  // 03.
  const std::string file = (fs::path(dir_) / file_name(level, ++order_, moment)).string();
  if (std::string why = window_.screenshot(ctx, file); !why.empty()) errors_.push_back(why);
  else saved_.push_back(file);
}

}  // namespace app
