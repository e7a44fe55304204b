#pragma once
// The immediate-mode GUI pass: behaviours draw from their GUI handler (on_gui), every frame anew.
// Each call adds to this frame's draw list, which the desktop renderer paints over the widgets
// after the GUI pass and tests inspect; the list starts empty in every frame.
//
// Coordinates here are screen pixels with the origin at the TOP-LEFT corner and y down (so a
// picture centred on the screen is at ((W - w) / 2, (H - h) / 2) either way). Widgets use the
// bottom-left origin instead; `flip_y` (Rect.h) converts.
#include <cstdint>
#include <vector>

#include "platform/ui/Rect.h"
#include "platform/ui/Texture.h"

namespace eng {

class Program;

struct GuiDraw {
  Rect rect;  // top-left origin, y down
  Texture texture;
};

class Gui {
 public:
  // Draws the whole texture stretched into the rectangle. An empty texture draws nothing (one
  // error line per program, so a missing picture drawn every frame does not flood the log).
  static void draw_texture(const Rect& screen_rect, const Texture& texture);
  static void draw_texture(Program& program, const Rect& screen_rect, const Texture& texture);

  // What was drawn in the current (or last finished) frame, in call order.
  [[nodiscard]] static const std::vector<GuiDraw>& draw_list();
  [[nodiscard]] static const std::vector<GuiDraw>& draw_list(Program& program);
};

}  // namespace eng
