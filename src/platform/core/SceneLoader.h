#pragma once
// Scene files to SceneDocuments: reads the JSON, expands templates with their overrides, checks the
// shape, behaviour types and field names. Touches no World and only reads the registry (which is
// fixed once the Program is made), so a SceneManager runs it on a worker thread.
// The format is described in docs/scene-format.md.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/SceneDocument.h"
#include "platform/core/TagVocabulary.h"

namespace eng {

class FileSource;
class Registry;

class SceneLoader {
 public:
  // `files` holds scenes/ (and scenes/templates/, and the tag list scenes/tags.json if the game has
  // one); it must outlive the loader.
  SceneLoader(const FileSource& files, const Registry& registry, std::size_t error_cap = 20);

  // Reads scenes/<name>.json. Never null; check `readable` and `errors`.
  [[nodiscard]] std::unique_ptr<SceneDocument> load(const std::string& name) const;
  // The same from text already in memory; `file` is how messages name it.
  [[nodiscard]] std::unique_ptr<SceneDocument> parse(const std::string& name, const std::string& file,
                                                     std::string_view text) const;

  // A scene or template name must be usable as a plain file name (no folders, no "..").
  [[nodiscard]] static bool valid_name(std::string_view name) noexcept;
  // The registered name closest to `name` (for "did you mean"); empty if none is close.
  [[nodiscard]] static std::string closest(std::string_view name, const std::vector<std::string>& candidates);
  // Insertions, deletions and substitutions from `a` to `b`; with `fold_case`, letter case is free.
  [[nodiscard]] static std::size_t edit_distance(std::string_view a, std::string_view b, bool fold_case);

  [[nodiscard]] const FileSource& files() const noexcept { return *files_; }
  [[nodiscard]] std::size_t error_cap() const noexcept { return error_cap_; }
  [[nodiscard]] const TagVocabulary& tags() const noexcept { return tags_; }
  // What was wrong with scenes/tags.json itself, one line each (empty if fine or absent).
  [[nodiscard]] const std::vector<std::string>& tag_list_problems() const noexcept { return tag_problems_; }

 private:
  const FileSource* files_;
  const Registry* registry_;
  std::size_t error_cap_;
  std::vector<std::string> tag_problems_;
  TagVocabulary tags_;
};

}  // namespace eng
