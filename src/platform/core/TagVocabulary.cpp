/*
 * Loads a list of allowed tags from a JSON file and answers whether a given tag is on it. Reading
 * gathers problems as text instead of stopping at the first bad entry, and fills a list in file
 * order together with a set for lookup. The lookup decides membership, while the ordered list
 * feeds the spelling suggestion in the error text.
 */
#include "platform/core/TagVocabulary.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"
#include "platform/core/SceneLoader.h"
#include "platform/files/FileSource.h"

namespace eng {

using nlohmann::json;

// The set is filled from the member list, not the moved-from parameter, so the list must stay
// declared before the set.
TagVocabulary::TagVocabulary(std::vector<std::string> tags, std::string shown_as)
    : present_(true), shown_as_(std::move(shown_as)), tags_(std::move(tags)), set_(tags_.begin(), tags_.end()) {}

TagVocabulary TagVocabulary::read(const FileSource& files, const std::string& path, std::vector<std::string>& problems) {
  TagVocabulary v;
  const FileRead text = files.read(path, kMaxListFileBytes, "a tag list");
  // A missing file is no problem: the result stays not present and knows() accepts every tag.
  if (text.status == FileStatus::NotFound) return v;
  const std::string& shown_as = path;
  v.shown_as_ = shown_as;
  if (!text.ok()) {
    problems.push_back(shown_as + ": " + FileSource::describe_failure(text) + "; no tag is checked until it is fixed");
    return v;
  }
  v.present_ = true;
  json root;
  if (std::string why; !parse_json(text.bytes, root, why)) {
    problems.push_back(shown_as + ": " + why + "; no tag is checked until it is fixed");
    v.present_ = false;
    return v;
  }
  const char* shape = ": expected {\"groups\": [{\"on\": \"what carries them\", \"tags\": [\"Player\", ...]}, ...]}";
  const json* groups = root.is_object() && root.contains("groups") ? &root["groups"] : nullptr;
  if (groups == nullptr || !groups->is_array()) {
    problems.push_back(shown_as + shape + "; no tag is checked until it is fixed");
    v.present_ = false;
    return v;
  }
  for (std::size_t g = 0; g < groups->size(); ++g) {
    const json& group = (*groups)[g];
    const std::string at = shown_as + ": group " + std::to_string(g + 1);
    // A malformed group is reported and skipped; the list still counts as present, so tags named
    // only there become unknown.
    if (!group.is_object() || !group.contains("tags") || !group["tags"].is_array()) {
      problems.push_back(at + shape);
      continue;
    }
    for (const json& t : group["tags"]) {
      if (!t.is_string() || t.get_ref<const std::string&>().empty()) {
        problems.push_back(at + ": a tag must be a non-empty string, not " + t.dump());
        continue;
      }
      const std::string& tag = t.get_ref<const std::string&>();
      // The set spans all groups, so a repeat in a later group is caught too; the first entry
      // stays valid.
      if (!v.set_.insert(tag).second) {
        problems.push_back(at + ": tag \"" + tag + "\" is listed twice; keep one");
        continue;
      }
      v.tags_.push_back(tag);
    }
  }
  return v;
}

bool TagVocabulary::knows(std::string_view tag) const {
  return !present_ || set_.find(std::string(tag)) != set_.end();
}

std::string TagVocabulary::nearest(std::string_view tag) const {
  // Ranked by distance ignoring letter case, then by exact distance: "Maindoorleft" is nearer to
  // "maindoorleft" than to "MainDoorLeft".
  const std::size_t limit = std::max<std::size_t>(2, tag.size() / 3);
  std::string best;
  // Starting at {limit + 1, 0} rejects anything beyond the limit, since no pair with that first
  // distance is smaller. A 12-letter tag allows 4 edits, a 5-letter one 2. Ties keep the earlier
  // listed tag.
  std::pair<std::size_t, std::size_t> best_d{limit + 1, 0};
  for (const std::string& t : tags_) {
    const std::pair<std::size_t, std::size_t> d{SceneLoader::edit_distance(tag, t, true), SceneLoader::edit_distance(tag, t, false)};
    if (d < best_d) {
      best_d = d;
      best = t;
    }
  }
  return best;
}

std::string TagVocabulary::unknown(std::string_view tag) const {
  std::string s = "unknown tag \"" + std::string(tag) + "\"";
  const std::string near = nearest(tag);
  if (!near.empty()) s += "; did you mean \"" + near + "\"?";
  return s + " (the tags are listed in " + shown_as_ + "; tags are case-sensitive)";
}

}  // namespace eng
