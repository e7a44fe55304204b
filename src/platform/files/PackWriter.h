#pragma once
// Writes a data pack (PackFormat.h): the build packs the data folder's scenes/, resources/ and
// assets/ with tools/packdata; tests write small ones of their own.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace eng {

class PackWriter {
 public:
  // False and why in `error` for a path that is not plain or is already added.
  bool add(const std::string& path, std::string bytes, std::string& error);
  // Every regular file under `root`/`folder` for each folder, by its path from `root`. False and
  // why for a file name that is not a plain path (a space is fine, a backslash is not).
  bool add_folders(const std::filesystem::path& root, const std::vector<std::string>& folders, std::string& error);
  // The pack written to `file` (through a temporary file and a rename, so a reader never sees half
  // a pack). False and why.
  bool save(const std::filesystem::path& file, std::string& error) const;
  // The pack's bytes.
  [[nodiscard]] std::string bytes() const;
  [[nodiscard]] std::size_t size() const noexcept { return files_.size(); }

 private:
  std::map<std::string, std::string> files_;  // sorted: the same data gives the same pack
};

}  // namespace eng
