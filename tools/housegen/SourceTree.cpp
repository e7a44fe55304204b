/*
 * Reads the authoring folder into one SourceTree, each subfolder in its own way: house files merge
 * into one plan, props fill one table, level files merge into a sheet per level number, and scene
 * files stay separate. Files are taken in sorted order, because joined lists and the order of the
 * fragments follow it. Only the shape needed for sorting the data is checked here; the required
 * keys of a level are checked by LevelBuilder.
 */
#include "SourceTree.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "GenError.h"
#include "LevelBuilder.h"

namespace housegen {

namespace fs = std::filesystem;

// New keys are copied, lists are appended even when equal, objects merge key by key, and any other
// value may be repeated only if it is the same. Two files with "level": 3 therefore join their
// "content", but "timeLimit" 150 in one and 120 in the other stops the run.
void merge_into(Json& dst, const Json& src, const std::string& where) {
  if (!src.is_object()) throw GenError(where + ": expected a JSON object at the top");
  for (auto it = src.begin(); it != src.end(); ++it) {
    if (it.key() == "comment") continue;  // each file keeps its own
    auto d = dst.find(it.key());
    if (d == dst.end()) {
      dst[it.key()] = it.value();
    } else if (d->is_array() && it->is_array()) {
      for (const Json& e : *it) d->push_back(e);
    } else if (d->is_object() && it->is_object()) {
      merge_into(*d, *it, where + ", \"" + it.key() + "\"");
    } else if (*d != *it) {
      throw GenError(where + ": \"" + it.key() + "\" is " + it->dump() + " here but " + d->dump() +
                     " in an earlier file; give it in one place");
    }
  }
}

std::vector<fs::path> json_files(const fs::path& dir) {
  std::vector<fs::path> out;
  std::error_code ec;
  // A missing folder counts as an empty one. Subfolders are not searched.
  if (!fs::is_directory(dir, ec)) return out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
  // The directory iterator promises no order; without the sort the output could differ between
  // machines.
  std::sort(out.begin(), out.end());
  return out;
}

Json read_json_file(const fs::path& file, const std::string& shown_as) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw GenError(shown_as + ": cannot be read");
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    return Json::parse(ss.str());
  } catch (const nlohmann::json::parse_error& e) {
    throw GenError(shown_as + ": not JSON: " + e.what());
  }
}

SourceTree SourceTree::read(const fs::path& root) {
  SourceTree t;
  t.root = root;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) throw GenError(root.string() + ": no authoring folder here");
  // Paths are shown from the root's parent, so messages begin with the authoring folder's own
  // name.
  auto shown = [&](const fs::path& f) { return fs::relative(f, root.parent_path(), ec).generic_string(); };

  for (const fs::path& f : json_files(root / "house")) merge_into(t.plan, read_json_file(f, shown(f)), shown(f));
  for (const fs::path& f : json_files(root / "props")) {
    const Json j = read_json_file(f, shown(f));
    auto p = j.find("props");
    if (!j.is_object() || p == j.end() || !p->is_object())
      throw GenError(shown(f) + ": expected {\"props\": {\"Name\": {...}}}");
    for (auto it = p->begin(); it != p->end(); ++it) {
      // Props are not merged across files: each one is defined whole in a single file.
      if (t.props.contains(it.key())) throw GenError(shown(f) + ": prop \"" + it.key() + "\" is defined twice");
      t.props[it.key()] = it.value();
    }
  }
  for (const fs::path& f : json_files(root / "levels")) {
    Json j = read_json_file(f, shown(f));
    // find on an object without "level" also gives end(), so the next test covers both cases.
    auto n = j.is_object() ? j.find("level") : j.end();
    if (n == j.end() || !n->is_number_integer() || n->get<int>() < 1 || n->get<int>() > LevelBuilder::kLevels)
      throw GenError(shown(f) + ": needs \"level\": 1.." + std::to_string(LevelBuilder::kLevels) +
                     " (the level number the player sees)");
    const int level = n->get<int>();
    // Only the first file's name is kept, so later messages about a split level name that one.
    // Starting from an empty object sends the first file through merge_into as well, which drops
    // its "comment".
    if (!t.levels.contains(level)) {
      t.levels[level] = Json::object();
      t.level_files[level] = shown(f);
    }
    merge_into(t.levels[level], j, shown(f));
  }
  for (const fs::path& f : json_files(root / "scene")) {
    Json j = read_json_file(f, shown(f));
    if (!j.is_object()) throw GenError(shown(f) + ": expected {\"objects\": [...], \"patches\": [...]}");
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "objects" && it.key() != "patches" && it.key() != "comment")
        throw GenError(shown(f) + ": unknown key \"" + it.key() + "\" (use \"objects\", \"patches\", \"comment\")");
    t.fragments.push_back({shown(f), std::move(j)});
  }
  return t;
}

}  // namespace housegen
