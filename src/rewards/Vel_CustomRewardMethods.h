#pragma once
// The calendar's grants: cash and diamond balances kept in the saved store under designer-set keys.
// The amount is that of the calendar's current day button.
#include <string>

#include "platform/core/Behaviour.h"

namespace game {

class Vel_CustomRewardMethods : public eng::Behaviour {
 public:
  static eng::TypeInfo describe();

  std::string cashRewardID;
  std::string diamondRewardID;
  std::string specialRewardID;  // special days grant nothing yet

  void GiveCashReward();
  void GiveDiamondReward();
  void GiveSpecialReward() {}

 private:
  void add_to(const std::string& key, const char* field);
};

}  // namespace game
