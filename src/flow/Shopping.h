#pragma once
// Shows and hides the shop panel, and sells what the shop offers. Extra Time: its price in coins
// buys ExtraTimeSeconds more on the time limit of the next level played; one purchase waits at a
// time. The coins and the bought seconds change in one write, so a crash keeps both or neither.
// Every card answers a press: a purchase, "not enough coins", or "coming soon".
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace eng {
class SceneObject;
}

namespace game {

class Notice;

class Shopping : public eng::Behaviour {
 public:
  static eng::TypeInfo describe();

  [[nodiscard]] static eng::Ref<Shopping>& instance();

  eng::Ref<eng::SceneObject> Shop;
  eng::Ref<Notice> Feedback;  // where the shop says what a press did
  int ExtraTimePrice = 500;
  int ExtraTimeSeconds = 60;
  eng::AudioClipPtr BoughtSound;
  eng::AudioClipPtr RefusedSound;

  void on_start() override;
  void on_check(eng::DataReport& report) const override;

  void ShowShop();
  void HideShop();
  void PlayButtonClick();
  void BuyExtraTime();
  void ComingSoon(std::string offer);

 private:
  void say(const std::string& text, const eng::AudioClipPtr& sound);

  bool click_reported_ = false;
};

}  // namespace game
