#include "platform/android/AndroidStorage.h"

#ifdef __ANDROID__
#include <SDL2/SDL_system.h>
#include <SDL2/SDL_error.h>
#endif

namespace eng {

std::string AndroidStorage::internal_dir(std::string& why) {
#ifdef __ANDROID__
  const char* dir = SDL_AndroidGetInternalStoragePath();
  if (dir != nullptr && *dir != '\0') return dir;
  why = std::string("the app's internal storage is not known: ") + SDL_GetError();
  return {};
#else
  why = "internal storage is Android's; desktop runs keep --data-dir";
  return {};
#endif
}

}  // namespace eng
