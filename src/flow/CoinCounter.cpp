#include "flow/CoinCounter.h"

#include <string>

#include "flow/SavedKeys.h"
#include "platform/core/Program.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"

namespace game {

void CoinCounter::on_start() { show(); }

// Clicks run in the input pass, before this: a claim shows in the frame it happens.
void CoinCounter::on_update() { show(); }

void CoinCounter::show() {
  const int coins = program().store().get_int(keys::kCoins);
  if (shown_any_ && coins == shown_) return;
  Display->set_text(std::to_string(coins));
  shown_ = coins;
  shown_any_ = true;
}

eng::TypeInfo CoinCounter::describe() {
  return eng::TypeBuilder<CoinCounter>("CoinCounter").field("Display", &CoinCounter::Display).build();
}

}  // namespace game
