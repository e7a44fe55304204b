/*
 * Carries out the Click, Tap and Slide actions on interface controls and answers with an empty
 * text, or with the reason it could not. click() and slide() demand an active, enabled,
 * interactable control that reachable() finds touchable at its centre, while tap() asks only for
 * an active object with a place on the screen. Touches go through Input and need frames to take
 * effect, so click() and tap() run two before returning.
 */
#include "app/UiScenarioDriver.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Program.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/WidgetRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiEvents.h"

namespace app {

namespace {

// Why a player could not touch `target` (a Button or Slider on `o`) at its centre; empty if they can.
std::string reachable(eng::Program& p, eng::SceneObject& o, const eng::Behaviour& target, glm::vec2& centre) {
  const auto* rt = o.get_component<eng::WidgetRect>();
  if (rt == nullptr) return o.path() + " has no WidgetRect, so it is nowhere on the screen";
  const eng::Rect r = rt->screen_rect();
  centre = r.center();
  if (!eng::ui_screen_rect(o).contains(centre))
    return o.path() + " is off the screen (its centre is at " + eng::float_text(centre.x) + ", " +
           eng::float_text(centre.y) + ")";
  // The handler is compared, not the object that was hit, so another object on top does no harm as
  // long as the control still gets the touch. The checks after it only choose the message.
  const eng::UiPick pk = eng::UiEvents::of(p).pick(p.world(), centre);
  if (pk.handler == &target) return {};
  if (pk.hit == nullptr) return o.path() + " is not on an enabled Canvas, so nothing can touch it";
  if (pk.hit == &o) return o.path() + " does not take touches here";
  return o.path() + " is covered at its centre by " + pk.hit->path();
}

}  // namespace

bool UiScenarioDriver::handles(DriverAction action) const {
  return action == DriverAction::Click || action == DriverAction::Tap || action == DriverAction::Slide;
}

std::string UiScenarioDriver::click(ScenarioContext& ctx, eng::SceneObject& o) {
  if (!o.active_in_hierarchy()) return o.path() + " is not active";
  auto* button = o.get_component<eng::Button>();
  if (button == nullptr) return o.path() + " has no Button";
  if (!button->enabled()) return o.path() + ": its Button is switched off";
  if (!button->interactable) return o.path() + " is not interactable";
  eng::Program& p = ctx.program();
  glm::vec2 centre{0.0f};
  if (std::string why = reachable(p, o, *button, centre); !why.empty()) return why;

  const eng::Ref<eng::Button> ref(button);
  // Read before the press, since the count includes earlier clicks; only a change shows that this
  // press arrived.
  const int before = button->click_count();
  eng::Input& input = eng::Input::of(p);
  input.begin_touch(kTouchId, centre);
  input.end_touch(kTouchId);
  ctx.run_frames(2);
  // The click may have switched scenes: the button may be gone, which is fine once it clicked.
  const eng::Button* after = ref.get();
  if (after != nullptr && after->click_count() == before)
    return "pressing " + o.path() + " at its centre did not click it (it moved or changed during the press)";
  return {};
}

// Does not check what received the touch, so a covered object still gives success. The scenario
// has to test the effect itself.
std::string UiScenarioDriver::tap(ScenarioContext& ctx, eng::SceneObject& o) {
  if (!o.active_in_hierarchy()) return o.path() + " is not active";
  const auto* rt = o.get_component<eng::WidgetRect>();
  if (rt == nullptr) return o.path() + " has no WidgetRect, so it is nowhere on the screen";
  eng::Input& input = eng::Input::of(ctx.program());
  input.begin_touch(kTouchId, rt->screen_rect().center());
  input.end_touch(kTouchId);
  ctx.run_frames(2);
  return {};
}

std::string UiScenarioDriver::slide(ScenarioContext& ctx, eng::SceneObject& o, float value) {
  if (std::isnan(value)) return "slide needs a number";
  if (!o.active_in_hierarchy()) return o.path() + " is not active";
  auto* slider = o.get_component<eng::Slider>();
  if (slider == nullptr) return o.path() + " has no Slider";
  if (!slider->enabled()) return o.path() + ": its Slider is switched off";
  if (!slider->interactable) return o.path() + " is not interactable";
  glm::vec2 centre{0.0f};
  if (std::string why = reachable(ctx.program(), o, *slider, centre); !why.empty()) return why;
  // The value is set directly, without a drag, so no frames are run; the checks above only make
  // sure that a player could have reached the slider.
  slider->set_value(value);
  return {};
}

}  // namespace app
