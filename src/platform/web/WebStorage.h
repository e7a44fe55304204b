#pragma once
// The saved store's folder in the browser: emscripten's in-memory file system, mounted over
// IndexedDB. At start the folder is filled from IndexedDB; after that the page copies every change
// back within a fraction of a second, and at once when the page is hidden or closed. A copy that
// fails keeps the files in memory and is tried again, so nothing saved is lost while the page lives.
//
// Two tabs may not share the files (each would write over the other's copy): the first tab holds a
// lock on them (Web Locks) for its life; a second tab starts from what the first saved, plays from
// memory and says so, as the desktop does when another process holds the store. A reload's new page
// waits a moment for the old one to let go of the lock. A browser that refuses storage (some private modes)
// plays from memory too, and the page says once that progress lasts this session only.
#include <string>

namespace eng {

enum class WebStorageState { Persistent = 0, Refused = 1, OtherTab = 2 };

class WebStorage {
 public:
  // Page thread only. Calls `ready` on the page thread once the folder is filled (or not).
  static void open(const std::string& dir, void (*ready)(int state));
  // Copies the folder to IndexedDB now (after a flush, say); any thread.
  static void sync_now();
  [[nodiscard]] static const char* describe(WebStorageState state);
};

}  // namespace eng
