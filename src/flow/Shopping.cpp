#include "flow/Shopping.h"

#include "flow/ClickSound.h"
#include "flow/FlowStatics.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Program.h"

namespace game {

eng::Ref<Shopping>& Shopping::instance() { return eng::program().state<FlowStatics>().shopping; }

void Shopping::on_start() { instance() = this; }

void Shopping::ShowShop() { Shop->set_active(true); }

void Shopping::HideShop() {
  PlayButtonClick();
  Shop->set_active(false);
}

void Shopping::PlayButtonClick() { play_click(*this, click_reported_); }

}  // namespace game
