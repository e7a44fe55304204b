/*
 * Switches the shop panel on and off, and publishes the running behaviour through a reference kept
 * in the program's FlowStatics state.
 */
#include "flow/Shopping.h"

#include "flow/ClickSound.h"
#include "flow/FlowStatics.h"
#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

namespace game {

eng::Ref<Shopping>& Shopping::instance() { return eng::program().state<FlowStatics>().shopping; }

// A later start replaces the reference, so it names the shop that started last.
void Shopping::on_start() { instance() = this; }

void Shopping::ShowShop() { Shop->set_active(true); }

// Clicks first, then hides; ShowShop makes no click.
void Shopping::HideShop() {
  PlayButtonClick();
  Shop->set_active(false);
}

void Shopping::PlayButtonClick() { play_click(*this, click_reported_); }

eng::TypeInfo Shopping::describe() {
  return eng::TypeBuilder<Shopping>("Shopping")
      .shown("instance", [] { return Shopping::instance(); })
      .field("Shop", &Shopping::Shop)
      .method("ShowShop", &Shopping::ShowShop)
      .method("HideShop", &Shopping::HideShop)
      .method("PlayButtonClick", &Shopping::PlayButtonClick)
      .build();
}

}  // namespace game
