/*
 * Fills the table of GL function pointers from one macro list and picks the shader header that
 * fits the context, which must be current when load() runs.
 */
#include "platform/desktop/GlApi.h"

#include <cstring>

#include <SDL2/SDL.h>

namespace eng {

bool GlApi::load(std::string& missing) {
#ifdef __EMSCRIPTEN__
  // WebGL's entry points are linked in, not looked up.
  (void)missing;
#define PH_GL_LINKED(name) name = &::gl##name;
  PH_GL_FUNCTIONS(PH_GL_LINKED)
#undef PH_GL_LINKED
  return true;
#else
// Copied bytewise because C++ does not guarantee a cast from an object pointer to a function
// pointer.
#define PH_GL_LOAD(name)                                          \
  {                                                               \
    void* p = SDL_GL_GetProcAddress("gl" #name);                  \
    if (p == nullptr) {                                           \
      missing = "gl" #name;                                       \
      return false;                                               \
    }                                                             \
    static_assert(sizeof(name) == sizeof(p));                     \
    std::memcpy(&name, &p, sizeof(p));                            \
  }
  PH_GL_FUNCTIONS(PH_GL_LOAD)
#undef PH_GL_LOAD
  return true;
#endif
}

// GLSL wants #version first, so put this before any other shader text.
const char* GlApi::shader_header() const noexcept {
  return es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
}

}  // namespace eng
