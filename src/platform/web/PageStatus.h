#pragma once
// What the game is doing, for the page: Module.gameStatus() in the page's console (and the browser
// tests) gives the scene shown, game time, the time scale, frames run, the screen's size in pixels
// and where the camera shown stands and looks (x, y, z in metres, yaw in degrees). Written at the end of
// every frame as a System; read on the page thread whenever asked, so no frame waits for it.
#include <string>

#include "platform/core/World.h"

namespace eng {

class Program;

class PageStatus final : public System {
 public:
  explicit PageStatus(Program& program);
  void on_end_frame(World& world) override;

 private:
  Program& program_;
  std::string text_;
};

}  // namespace eng
