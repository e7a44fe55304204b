// prankhouse in a browser page. The page thread fills the saved store's folder from the browser's
// storage, then the game runs on a thread of its own (WebApp) and the page thread goes back to the
// browser, drawing and reading input whenever the game hands it a frame.
#include <thread>

#include "app/web/WebApp.h"
#include "platform/web/PageVisibility.h"
#include "platform/web/WebStorage.h"

namespace {

void start_game(int state) {
  std::thread([state] { (void)app::WebApp::run_page(static_cast<eng::WebStorageState>(state)); }).detach();
}

}  // namespace

int main() {
  eng::PageVisibility::watch();
  eng::WebStorage::open(app::WebApp::kDataDir, &start_game);
  return 0;  // the page lives on
}
