/*
 * Runs the shop panel and its one real purchase, extra time for the next level, paid in stored
 * coins. BuyExtraTime checks the store, writes both the new total and the bought seconds, and
 * reports the outcome through say, which pairs a sound with a line in Feedback. The live component
 * is reached through FlowStatics, where on_start puts it, so callers must wait until it has
 * started.
 */
#include "flow/Shopping.h"

#include <string>

#include "flow/ClickSound.h"
#include "flow/FlowStatics.h"
#include "flow/Notice.h"
#include "flow/SavedKeys.h"
#include "platform/audio/AudioCodecs.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/DataReport.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/Store.h"

namespace game {

// Returns a reference to the shared Ref, which is how on_start can assign to it.
eng::Ref<Shopping>& Shopping::instance() { return eng::program().state<FlowStatics>().shopping; }

void Shopping::on_start() { instance() = this; }

void Shopping::ShowShop() { Shop->set_active(true); }

void Shopping::HideShop() {
  PlayButtonClick();
  Shop->set_active(false);
  // What the shop said is about the shop: it goes with it.
  if (Notice* notice = Feedback.get()) notice->Hide();
}

void Shopping::PlayButtonClick() { play_click(*this, click_reported_); }

void Shopping::BuyExtraTime() {
  PlayButtonClick();
  eng::Store& store = program().store();
  const int coins = store.get_int(keys::kCoins);
  // Tested before the price, so a player who already has time waiting is told that even when short
  // of coins, and cannot pay twice.
  if (store.get_int(keys::kExtraTime) > 0) {
    say("Extra Time is already waiting for your next level", RefusedSound);
    return;
  }
  // Having exactly the price is enough: at a price of 100, 100 coins buy it and leave 0, while 99
  // are refused.
  if (coins < ExtraTimePrice) {
    say("Not enough coins: Extra Time costs " + std::to_string(ExtraTimePrice), RefusedSound);
    return;
  }
  // Both keys in the same frame: the store commits them in one transaction at its end.
  store.set_int(keys::kCoins, coins - ExtraTimePrice);
  // Replaces the value instead of adding to it; the check above has ruled out a positive amount
  // that would be lost.
  store.set_int(keys::kExtraTime, ExtraTimeSeconds);
  program().log().info("Shopping: Extra Time bought for " + std::to_string(ExtraTimePrice) + " coins, " +
                       std::to_string(coins - ExtraTimePrice) + " left");
  say("Extra Time bought: +" + std::to_string(ExtraTimeSeconds) + " s on your next level", BoughtSound);
}

// Passes no sound to say, so the button click is all that is heard.
void Shopping::ComingSoon(std::string offer) {
  PlayButtonClick();
  say(offer + " is coming soon", nullptr);
}

void Shopping::say(const std::string& text, const eng::AudioClipPtr& sound) {
  // A missing AudioSource is passed over here because the click played first by the callers has
  // already reported it.
  if (sound)
    if (auto* source = get_component<eng::AudioSource>()) source->play_one_shot(sound);
  if (Notice* notice = Feedback.get())
    notice->Show(text);
  else
    program().log().error("Shopping on \"" + game_object().path() + "\": Feedback is not set; \"" + text + "\" is not shown");
}

// Lets the data check catch a missing notice, or a price or duration that is not positive, before
// a player meets it.
void Shopping::on_check(eng::DataReport& report) const {
  report.set("Feedback", Feedback.get() != nullptr, "the shop's cards cannot say what a press did");
  report.positive("ExtraTimePrice", ExtraTimePrice, "Extra Time would be free");
  report.positive("ExtraTimeSeconds", ExtraTimeSeconds, "Extra Time would add nothing");
}

eng::TypeInfo Shopping::describe() {
  return eng::TypeBuilder<Shopping>("Shopping")
      .shown("instance", [] { return Shopping::instance(); })
      .field("Shop", &Shopping::Shop)
      .field("Feedback", &Shopping::Feedback)
      .field("ExtraTimePrice", &Shopping::ExtraTimePrice)
      .field("ExtraTimeSeconds", &Shopping::ExtraTimeSeconds)
      .field("BoughtSound", &Shopping::BoughtSound)
      .field("RefusedSound", &Shopping::RefusedSound)
      .method("ShowShop", &Shopping::ShowShop)
      .method("HideShop", &Shopping::HideShop)
      .method("PlayButtonClick", &Shopping::PlayButtonClick)
      .method("BuyExtraTime", &Shopping::BuyExtraTime)
      .method("ComingSoon", &Shopping::ComingSoon)
      .build();
}

}  // namespace game
