#pragma once
// Something the front-end draws over the game and that may take presses before the widgets do:
// the sandbox ad network's banners and full-screen ads (with their close button) plug in here.
// Coordinates are screen pixels, bottom-left origin, like the widgets'.
#include <string_view>

#include <glm/glm.hpp>

#include "platform/input/Touch.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Texture.h"

namespace eng {

class UiPainter {
 public:
  virtual ~UiPainter() = default;
  [[nodiscard]] virtual glm::vec2 screen_size() const = 0;
  // The screen's density (Screen.h): what an overlay measured in dp multiplies by.
  [[nodiscard]] virtual float pixels_per_dp() const = 0;
  virtual void fill(const Rect& rect, glm::vec4 color) = 0;
  virtual void picture(const Rect& rect, const Texture& texture, glm::vec4 tint) = 0;
  virtual void text(const Rect& rect, std::string_view text, int font_size, glm::vec4 color,
                    TextAlignment alignment) = 0;
};

class ScreenOverlay {
 public:
  virtual ~ScreenOverlay() = default;
  // After the widgets and the GUI pass, every rendered frame; overlays added later draw on top.
  virtual void draw(UiPainter& painter) = 0;
  // A press that begins here belongs to the overlay until it ends (a full-screen ad says true
  // everywhere, a banner only inside itself); the game never sees it.
  [[nodiscard]] virtual bool takes_press(glm::vec2 /*point*/) const { return false; }
  virtual void on_press(int /*finger*/, glm::vec2 /*point*/, TouchPhase /*phase*/) {}
};

}  // namespace eng
