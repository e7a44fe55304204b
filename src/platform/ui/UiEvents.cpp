/*
 * Flattens the active canvases into a list of elements and sends touches and back presses to the
 * behaviours that answer them. elements() builds the list afresh on each call, back to front, and
 * pick() searches it from the end for the topmost object that stops a touch. on_touches() picks
 * only when a touch begins and captures the behaviour found, so the later phases go to it wherever
 * the finger moves. Back presses skip picking and go to the topmost BackAction.
 */
#include "platform/ui/UiEvents.h"

#include <algorithm>
#include <typeinfo>

#include "platform/core/SceneObject.h"
#include "platform/core/Program.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/PointerTarget.h"
#include "platform/ui/BackAction.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetRect.h"

namespace eng {

namespace {

void find_canvases(SceneObject& o, std::vector<Canvas*>& out) {
  if (!o.active_in_hierarchy() || o.destroy_pending()) return;
  if (auto* c = o.get_component<Canvas>()) {
    // A disabled canvas ends the search as well, so canvases nested in it are not listed either.
    if (c->is_active_and_enabled()) out.push_back(c);
    return;  // canvases inside belong to this one
  }
  for (SceneObject* child : o.children()) find_canvases(*child, out);
}

// How a pressed button's shrink moves what is drawn: p -> offset + factor * p.
struct Shrink {
  glm::vec2 offset{0.0f};
  float factor = 1.0f;
  [[nodiscard]] Rect apply(const Rect& r) const {
    const glm::vec2 lo = offset + factor * r.min();
    return Rect{lo.x, lo.y, r.width * factor, r.height * factor};
  }
};

struct Walk {
  int order = 0;
  float scale = 1.0f;  // of the canvas
  std::vector<UiElement>& out;
};

// The widget parts of an object in one look at its components: the exact types first (a pointer
// compare each), a cast only for what is none of them (a subclass, a game behaviour).
struct Parts {
  Canvas* canvas = nullptr;
  WidgetRect* rect = nullptr;
  UiElement element;
};

// True means the type matched, even when the slot was already taken: the first component of a type
// wins, and the caller skips the casts.
template <class T>
bool take(Behaviour* c, const std::type_info& type, T*& slot) {
  if (type != typeid(T)) return false;
  if (slot == nullptr) slot = static_cast<T*>(c);
  return true;
}

template <class T>
void take_derived(Behaviour* c, T*& slot) {
  if (slot == nullptr) slot = dynamic_cast<T*>(c);
}

Parts parts_of(const SceneObject& o) {
  Parts p;
  UiElement& e = p.element;
  for (const auto& owned : o.components()) {
    Behaviour* c = owned.get();
    const std::type_info& t = typeid(*c);
    if (take(c, t, p.rect) || take(c, t, e.image) || take(c, t, e.text) || take(c, t, e.button) ||
        take(c, t, e.slider) || take(c, t, p.canvas))
      continue;
    take_derived(c, p.rect);
    take_derived(c, e.image);
    take_derived(c, e.text);
    take_derived(c, e.button);
    take_derived(c, e.slider);
    take_derived(c, p.canvas);
  }
  return p;
}

// Parents are added before their children and siblings in order, so what comes later lies on top.
// Children are laid out in the unshrunk `r`; the shrink changes only `shown` and `scale`, so the
// area that pick() tests stays the same while a button is drawn smaller. An object without a
// WidgetRect adds no element and passes its parent's rectangle on.
void walk(Walk& w, SceneObject& o, const Rect& parent, bool canvas_root, Shrink shrink) {
  if (!o.active_in_hierarchy() || o.destroy_pending()) return;
  Rect r = parent;
  Parts p = parts_of(o);
  if (canvas_root) {
    p.element.object = &o;
    p.element.rect = p.element.shown = r;
    p.element.sort_order = w.order;
    p.element.scale = w.scale;
    w.out.push_back(p.element);
  } else {
    if (p.canvas != nullptr && !p.canvas->enabled()) return;
    if (const WidgetRect* rt = p.rect) {
      r = rt->layout(parent, w.scale);
      Rect shown = shrink.apply(r);
      if (const Button* b = p.element.button; b != nullptr && b->enabled() && b->drawn_scale() != 1.0f) {
        // Shrink about the centre where it is drawn now; its children follow.
        const float k = std::clamp(b->drawn_scale(), 0.0f, 4.0f);
        const glm::vec2 c = shown.center();
        // Scales by k about c on top of the shrink so far. With none before, a button from x 100
        // to 200 and k = 0.9 gets offset 15 and factor 0.9, so it is drawn from 105 to 195.
        shrink = Shrink{c * (1.0f - k) + k * shrink.offset, k * shrink.factor};
        shown = shrink.apply(r);
      }
      p.element.object = &o;
      p.element.rect = r;
      p.element.sort_order = w.order;
      p.element.scale = w.scale * shrink.factor;
      p.element.shown = shown;
      w.out.push_back(p.element);
    }
  }
  for (SceneObject* child : o.children()) walk(w, *child, r, false, shrink);
}

// PointerTarget is a base of its own beside Behaviour, so only a dynamic_cast gets from one to the
// other.
PointerTarget* as_target(Behaviour& b) { return dynamic_cast<PointerTarget*>(&b); }

// accepts_pointer() is not asked here: a slider that is not interactable still stops the touch
// from reaching what lies below it.
bool takes_touches(const SceneObject& o) {
  for (const auto& c : o.components()) {
    if (!c->is_active_and_enabled()) continue;
    if (const auto* img = dynamic_cast<const Image*>(c.get()); img != nullptr && img->blocksTouches) return true;
    if (dynamic_cast<const PointerTarget*>(c.get()) != nullptr) return true;
  }
  return false;
}

Behaviour* target_on(const SceneObject& o) {
  for (const auto& c : o.components())
    if (c->is_active_and_enabled() && as_target(*c) != nullptr) return c.get();
  return nullptr;
}

}  // namespace

UiEvents& UiEvents::of(Program& program) {
  UiEvents& e = program.state<UiEvents>();
  if (e.program_ == nullptr) {
    e.program_ = &program;
    // Done only on first use; otherwise each call of of() would add the listener again.
    Input::of(program).add_listener(&e);
  }
  return e;
}

std::vector<UiElement> UiEvents::elements(World& world) const {
  std::vector<Canvas*> canvases;
  for (SceneObject* r : world.roots_of_active_scene()) find_canvases(*r, canvases);
  for (SceneObject* r : world.keep_alive_roots()) find_canvases(*r, canvases);
  // The sort is stable, so canvases with equal sortOrder keep the order they were found in, and
  // those of the keep-alive roots lie over those of the scene.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  std::vector<UiElement> out;
  const glm::vec2 screen(Screen::size_of(world.program()));
  for (Canvas* c : canvases) {
    Walk w{c->sortOrder, c->scale_factor(screen), out};
    walk(w, c->game_object(), ui_screen_rect(c->game_object()), true, Shrink{});
  }
  return out;
}

UiPick UiEvents::pick(World& world, glm::vec2 p) const {
  UiPick result;
  const std::vector<UiElement> all = elements(world);
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    if (!it->rect.contains(p) || !takes_touches(*it->object)) continue;
    result.hit = it->object;
    break;
  }
  if (result.hit == nullptr) return result;
  // The object hit may be only a part of the control, such as an image inside a button, so the
  // search climbs until an ancestor has a pointer target.
  for (SceneObject* o = result.hit; o != nullptr; o = o->parent()) {
    if (Behaviour* b = target_on(*o)) {
      // The nearest target settles it even when it refuses: the touch is not offered to a control
      // further up, and `hit` stays set without a handler.
      if (as_target(*b)->accepts_pointer()) result.handler = b;
      break;
    }
    if (o->get_component<Canvas>() != nullptr && o->get_component<Canvas>()->is_root()) break;
  }
  return result;
}

void UiEvents::on_touches(World& world, const Input& input) {
  // Drop captures whose finger is gone (a touch list restarted by the front-end).
  captures_.erase(std::remove_if(captures_.begin(), captures_.end(),
                                 [&](const Capture& c) { return input.find(c.touch) == nullptr; }),
                  captures_.end());
  for (const Touch& t : input.touches()) {
    auto cap = std::find_if(captures_.begin(), captures_.end(), [&](const Capture& c) { return c.touch == t.id; });
    if (t.phase == TouchPhase::Began) {
      // A touch that begins again under the same id starts afresh; the old target gets no pointer
      // up.
      if (cap != captures_.end()) captures_.erase(cap);
      const UiPick pk = pick(world, t.position);
      if (pk.handler == nullptr) continue;
      // Kept as a handle because the behaviour may be destroyed before the next phase, and stored
      // before the callback so that the capture is in place whatever the callback does.
      captures_.push_back(Capture{t.id, pk.handler->handle()});
      Behaviour* b = pk.handler;
      world.guarded(*b, "pointer down", [&] { as_target(*b)->on_pointer_down(t); });
      continue;
    }
    // A touch that began on no handler stays without one, so sliding onto a button does not press
    // it.
    if (cap == captures_.end()) continue;
    Behaviour* b = world.resolve_behaviour(cap->target);
    const bool live = b != nullptr && b->is_active_and_enabled();
    if (t.phase == TouchPhase::Moved) {
      if (live) world.guarded(*b, "pointer drag", [&] { as_target(*b)->on_pointer_drag(t); });
      else captures_.erase(cap);  // switched off: it has reset itself
    } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled) {
      // Released whether or not the target is still live, and before the callback, which needs
      // only `b`. `cap` is invalid from here on.
      captures_.erase(cap);
      const bool cancelled = t.phase == TouchPhase::Cancelled;
      if (live) world.guarded(*b, "pointer up", [&] { as_target(*b)->on_pointer_up(t, cancelled); });
    }
  }
  // Each press asks anew: the first may have closed the panel that would answer the second.
  for (int i = 0; i < input.back_presses(); ++i)
    if (BackAction* b = BackAction::topmost(world)) world.guarded(*b, "back", [&] { b->go_back(); });
}

Button* ui_hit_test(World& world, glm::vec2 p) {
  const UiPick pk = UiEvents::of(world.program()).pick(world, p);
  // Also null when the touch would go to another kind of target, such as a Slider.
  return pk.handler != nullptr ? dynamic_cast<Button*>(pk.handler) : nullptr;
}

Button* ui_hit_test(glm::vec2 p) { return ui_hit_test(program().world(), p); }

}  // namespace eng
