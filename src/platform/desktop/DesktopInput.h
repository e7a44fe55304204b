#pragma once
// Turns the window's events into the engine's input: the left mouse button is one finger (id 0),
// real touches are fingers 1 and up, so buttons, sliders, the look pad and the move stick all work
// as they do on a phone. Keyboard and mouse also drive the first-person controls directly when no
// finger does: WASD or the arrow keys move, dragging with the right button looks.
// Presses that begin on a screen overlay (an ad) go to it and never reach the game.
#include <map>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/desktop/ScreenOverlay.h"

union SDL_Event;

#include "platform/device/AppLifecycle.h"

namespace eng {

class Program;

struct WindowEvents {
  bool quit = false;     // the window was closed
  bool resized = false;  // the drawable size changed
  bool focus_changed = false;
  bool focused = true;
};

class DesktopInput {
 public:
  explicit DesktopInput(Program& program) : program_(program) {}

  // The app lifecycle event an SDL event is, if any (the front-end reports it at once).
  [[nodiscard]] static std::optional<AppEvent> app_event(const SDL_Event& event) noexcept;

  // `window` and `drawable` sizes map event coordinates to screen pixels (y up).
  void handle(const SDL_Event& event, glm::ivec2 window, glm::ivec2 drawable,
              const std::vector<ScreenOverlay*>& overlays, WindowEvents& out);
  // Writes the keyboard's move and the right-drag look into ControlState; call after the input
  // pass has run the on-screen controls for this frame.
  void apply_controls(const unsigned char* keyboard_state);
  // Ends every press (focus lost: a finger held through it would otherwise stick).
  void release_all(const std::vector<ScreenOverlay*>& overlays);
  // The overlay is going away: its presses end without telling it.
  void forget_overlay(const ScreenOverlay* overlay);

 private:
  enum class Owner { Game, Overlay };
  struct Press {
    Owner owner;
    ScreenOverlay* overlay;
    glm::vec2 last;
  };
  void press(int finger, glm::vec2 p, const std::vector<ScreenOverlay*>& overlays);
  void move(int finger, glm::vec2 p);
  void release(int finger, glm::vec2 p, bool cancelled);
  [[nodiscard]] int finger_for(long long sdl_finger);

  Program& program_;
  std::map<int, Press> presses_;
  std::map<long long, int> fingers_;  // SDL finger id -> ours
  glm::vec2 look_{0.0f};              // right-drag movement since the last frame
  glm::vec2 move_written_{0.0f};      // what the keyboard wrote last frame
};

}  // namespace eng
