#pragma once
// Scene files to SceneDocuments: reads the JSON, expands templates with their overrides, checks the
// shape, behaviour types and field names. Touches no World and only reads the registry (which is
// fixed once the Program is made), so a SceneManager runs it on a worker thread.
// The format is described in docs/scene-format.md.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/SceneDocument.h"

namespace eng {

class Registry;

class SceneLoader {
 public:
  // `root` holds scenes/ (and scenes/templates/).
  SceneLoader(std::filesystem::path root, const Registry& registry, std::size_t error_cap = 20);

  // Reads scenes/<name>.json. Never null; check `readable` and `errors`.
  [[nodiscard]] std::unique_ptr<SceneDocument> load(const std::string& name) const;
  // The same from text already in memory; `file` is how messages name it.
  [[nodiscard]] std::unique_ptr<SceneDocument> parse(const std::string& name, const std::string& file,
                                                     std::string_view text) const;

  // A scene or template name must be usable as a plain file name (no folders, no "..").
  [[nodiscard]] static bool valid_name(std::string_view name) noexcept;
  // The registered name closest to `name` (for "did you mean"); empty if none is close.
  [[nodiscard]] static std::string closest(std::string_view name, const std::vector<std::string>& candidates);

  [[nodiscard]] const std::filesystem::path& root() const noexcept { return root_; }
  [[nodiscard]] std::size_t error_cap() const noexcept { return error_cap_; }

 private:
  std::filesystem::path root_;
  const Registry* registry_;
  std::size_t error_cap_;
};

}  // namespace eng
