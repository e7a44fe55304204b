#pragma once
// The browser's page thread: the only one that may touch the canvas, WebGL, the page and the file
// system's browser side. The game's frames run on a thread of their own (so the game's loops may
// wait and sleep as on desktop) and hand their window work here, waiting until it is done.
#include <functional>

namespace eng {

class PageThread {
 public:
  // Runs `work` on the page thread and returns when it has run (at once if already there).
  static void run(const std::function<void()>& work);
  // Runs `work` in the page's next animation frame, where the browser wants drawing done (it shows
  // the frame then, and keeps time between frames for itself and its input); waits until it ran.
  // While the page is hidden the browser gives no frames, and the game waits: the phone's pause.
  // Only the frame under way as the page goes (and one more) is let through undrawn, so the game
  // reads the page's going away in its events and pauses and saves before it waits.
  static void run_in_frame(const std::function<void()>& work);
  // Page thread: the page was hidden or shown (PageVisibility).
  static void set_page_hidden(bool hidden);
  [[nodiscard]] static bool is_current();
};

}  // namespace eng
