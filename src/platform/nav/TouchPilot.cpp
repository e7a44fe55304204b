#include "platform/nav/TouchPilot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/FirstPersonController.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/WidgetRect.h"

namespace eng {

namespace {

// How far a look finger drags before it lifts and starts again, as a thumb on a pad does.
constexpr float kLookSpan = 120.0f;

template <class T>
T* find_live(const std::vector<SceneObject*>& roots) {
  std::vector<const SceneObject*> todo(roots.begin(), roots.end());
  while (!todo.empty()) {
    const SceneObject* o = todo.back();
    todo.pop_back();
    if (!o->active_in_hierarchy()) continue;
    if (T* c = o->get_component<T>(); c != nullptr && c->enabled()) return c;
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) todo.push_back(*it);
  }
  return nullptr;
}

template <class T>
T* find_live(const World& world) {
  if (T* c = find_live<T>(world.roots_of_active_scene())) return c;
  return find_live<T>(world.keep_alive_roots());
}

}  // namespace

TouchPilot::~TouchPilot() = default;

std::string TouchPilot::find_controls() {
  World& w = program_.world();
  MoveStick* stick = find_live<MoveStick>(w);
  LookPad* pad = find_live<LookPad>(w);
  SceneObject* player = w.find_with_tag("Player");
  FirstPersonController* body = player != nullptr ? player->get_component<FirstPersonController>() : nullptr;
  if (body == nullptr) return "no active object tagged \"Player\" with a FirstPersonController";
  if (stick == nullptr) return "no move stick is switched on";
  if (pad == nullptr) return "no look pad is switched on";
  if (stick_.get() != stick) stick_down_ = false;
  if (pad_.get() != pad) look_down_ = false;
  stick_ = Ref<MoveStick>(stick);
  pad_ = Ref<LookPad>(pad);
  body_ = Ref<FirstPersonController>(body);
  return {};
}

bool TouchPilot::touch_point(const Behaviour& control, glm::vec2& out) const {
  const auto* rt = control.game_object().get_component<WidgetRect>();
  if (rt == nullptr) return false;
  const Rect r = rt->screen_rect();
  // The centre first, then a grid over it nearest the centre first: a button or a hint box may sit
  // over part of the pad.
  const UiEvents& ui = UiEvents::of(program_);
  static const std::vector<glm::vec2> tries = [] {
    std::vector<glm::vec2> grid;
    for (int i = 0; i <= 6; ++i)
      for (int j = 0; j <= 6; ++j) grid.emplace_back(0.08f + 0.14f * static_cast<float>(i), 0.08f + 0.14f * static_cast<float>(j));
    std::stable_sort(grid.begin(), grid.end(), [](glm::vec2 a, glm::vec2 b) {
      return glm::length(a - glm::vec2(0.5f)) < glm::length(b - glm::vec2(0.5f));
    });
    return grid;
  }();
  for (const glm::vec2& t : tries) {
    const glm::vec2 p(r.x + r.width * t.x, r.y + r.height * t.y);
    if (ui.pick(program_.world(), p).handler == &control) {
      out = p;
      return true;
    }
  }
  return false;
}

void TouchPilot::hold(const glm::vec2& stick, float turn, float tilt) {
  Input& input = Input::of(program_);
  MoveStick* ms = stick_.get();
  LookPad* lp = pad_.get();
  const FirstPersonController* body = body_.get();
  if (ms == nullptr || lp == nullptr || body == nullptr) return;

  // The stick: a finger that stays down, moved to where the wanted push is.
  if (stick_down_ && !ms->held()) stick_down_ = false;  // the control let go (switched off and on)
  if (glm::length(stick) > 1e-4f) {
    if (!stick_down_) {
      if (touch_point(*ms, stick_origin_)) {
        input.begin_touch(kStickFinger, stick_origin_);
        stick_down_ = true;
      }
    } else {
      const float r = ms->radius > 0.0f ? ms->radius : 1.0f;
      input.move_touch(kStickFinger, stick_origin_ + stick * r);
    }
  } else if (stick_down_) {
    input.end_touch(kStickFinger, stick_origin_);
    stick_down_ = false;
  }

  // The look pad: degrees back to pixels of drag.
  const float per_pixel = body->lookSensitivity * lp->sensitivity;
  if (std::fabs(per_pixel) > 1e-6f) look_carry_ += glm::vec2(turn, -tilt) / per_pixel;
  if (look_down_ && !lp->held()) look_down_ = false;
  if (glm::length(look_carry_) < 1e-3f) return;
  if (!look_down_) {
    // A touch's first frame has no movement: the turn waits for the next frame.
    if (touch_point(*lp, look_origin_)) {
      input.begin_touch(kLookFinger, look_origin_);
      look_at_ = look_origin_;
      look_down_ = true;
    }
    look_carry_ = glm::vec2(0.0f);  // the walker asks afresh next frame, from where the view is then
    return;
  }
  look_at_ += look_carry_;
  look_carry_ = glm::vec2(0.0f);
  input.move_touch(kLookFinger, look_at_);
  if (glm::length(look_at_ - look_origin_) > kLookSpan) {
    input.end_touch(kLookFinger, look_at_);
    look_down_ = false;
  }
}

bool TouchPilot::tap(SceneObject& button) {
  const auto* b = button.get_component<Button>();
  if (b == nullptr || !button.active_in_hierarchy() || !b->clickable()) return false;
  glm::vec2 at;
  if (!touch_point(*b, at)) return false;
  Input& input = Input::of(program_);
  input.begin_touch(kTapFinger, at);
  input.end_touch(kTapFinger, at);
  return true;
}

void TouchPilot::release() {
  Input& input = Input::of(program_);
  if (stick_down_) input.end_touch(kStickFinger, stick_origin_);
  if (look_down_) input.end_touch(kLookFinger, look_at_);
  stick_down_ = look_down_ = false;
  look_carry_ = glm::vec2(0.0f);
}

}  // namespace eng
