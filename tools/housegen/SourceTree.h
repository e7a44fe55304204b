#pragma once
// The authoring source as the generator reads it: every *.json file of a folder, in name order,
// merged into one document per folder (levels: one per level number). Merging lets several people
// keep their part of a folder in files of their own:
//  - lists are appended (file order, then list order),
//  - objects merge key by key,
//  - a plain value may be given twice only with the same value.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Json.h"

namespace housegen {

struct SceneFragment {
  std::string file;  // for messages
  Json doc;          // {"objects": [...], "patches": [...]}
};

struct SourceTree {
  std::filesystem::path root;        // the authoring folder
  Json plan = Json::object();        // house/*.json
  Json props = Json::object();       // props/*.json, "props" merged
  std::map<int, Json> levels;        // levels/*.json by "level" (1..10)
  std::map<int, std::string> level_files;  // the first file of each level, for messages
  std::vector<SceneFragment> fragments;    // scene/*.json, in file order

  // Reads authoring/{house,props,levels,scene}. Throws GenError naming the file.
  [[nodiscard]] static SourceTree read(const std::filesystem::path& root);
};

// dst := dst merged with src by the rules above; `where` names src for messages.
void merge_into(Json& dst, const Json& src, const std::string& where);

// The *.json files of a folder in name order (none if it does not exist).
[[nodiscard]] std::vector<std::filesystem::path> json_files(const std::filesystem::path& dir);
[[nodiscard]] Json read_json_file(const std::filesystem::path& file, const std::string& shown_as);

}  // namespace housegen
