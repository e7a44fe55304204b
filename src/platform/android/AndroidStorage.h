#pragma once
// Where the saved store lives on Android: the app's internal storage (SDL asks the activity for
// Context.getFilesDir()), private to the app, kept across updates, removed with the app.
#include <string>

namespace eng {

class AndroidStorage {
 public:
  // The folder, or empty and why (not Android, or the activity gave none).
  [[nodiscard]] static std::string internal_dir(std::string& why);
};

}  // namespace eng
