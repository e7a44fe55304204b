/*
 * Passes the game's texts and settings on to the page's C functions; the query comes the other
 * way, through a buffer the page fills.
 */
#include "platform/web/WebPage.h"

#include <vector>

extern "C" {
void ph_web_set_title(const char* text);
void ph_web_show_results(const char* text);
void ph_web_note(const char* text);
int ph_web_query(char* buffer, int size);
void ph_web_first_frame();
void ph_web_show_still(const char* file);
void ph_web_hold_pixel_ratio(double ratio);
}

namespace eng {

void WebPage::set_title(const std::string& title) { ph_web_set_title(title.c_str()); }

void WebPage::show_results(const std::vector<std::string>& lines) {
  std::string text;
  // The separator goes in only once there is text: "a" and "b" give "a\nb", and empty lines at the
  // start leave no trace.
  for (const std::string& l : lines) text += (text.empty() ? "" : "\n") + l;
  ph_web_show_results(text.c_str());
}

void WebPage::note(const std::string& text) { ph_web_note(text.c_str()); }

std::string WebPage::query() {
  std::vector<char> buffer(4096);
  const int n = ph_web_query(buffer.data(), static_cast<int>(buffer.size()));
  // A negative count becomes an empty string; cast directly, it would be a huge length.
  return std::string(buffer.data(), static_cast<std::size_t>(n > 0 ? n : 0));
}

void WebPage::first_frame() { ph_web_first_frame(); }

void WebPage::hold_pixel_ratio(double ratio) { ph_web_hold_pixel_ratio(ratio); }

}  // namespace eng

namespace eng {

void WebPage::show_still(const std::string& png_file) { ph_web_show_still(png_file.c_str()); }

}  // namespace eng
