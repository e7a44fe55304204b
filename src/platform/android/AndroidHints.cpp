#include "platform/android/AndroidHints.h"

#include <SDL2/SDL_hints.h>

namespace eng {

void AndroidHints::apply() {
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
}

}  // namespace eng
