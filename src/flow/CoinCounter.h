#pragma once
// The menu's coin display, kept true: whenever "Coins" changes (a daily reward claimed, a purchase
// in the shop), the text shows the new total in the same frame, without waiting for the menu to be
// loaded again.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace eng {
class Text;
}

namespace game {

class CoinCounter : public eng::Behaviour {
 public:
  static eng::TypeInfo describe();

  eng::Ref<eng::Text> Display;

  void on_start() override;
  void on_update() override;

 private:
  void show();
  bool shown_any_ = false;
  int shown_ = 0;
};

}  // namespace game
