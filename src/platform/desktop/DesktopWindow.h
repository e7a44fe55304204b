#pragma once
// The game's window and its GL context. Asks for OpenGL ES 3.0 first (what the phones run) and falls
// back to a desktop 3.3 core context with the same shader subset.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/desktop/GlApi.h"

struct SDL_Window;

namespace eng {

struct WindowSettings {
  std::string title = "prankhouse";
  int width = 1280;  // phone landscape
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
};

class DesktopWindow {
 public:
  // Null and the reason in `error` when there is no display or no usable GL context.
  [[nodiscard]] static std::unique_ptr<DesktopWindow> open(const WindowSettings& settings, std::string& error);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  [[nodiscard]] GlApi& gl() noexcept { return gl_; }
  [[nodiscard]] SDL_Window* handle() const noexcept { return window_; }
  // Pixels of the GL surface (larger than the window size on high-density screens).
  [[nodiscard]] glm::ivec2 drawable_size() const;
  // Window coordinates (what mouse and touch events use).
  [[nodiscard]] glm::ivec2 window_size() const;
  // Drawable pixels per density-independent point where the platform says: in the browser the
  // drawing buffer over the page's pixels (below the page's pixel ratio where the buffer is
  // capped), on Android the display's density. 0 on a desktop, whose window stands for a phone
  // by its size (Screen.h).
  [[nodiscard]] float pixels_per_dp() const;
  // Asks for a window of this size in window coordinates; the new size arrives with the next events.
  void resize(int width, int height);
  void set_vsync(bool on);
  void swap();
  // "OpenGL ES 3.0 Mesa ..." for the log.
  [[nodiscard]] std::string describe() const;

 private:
  DesktopWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  GlApi gl_;
};

}  // namespace eng
