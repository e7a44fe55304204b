#pragma once
// A reward as a kind and an amount. Kept for designer tooling; the calendar itself reads the kind
// and amount from each day button.

namespace game {

enum class _Reward { Cash = 0, Diamond = 1, Special = 2 };

struct TheReward {
  _Reward _rewardType = _Reward::Cash;
  int Amount = 0;
};

}  // namespace game
