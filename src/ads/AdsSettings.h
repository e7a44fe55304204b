#pragma once
// Build settings of the ads (resources/AdsSettings.json): the second network's game identifiers used
// in test mode, one for Android, one for iOS.
#include <string>

namespace eng {
class Program;
}

namespace game {

struct AdsSettings {
  std::string testGameIdAndroid;
  std::string testGameIdIos;

  // A missing or malformed file logs one error line and leaves the identifiers empty (the second
  // network then declines to initialise, and says so).
  [[nodiscard]] static AdsSettings load(eng::Program& program);
};

}  // namespace game
