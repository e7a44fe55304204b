/*
 * Lists the touchable widgets under a root that a player could not properly press, one line of
 * text each. reach_faults() goes through the laid-out elements, keeps those with a live target,
 * checks them against the safe area and then asks UiEvents::pick() who would get a touch at five
 * points. A widget wholly under a single larger one is taken as blocked on purpose and not
 * reported.
 */
#include "platform/ui/ReachCheck.h"

#include <algorithm>
#include <array>

#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/input/PointerTarget.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiEvents.h"

namespace eng {

namespace {

bool under(const SceneObject& o, const SceneObject& root) {
  for (const SceneObject* p = &o; p != nullptr; p = p->parent())
    if (p == &root) return true;
  return false;
}

// Gives the first enabled component that takes touches; a button that is not interactable yields
// null, so reach_faults() passes it over.
const Behaviour* live_target(const SceneObject& o) {
  for (const auto& c : o.components()) {
    if (!c->is_active_and_enabled()) continue;
    if (const auto* t = dynamic_cast<const PointerTarget*>(c.get()); t != nullptr && t->accepts_pointer()) return c.get();
  }
  return nullptr;
}

std::string point_text(glm::vec2 p) { return "(" + float_text(p.x) + ", " + float_text(p.y) + ")"; }

bool inside(const Rect& inner, const Rect& outer) {
  constexpr float kSlack = 0.5f;  // rounding of fractional layouts
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.width <= outer.x + outer.width + kSlack &&
         inner.y + inner.height <= outer.y + outer.height + kSlack;
}

}  // namespace

std::vector<std::string> reach_faults(World& world, const SceneObject& root) {
  std::vector<std::string> faults;
  UiEvents& events = UiEvents::of(world.program());
  const std::vector<UiElement> all = events.elements(world);
  const Rect safe = Screen::safe_area_of(world.program());
  for (const UiElement& e : all) {
    if (!under(*e.object, root)) continue;
    const Behaviour* target = live_target(*e.object);
    if (target == nullptr) continue;
    const Rect& r = e.rect;
    if (!inside(r, safe)) {
      faults.push_back(e.object->path() + " lies outside the safe area of the screen: it is at " + rect_text(r) +
                       ", the safe area is " + rect_text(safe));
      // One fault per widget is enough, so the touch probes are skipped.
      continue;
    }
    const glm::vec2 c = r.center();
    // Probes sit three tenths of the size from the centre, clear of the edges: a 100 by 40 widget
    // is tried 30 to each side and 12 up and down.
    const glm::vec2 d = r.size() * 0.3f;
    const std::array<glm::vec2, 5> points{c, c + glm::vec2(-d.x, -d.y), c + glm::vec2(d.x, -d.y),
                                          c + glm::vec2(-d.x, d.y), c + glm::vec2(d.x, d.y)};
    const SceneObject* cover = nullptr;
    bool whole_cover = true;
    std::string first_miss;
    for (const glm::vec2 p : points) {
      const UiPick pk = events.pick(world, p);
      if (pk.handler == target) {
        // One point that gets through rules out a whole cover, yet a miss elsewhere is still
        // reported.
        whole_cover = false;
        continue;
      }
      if (first_miss.empty())
        first_miss = e.object->path() + " is covered at " + point_text(p) + " by " +
                     (pk.hit != nullptr ? pk.hit->path() : std::string("nothing that takes touches"));
      if (cover == nullptr) cover = pk.hit;
      else if (cover != pk.hit) whole_cover = false;
    }
    if (first_miss.empty()) continue;
    if (whole_cover && cover != nullptr) {
      // One widget over all of it: a lock or a dialog, meant to be there.
      const auto it = std::find_if(all.begin(), all.end(), [&](const UiElement& x) { return x.object == cover; });
      // Five probes can't see a gap at the rim, so the cover's rectangle must also contain the
      // widget's.
      if (it != all.end() && inside(r, it->rect)) continue;
    }
    faults.push_back(first_miss);
  }
  return faults;
}

}  // namespace eng
