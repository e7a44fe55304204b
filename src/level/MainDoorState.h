#pragma once
// The main door's progress, saved under "maindoorunlock" as these numbers. Level 1 starts Locked;
// every other level starts Open, so the doors behind it open freely there.
namespace game {

enum class MainDoorState : int {
  Locked = 0,       // the key is still to be found
  KeyPickedUp = 1,  // the key is in the hand: the door may be unlocked
  Open = 2,         // opened by the key, or never locked
};

}  // namespace game
