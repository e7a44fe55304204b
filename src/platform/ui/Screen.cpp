#include "platform/ui/Screen.h"

#include <algorithm>

#include "platform/core/Program.h"

namespace eng {

namespace {
struct ScreenState {
  bool set = false;
  glm::ivec2 size{0};
};

ScreenState& state_of(Program& p) {
  ScreenState& s = p.state<ScreenState>();
  if (!s.set) {
    s.set = true;
    s.size = glm::ivec2(std::max(1, p.options().screen_width), std::max(1, p.options().screen_height));
  }
  return s;
}
}  // namespace

glm::ivec2 Screen::size_of(Program& program) { return state_of(program).size; }

void Screen::set_size(Program& program, int width, int height) {
  state_of(program).size = glm::ivec2(std::max(1, width), std::max(1, height));
}

int Screen::width() { return size_of(program()).x; }
int Screen::height() { return size_of(program()).y; }
glm::vec2 Screen::size() { return glm::vec2(size_of(program())); }
void Screen::set_size(int width, int height) { set_size(program(), width, height); }

}  // namespace eng
