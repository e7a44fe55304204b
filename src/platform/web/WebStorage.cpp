/*
 * Hands the store's folder to the page functions that open and copy it, and puts each storage
 * state into words.
 */
#include "platform/web/WebStorage.h"

extern "C" {
void ph_web_storage_open(const char* dir, void (*ready)(int));
void ph_web_storage_sync();
}

namespace eng {

void WebStorage::open(const std::string& dir, void (*ready)(int)) { ph_web_storage_open(dir.c_str(), ready); }

void WebStorage::sync_now() { ph_web_storage_sync(); }

const char* WebStorage::describe(WebStorageState state) {
  switch (state) {
    case WebStorageState::Persistent: return "saved in this browser (IndexedDB)";
    case WebStorageState::Refused: return "this browser refuses to store data: progress is kept for this session only";
    case WebStorageState::OtherTab:
      return "the game is open in another tab: this tab plays from the progress saved there without saving "
             "(what it changes is kept for this session only)";
  }
  // Reached only by a value outside the three enumerators, such as a stray int cast to
  // WebStorageState.
  return "?";
}

}  // namespace eng
