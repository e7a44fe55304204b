#pragma once
// Reading one data file the game did not write itself (a scene, a template, the build list, the tag
// list, a resource) with a size limit of its kind: the size is checked before anything is read, and
// only a regular file is opened (non-blocking, so a pipe put in its place cannot hang the start).
#include <cstddef>
#include <filesystem>
#include <string>

namespace eng {

// Limits by kind. The play scene is about 0.35 MB; parsing costs about ten times a file's size.
inline constexpr std::size_t kMaxSceneFileBytes = 16 * 1024 * 1024;  // scenes and templates
inline constexpr std::size_t kMaxListFileBytes = 4 * 1024 * 1024;    // the build list, the tag list
inline constexpr std::size_t kMaxResourceFileBytes = 16 * 1024 * 1024;

enum class DataFileRead { Ok, Missing, Refused };

// The whole file into `text`. Missing: there is none (nothing said). Refused: `why` says what is
// wrong, for the caller to put after the file's name ("larger than a scene may be (...)", "a
// directory, not a file", "could not be read: ..."). `kind` names the file in that line ("a scene").
[[nodiscard]] DataFileRead read_data_file(const std::filesystem::path& path, std::size_t max_bytes,
                                          const char* kind, std::string& text, std::string& why);

}  // namespace eng
