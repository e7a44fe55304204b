#pragma once
// Where the game's data files come from: scenes, resources and assets are read through one
// FileSource per program, by a relative path such as "scenes/build.json". On desktop that is the
// data folder (FolderFiles) or a packed archive of it (PackFiles); on Android the package's assets
// (platform/android/SdlFiles). Nothing else opens data files by path.
//
// Sources are read from the scene parser's worker thread as well as the main thread: read() and
// exists() must be safe to call at the same time.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// Size limits by kind, checked before a byte is read. The play scene is about 0.35 MB; parsing
// costs about ten times a file's size.
inline constexpr std::size_t kMaxSceneFileBytes = 16 * 1024 * 1024;  // scenes and templates
inline constexpr std::size_t kMaxListFileBytes = 4 * 1024 * 1024;    // the build list, the tag list
inline constexpr std::size_t kMaxResourceFileBytes = 16 * 1024 * 1024;

enum class FileStatus { Ok, NotFound, TooLarge, Unreadable };

struct FileRead {
  FileStatus status = FileStatus::NotFound;
  std::string bytes;   // the whole file when Ok
  std::string reason;  // why, when Unreadable or TooLarge (no file name: the caller names it)

  [[nodiscard]] bool ok() const noexcept { return status == FileStatus::Ok; }
};

class FileSource {
 public:
  // Any other data file (a texture, a sound, a clip): larger is a mistake.
  static constexpr std::size_t kMaxDataFileBytes = 16 * 1024 * 1024;

  virtual ~FileSource() = default;

  // The file at `path`, at most `max_bytes` long: TooLarge past that, found out before it is read,
  // with a reason naming the limit and `kind` ("larger than a scene may be (...); not read"). A path
  // that is not plain (see is_plain_path) is Unreadable, never looked up.
  [[nodiscard]] virtual FileRead read(std::string_view path, std::size_t max_bytes = kMaxDataFileBytes,
                                      const char* kind = "a data file") const = 0;
  [[nodiscard]] virtual bool exists(std::string_view path) const = 0;
  // For log lines: "folder ./", "pack build/prankhouse-data.pack", "package assets".
  [[nodiscard]] virtual std::string describe() const = 0;

  // Relative, '/'-separated parts of [A-Za-z0-9_.- ], none empty, "." or "..", at most 400
  // characters: it can only name a file inside the source.
  [[nodiscard]] static bool is_plain_path(std::string_view path) noexcept;
  // The text of a refused read for a log line: "file not found", "larger than ...", the reason.
  [[nodiscard]] static std::string describe_failure(const FileRead& r);
  // A TooLarge read, for sources to return.
  [[nodiscard]] static FileRead too_large(std::size_t size, std::size_t max_bytes, const char* kind);
};

}  // namespace eng
