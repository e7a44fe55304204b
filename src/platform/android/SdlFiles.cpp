#include "platform/android/SdlFiles.h"

#include <cstdint>
#include <memory>

#include <SDL2/SDL_rwops.h>

namespace eng {

namespace {
struct Closer {
  void operator()(SDL_RWops* rw) const noexcept { SDL_RWclose(rw); }
};
}  // namespace

FileRead SdlFiles::read(std::string_view path, std::size_t max_bytes, const char* kind) const {
  FileRead r;
  if (!is_plain_path(path)) {
    r.status = FileStatus::Unreadable;
    r.reason = "not a plain data path (relative, no \"..\")";
    return r;
  }
  // SDL says only that it could not open it; inside a package that means there is no such asset.
  std::unique_ptr<SDL_RWops, Closer> rw(SDL_RWFromFile((prefix_ + std::string(path)).c_str(), "rb"));
  if (!rw) return r;
  const Sint64 size = SDL_RWsize(rw.get());
  if (size < 0) {
    r.status = FileStatus::Unreadable;
    r.reason = std::string("its size cannot be read: ") + SDL_GetError();
    return r;
  }
  if (static_cast<std::uint64_t>(size) > max_bytes) return too_large(static_cast<std::size_t>(size), max_bytes, kind);
  r.bytes.resize(static_cast<std::size_t>(size));
  std::size_t got = 0;
  while (got < r.bytes.size()) {
    const std::size_t n = SDL_RWread(rw.get(), r.bytes.data() + got, 1, r.bytes.size() - got);
    if (n == 0) break;
    got += n;
  }
  char extra = 0;
  if (got != r.bytes.size() || SDL_RWread(rw.get(), &extra, 1, 1) != 0) {
    r.status = FileStatus::Unreadable;
    r.reason = "cut short or changed while read (" + std::to_string(got) + " of " + std::to_string(size) + " bytes)";
    r.bytes.clear();
    return r;
  }
  r.status = FileStatus::Ok;
  return r;
}

bool SdlFiles::exists(std::string_view path) const {
  if (!is_plain_path(path)) return false;
  SDL_RWops* rw = SDL_RWFromFile((prefix_ + std::string(path)).c_str(), "rb");
  if (rw == nullptr) return false;
  SDL_RWclose(rw);
  return true;
}

std::string SdlFiles::describe() const { return prefix_.empty() ? "package assets" : "SDL files under " + prefix_; }

}  // namespace eng
