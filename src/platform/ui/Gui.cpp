#include "platform/ui/Gui.h"

#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/World.h"

namespace eng {

namespace {
// The list belongs to one frame; the first draw of a new frame (or a read in it) starts it afresh,
// so nothing has to run at the start of each frame.
struct GuiState {
  std::uint64_t frame = 0;
  std::vector<GuiDraw> draws;
  bool warned_empty = false;
};

GuiState& fresh(Program& p) {
  GuiState& s = p.state<GuiState>();
  const std::uint64_t now = p.world().time().frame;
  if (s.frame != now) {
    s.frame = now;
    s.draws.clear();
  }
  return s;
}
}  // namespace

void Gui::draw_texture(Program& program, const Rect& rect, const Texture& texture) {
  GuiState& s = fresh(program);
  if (!texture.valid()) {
    if (!s.warned_empty) {
      s.warned_empty = true;
      program.log().error("Gui.draw_texture: no texture given (is a texture field left empty?); nothing drawn");
    }
    return;
  }
  s.draws.push_back(GuiDraw{rect, texture});
}

void Gui::draw_texture(const Rect& rect, const Texture& texture) { draw_texture(program(), rect, texture); }

const std::vector<GuiDraw>& Gui::draw_list(Program& program) { return fresh(program).draws; }
const std::vector<GuiDraw>& Gui::draw_list() { return draw_list(program()); }

}  // namespace eng
