#pragma once
// [SECTION] Widget order, hit testing and pointer events.
//
// Draw order: outermost canvases by sortOrder (lower first), equal orders in hierarchy order
// (active scene, then the keep-alive set); inside a canvas, depth first in hierarchy order, a
// parent before its children. Later is on top. Only active objects with a WidgetRect under an
// enabled Canvas take part.
//
// Hit rule: the topmost element under the point that takes touches wins; an element takes touches
// if it carries an enabled Image with blocksTouches, or an enabled pointer target (Button, Slider,
// MoveStick, LookPad; no picture needed). The touch then goes to the nearest enabled pointer
// target on that object or above it in the hierarchy. If there is none, or it does not accept
// touches (a non-interactable button or slider), the touch is blocked: nothing under it gets it.
// So a lock image shown over a level button blocks its click, as long as the lock is not a child of
// that button (a child picture presses its parent button, like an icon on it).
//
// Pointer events: in the input pass, a touch that begins goes to the target under it, which keeps
// it until it ends (down, drag on each move, up); the target decides what that means (Button: a
// click if released over itself; Slider: the value follows the finger; controls: ControlState).
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/input/TouchListener.h"
#include "platform/ui/Rect.h"

namespace eng {

class Behaviour;
class Button;
class Image;
class SceneObject;
class Slider;
class Text;
class Program;
class World;

struct UiElement {
  SceneObject* object = nullptr;
  Rect rect;            // bottom-left origin; where it takes touches
  int sort_order = 0;   // of its outermost canvas
  float scale = 1.0f;   // pixels per canvas unit as drawn (canvas scale, times a pressed button's)
  Rect shown;           // where it is drawn: `rect`, shrunk towards a pressed button's centre
  // Its widget parts, found once by the walk (null: none; they may be switched off).
  Image* image = nullptr;
  Text* text = nullptr;
  Button* button = nullptr;
  Slider* slider = nullptr;
};

struct UiPick {
  SceneObject* hit = nullptr;     // topmost element under the point that takes touches; null: none
  Behaviour* handler = nullptr;  // the pointer target that gets the touch; null: none or blocked
  [[nodiscard]] bool blocked() const noexcept { return hit != nullptr && handler == nullptr; }
};

class UiEvents final : public TouchListener {
 public:
  // The program's widget events, listening to its Input from the first use on.
  [[nodiscard]] static UiEvents& of(Program& program);

  // Every element in draw order (see above), with its rectangle now.
  [[nodiscard]] std::vector<UiElement> elements(World& world) const;
  [[nodiscard]] UiPick pick(World& world, glm::vec2 screen_point) const;

  void on_touches(World& world, const Input& input) override;
  [[nodiscard]] std::size_t capture_count() const noexcept { return captures_.size(); }

 private:
  struct Capture {
    int touch;
    Handle target;
  };
  Program* program_ = nullptr;
  std::vector<Capture> captures_;
};

// The topmost active, interactable button under the point (bottom-left origin), or null when the
// point is on nothing, on another kind of target, or blocked.
[[nodiscard]] Button* ui_hit_test(glm::vec2 screen_point);
[[nodiscard]] Button* ui_hit_test(World& world, glm::vec2 screen_point);

}  // namespace eng
