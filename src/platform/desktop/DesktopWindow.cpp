/*
 * Opens an SDL window with a GL context and answers questions about its size and density. open()
 * starts SDL's video system, tries each kind of context with a fresh window, and hands the handles
 * to the object only once every GL entry point has loaded. After that the methods work on the one
 * window, and pixels_per_dp() builds on the size queries where the platform needs them.
 */
#include "platform/desktop/DesktopWindow.h"

#include <SDL2/SDL.h>

namespace eng {

namespace {

// One context to try. `es` is passed on to GlApi, where it picks the shader header.
struct ContextKind {
  int profile;
  int major;
  int minor;
  bool es;
};

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(const WindowSettings& settings, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return nullptr;
  }
  // Touches stay touches; the mouse is turned into a touch by the input code itself.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

  std::unique_ptr<DesktopWindow> w(new DesktopWindow());
  const ContextKind kinds[] = {{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true}, {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false}};
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  std::string why;
  // SDL reads the GL attributes when it creates a window, so each attempt sets them first and
  // makes its own window; the reset keeps values of a failed attempt from leaking into the next.
  for (const ContextKind& k : kinds) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, k.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, k.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, k.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          settings.width, settings.height, flags);
    if (window == nullptr) {
      why += std::string(why.empty() ? "" : "; ") + SDL_GetError();
      continue;
    }
    SDL_GLContext ctx = SDL_GL_CreateContext(window);
    if (ctx == nullptr) {
      // The reason is read before the window is destroyed, since later SDL calls may replace the
      // error text.
      why += std::string(why.empty() ? "" : "; ") + (k.es ? "GL ES 3.0: " : "GL 3.3 core: ") + SDL_GetError();
      SDL_DestroyWindow(window);
      continue;
    }
    w->gl_.es = k.es;
    std::string missing;
    // A load that fails halfway leaves pointers of this context in the table; the next attempt
    // overwrites them.
    if (!w->gl_.load(missing)) {
      why += std::string(why.empty() ? "" : "; ") + "the GL context lacks " + missing;
      SDL_GL_DeleteContext(ctx);
      SDL_DestroyWindow(window);
      continue;
    }
    w->window_ = window;
    w->context_ = ctx;
    // The swap interval belongs to the current context, which creating `ctx` has just made
    // current.
    w->set_vsync(settings.vsync);
    return w;
  }
  error = "no usable OpenGL ES 3.0 or GL 3.3 context (" + why + ")";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return nullptr;
}

DesktopWindow::~DesktopWindow() {
  if (context_ != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 DesktopWindow::drawable_size() const {
  glm::ivec2 s{1, 1};
  SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
  // At least 1 x 1, so callers can divide by either side, as pixels_per_dp() does.
  return glm::max(s, glm::ivec2(1));
}

void DesktopWindow::resize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

glm::ivec2 DesktopWindow::window_size() const {
  glm::ivec2 s{1, 1};
  SDL_GetWindowSize(window_, &s.x, &s.y);
  return glm::max(s, glm::ivec2(1));
}

float DesktopWindow::pixels_per_dp() const {
#if defined(__EMSCRIPTEN__)
  // A page pixel is the browser's dp; the window is measured in them.
  const glm::vec2 window(window_size());
  const glm::vec2 drawable(drawable_size());
  // A 2560 pixel buffer over a 1280 wide window gives 2.
  return drawable.x / window.x;
#elif defined(__ANDROID__)
  // Android's dp is a 160 dpi pixel; SDL reports the display's density as its dpi.
  float dpi = 0.0f;
  const int display = SDL_GetWindowDisplayIndex(window_);
  // 320 dpi gives 2; a failed lookup or a zero density falls through to 0, meaning unknown.
  if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) return dpi / 160.0f;
  return 0.0f;
#else
  return 0.0f;
#endif
}

void DesktopWindow::set_vsync(bool on) {
  // Adaptive sync first (a late frame tears instead of waiting a whole refresh), then plain vsync.
  if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
  (void)SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void DesktopWindow::swap() { SDL_GL_SwapWindow(window_); }

std::string DesktopWindow::describe() const {
  const auto* version = reinterpret_cast<const char*>(gl_.GetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(gl_.GetString(GL_RENDERER));
  return std::string(version != nullptr ? version : "?") + " on " + (renderer != nullptr ? renderer : "?");
}

}  // namespace eng
