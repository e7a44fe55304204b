#pragma once
// The screen size in pixels. Starts as ProgramOptions::screen_width/height; the desktop window sets
// it when it is resized. Widgets recompute their rectangles from it whenever they are asked, so a
// change takes effect at once.
#include <glm/glm.hpp>

namespace eng {

class Program;

class Screen {
 public:
  [[nodiscard]] static int width();   // of program()
  [[nodiscard]] static int height();
  [[nodiscard]] static glm::vec2 size();
  static void set_size(int width, int height);  // below 1 counts as 1

  [[nodiscard]] static glm::ivec2 size_of(Program& program);
  static void set_size(Program& program, int width, int height);
};

}  // namespace eng
