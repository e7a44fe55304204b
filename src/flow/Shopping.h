#pragma once
// Shows and hides the shop panel; its contents are scene data.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace eng {
class SceneObject;
}

namespace game {

class Shopping : public eng::Behaviour {
 public:
  static eng::TypeInfo describe();

  [[nodiscard]] static eng::Ref<Shopping>& instance();

  eng::Ref<eng::SceneObject> Shop;

  void on_start() override;

  void ShowShop();
  void HideShop();
  void PlayButtonClick();

 private:
  bool click_reported_ = false;
};

}  // namespace game
