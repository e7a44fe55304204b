#pragma once
// SDL's settings a phone run needs before the window opens: the back key is the game's (SDL
// would otherwise also hand it to Android, which ends the activity), and the screen turns only
// between the two landscape sides.
namespace eng {

class AndroidHints {
 public:
  static void apply();
};

}  // namespace eng
