#pragma once
// What the game says on the page around the canvas (shell.html): the title, the result lines of an
// automatic or scenario run (in the title and the #results element, so a plain DOM dump reads
// them), one-time notes (#note), and the URL's query for the app's options. Callable from any
// thread: each call is carried out on the page thread.
#include <string>
#include <vector>

namespace eng {

class WebPage {
 public:
  static void set_title(const std::string& title);
  // Shows the lines in #results and puts them in the title, joined by "; ".
  static void show_results(const std::vector<std::string>& lines);
  // A line for the player in the page's note bar (e.g. progress kept for this session only).
  static void note(const std::string& text);
  // location.search without the "?", e.g. "autoplay=1".
  [[nodiscard]] static std::string query();
  // Shows the PNG file (in the browser's file system) over the canvas: a finished run's last frame.
  static void show_still(const std::string& png_file);
  // Tells the page that the first frame is on the canvas (the loading text goes, timing is kept).
  static void first_frame();
  // The canvas's pixels per page pixel from now on (at the next resize); 0 follows the page's own
  // ratio (capped, shell.html's Module.maxDrawPixels) again.
  static void hold_pixel_ratio(double ratio);
};

}  // namespace eng
