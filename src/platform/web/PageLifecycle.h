#pragma once
// A hidden page is the browser's app in the background, as a phone's home button is: at the first
// frame after the page went, the app lifecycle hears "will enter background" and "did enter
// background" (the level pauses, sound holds, the store is flushed) and the saved store's folder is
// copied to the browser's storage at once, before the browser may freeze or drop the tab; shown
// again, "will enter foreground" and "did enter foreground". A page hidden and shown between two
// frames still counts. Joins the program's frame as a System in the input pass.
#include <cstdint>

#include "platform/core/World.h"

namespace eng {

class Program;

class PageLifecycle final : public System {
 public:
  explicit PageLifecycle(Program& program);
  void on_input(World& world) override;

 private:
  void go_to_background();
  void come_back();

  Program& program_;
  std::uint64_t hides_seen_;
  bool background_ = false;
};

}  // namespace eng
