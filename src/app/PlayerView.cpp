/*
 * Takes a snapshot of what the play scene shows and turns it into short phrases. Reading starts
 * from three singletons (level manager, crosshair, guide arrow), each checked for null on its own,
 * so a missing one leaves its part of the view at the defaults. The small helpers treat an object
 * as visible only if it is active in the hierarchy. The text methods and the crosshair test then
 * work on the stored snapshot, not on the live scene, apart from the object references they
 * follow.
 */
#include "app/PlayerView.h"

#include <cstdio>

#include "cutscenes/Dialough.h"
#include "level/ArrowController.h"
#include "level/CrosshairReticle.h"
#include "level/Level_Manager.h"
#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace app {

namespace {

bool showing(const eng::SceneObject* o) { return o != nullptr && o->active_in_hierarchy(); }

// The text a shown text widget shows, else empty.
std::string shown(const eng::Text* t) {
  // A missing, disabled or inactive widget gives the same empty string as one with no text, so
  // callers need no separate check.
  return t != nullptr && t->is_active_and_enabled() ? t->text : std::string();
}

// The first text widget in a shown box.
std::string shown_in(const eng::SceneObject* box) {
  if (!showing(box)) return {};
  const eng::Text* t = box->get_component<eng::Text>();
  // The box's own text widget wins over one further down.
  if (t == nullptr) t = box->get_component_in_children<eng::Text>();
  return shown(t);
}

bool takes_touch(const eng::SceneObject* o) {
  if (!showing(o)) return false;
  const auto* b = o->get_component<eng::Button>();
  // Being visible is not enough: the object must carry a button that is clickable at this moment.
  return b != nullptr && b->clickable();
}

bool holds(const eng::SceneObject* outer, const eng::SceneObject* inner) {
  // Climbs from the inner object to the root, starting with itself, so an object also holds
  // itself.
  for (const eng::SceneObject* o = inner; o != nullptr; o = o->parent())
    if (o == outer) return true;
  return false;
}

}  // namespace

PlayerView PlayerView::read(eng::Program& program) {
  PlayerView v;
  if (const game::Level_Manager* m = game::Level_Manager::instance().get(); m != nullptr) {
    if (const game::Dialough* bar = m->Instruction.get(); bar != nullptr && showing(&bar->game_object()))
      v.instruction = shown(bar->DlgBar_Text.get());
    if (showing(m->ExclamationMarkBox.get())) v.exclamation = shown(m->ExclamationMarkTxt.get());
    v.note = shown_in(m->TextNote.get());
  }
  const game::CrosshairReticle* c = game::CrosshairReticle::Intance().get();
  if (c != nullptr) {
    v.hint = shown_in(c->MainDoorTextBox.get());
    // The button references are stored even while the buttons are hidden; the two flags below tell
    // whether a touch would work now.
    v.pick_up_button = c->PickupButton;
    v.action_button = c->ActionPerformButton;
    v.pick_up = takes_touch(c->PickupButton.get());
    v.action = takes_touch(c->ActionPerformButton.get());
    v.use_reticle = c->is_active_and_enabled() && c->m_UseReticle;
    // The crosshair's own aim: the ray through the centre of the view, as far as it reaches.
    if (const eng::Camera* cam = eng::Camera::main(program); cam != nullptr && c->is_active_and_enabled()) {
      if (const auto hit = c->aim_hit(*cam); hit) {
        v.crosshair = hit->object;
        // Tag and distance are copied beside the reference, so they keep the values from the time
        // of the ray cast.
        v.crosshair_tag = hit->object->tag();
        v.crosshair_distance = hit->distance;
      }
    }
  }
  if (const game::ArrowController* arrow = game::ArrowController::instance().get();
      arrow != nullptr && arrow->is_active_and_enabled()) {
    v.arrow_shown = true;
    v.arrow_target = program.world().find_with_tag("Dir");
  }
  return v;
}

eng::SceneObject* PlayerView::arrow_mark(eng::Program& program) {
  const game::ArrowController* arrow = game::ArrowController::instance().get();
  return arrow != nullptr && arrow->is_active_and_enabled() ? program.world().find_with_tag("Dir") : nullptr;
}

bool PlayerView::crosshair_on(const eng::SceneObject& thing) const {
  const eng::SceneObject* on = crosshair.get();
  if (on == nullptr) return false;
  // Checked both ways, since the collider hit may sit on a child of the thing or on a parent that
  // contains it.
  if (holds(&thing, on) || holds(on, &thing)) return true;
  // Untagged and empty tags are left out; otherwise two unrelated objects without a tag would
  // count as the same thing.
  return !crosshair_tag.empty() && crosshair_tag != "Untagged" && crosshair_tag == thing.tag();
}

std::string PlayerView::told() const {
  std::string out;
  // The pairs hold pointers, so the loop can tell by address which text is the instruction. While
  // the bar has typed "Find the k" and the box reads "Find the key", the bar's text is a prefix of
  // the box's and only the box is listed.
  for (const auto& [what, text] : {std::pair{"instruction", &instruction}, std::pair{"box", &exclamation},
                                   std::pair{"note", &note}, std::pair{"hint", &hint}}) {
    if (text->empty()) continue;
    // The dialogue bar types the words the instruction box shows: one of them is enough.
    if (text == &instruction && exclamation.rfind(instruction, 0) == 0) continue;
    out += (out.empty() ? "" : ", ") + std::string(what) + " \"" + *text + "\"";
  }
  return out.empty() ? "nothing written on screen" : out;
}

std::string PlayerView::under_crosshair() const {
  const eng::SceneObject* on = crosshair.get();
  if (on == nullptr) return "nothing within reach";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f m", static_cast<double>(crosshair_distance));
  return "\"" + on->path() + "\" (tag \"" + crosshair_tag + "\") at " + buf;
}

std::string PlayerView::buttons() const {
  if (pick_up && action) return "pick-up, action";
  return pick_up ? "pick-up" : action ? "action" : "no button";
}

}  // namespace app
