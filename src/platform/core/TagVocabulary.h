#pragma once
// The game's list of object tags (scenes/tags.json), against which scene loading checks every tag:
// tags are exact, case-sensitive strings that code dispatches on, so a typo would silently make an
// object untargetable. A root without the file checks nothing (test fixtures). The file:
//
//   {"groups": [{"on": "inner doors", "tags": ["door1", "door2"]},
//               {"on": "the engine's own", "tags": ["Untagged", "MainCamera"]}]}
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace eng {

class FileSource;

class TagVocabulary {
 public:
  // No list: every tag passes.
  TagVocabulary() = default;
  // Reads `path` of `files` if it is there. Problems with the file itself (not JSON, a repeated or
  // empty tag) come back one line each in `problems`; the tags that could be read are still used.
  static TagVocabulary read(const FileSource& files, const std::string& path, std::vector<std::string>& problems);
  // From a list in memory (tests, tools).
  explicit TagVocabulary(std::vector<std::string> tags, std::string shown_as = "the tag list");

  [[nodiscard]] bool present() const noexcept { return present_; }
  [[nodiscard]] bool knows(std::string_view tag) const;
  // The listed tag nearest to `tag` by edit distance (letter case counts least); empty if none is near.
  [[nodiscard]] std::string nearest(std::string_view tag) const;
  // The reason for an unknown tag: "unknown tag "Kichten"; did you mean "Kichtan"? (...)".
  [[nodiscard]] std::string unknown(std::string_view tag) const;
  [[nodiscard]] const std::vector<std::string>& tags() const noexcept { return tags_; }
  [[nodiscard]] const std::string& shown_as() const noexcept { return shown_as_; }

 private:
  bool present_ = false;
  std::string shown_as_;
  std::vector<std::string> tags_;  // in file order
  std::unordered_set<std::string> set_;
};

}  // namespace eng
