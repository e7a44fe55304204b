/*
 * Each update first runs the dialogue bar's reading clock, then shares out the places for text
 * boxes, and on_gui shares them out once more before drawing. A pass walks down the ranks with a
 * running count of taken places, and hold hides or restores each lower box by that count.
 * Visibility is read back from the scene after each hold, so switches made by other code are
 * counted too. The Held records carry from pass to pass which boxes were hidden here.
 */
#include "level/HudTextBoxes.h"

#include "cutscenes/Dialough.h"
#include "platform/core/DataReport.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace game {

eng::TypeInfo HudTextBoxes::describe() {
  return eng::TypeBuilder<HudTextBoxes>("HudTextBoxes")
      .field("Hint", &HudTextBoxes::Hint)
      .field("Dialogue", &HudTextBoxes::Dialogue)
      .field("Guide", &HudTextBoxes::Guide)
      .field("Objective", &HudTextBoxes::Objective)
      .field("Note", &HudTextBoxes::Note)
      .field("Hand", &HudTextBoxes::Hand)
      .field("MaxShown", &HudTextBoxes::MaxShown)
      .field("ReadSeconds", &HudTextBoxes::ReadSeconds)
      .property("shown", [](const HudTextBoxes& h) { return h.shown(); })
      .property("noteStale", [](const HudTextBoxes& h) { return h.note_stale(); })
      .method("CloseDialogue", &HudTextBoxes::CloseDialogue)
      .method("ShowObjective", &HudTextBoxes::ShowObjective)
      .build();
}

void HudTextBoxes::on_check(eng::DataReport& report) const {
  report.set("Hint", Hint.get() != nullptr);
  report.set("Dialogue", Dialogue.get() != nullptr);
  report.set("Objective", Objective.get() != nullptr);
  report.set("Note", Note.get() != nullptr);
  report.set("Hand", Hand.get() != nullptr, "a note already done would stay up");
  if (MaxShown < 1) report.problem("MaxShown", "is below 1; only the hint box would ever show");
}

bool HudTextBoxes::showing(const eng::SceneObject* box) { return box != nullptr && box->active_in_hierarchy(); }

// A guide that is on but has no prompt lit takes no place. Checking the prompts' own switch is
// enough, because the guide itself is already known to be active in the hierarchy.
bool HudTextBoxes::guide_showing() const {
  const eng::SceneObject* guide = Guide.get();
  if (!showing(guide)) return false;
  for (const eng::SceneObject* prompt : guide->children())
    if (prompt->active_self()) return true;
  return false;
}

int HudTextBoxes::shown() const {
  const Dialough* dialogue = Dialogue.get();
  return static_cast<int>(showing(Hint.get())) + static_cast<int>(dialogue != nullptr && showing(&dialogue->game_object())) +
         static_cast<int>(guide_showing()) + static_cast<int>(showing(Objective.get())) +
         static_cast<int>(showing(Note.get()));
}

// The flag is set only when this call did the switching, so a box that was already off when told
// to wait is not brought back later.
void HudTextBoxes::hold(Held& held, eng::SceneObject* box, bool wait) {
  // A different object starts with a clean record, so a flag earned by the old box cannot switch
  // the new one on.
  if (held.object != box) held = Held{box, false};
  if (box == nullptr) return;
  if (wait && box->active_self()) {
    box->set_active(false);
    held.hidden_here = true;
  } else if (!wait && held.hidden_here) {
    held.hidden_here = false;
    box->set_active(true);
  }
}

void HudTextBoxes::CloseDialogue() {
  read_for_ = 0.0f;
  if (Dialough* dialogue = Dialogue.get()) dialogue->game_object().set_active(false);
}

void HudTextBoxes::ShowObjective() {
  if (eng::SceneObject* objective = Objective.get()) objective->set_active(true);
  // It takes its place now; the note, lower, waits if that leaves none.
  arrange();
}

// The clock runs only while the bar shows its whole line; hiding the bar or typing a new line sets
// it back to zero.
void HudTextBoxes::follow_dialogue() {
  Dialough* dialogue = Dialogue.get();
  if (dialogue == nullptr || !showing(&dialogue->game_object())) {
    read_for_ = 0.0f;
    return;
  }
  // The empty test matters: with no line and no typed text the two would compare equal, and an
  // empty bar would start its countdown.
  const bool typed = !dialogue->CharText.empty() && dialogue->Complete_Text == Dialough::to_utf8(dialogue->CharText);
  if (!typed) {
    read_for_ = 0.0f;
    return;
  }
  read_for_ += world().time().delta;
  if (read_for_ >= ReadSeconds) CloseDialogue();
}

void HudTextBoxes::on_update() {
  follow_dialogue();
  arrange();
}

// Again just before the frame is drawn: a box another behaviour switched on during this frame's
// updates never shows a frame beside the ones it should wait for.
void HudTextBoxes::on_gui() { arrange(); }

// With MaxShown 2 and only the hint up, taken starts at 1: a lit guide prompt makes it 2, and both
// note and objective wait. Without the prompt the note gets the second place.
void HudTextBoxes::arrange() {
  // This is a latch: once set, nothing here clears it, so an emptied hand does not bring the note
  // back.
  if (const eng::SceneObject* hand = Hand.get(); hand != nullptr && !note_stale_)
    for (const eng::SceneObject* held : hand->children())
      if (held->active_in_hierarchy()) note_stale_ = true;

  const Dialough* dialogue = Dialogue.get();
  const bool dialogue_up = dialogue != nullptr && showing(&dialogue->game_object());
  int taken = static_cast<int>(showing(Hint.get())) + static_cast<int>(dialogue_up);

  // Each box in rank order takes a place if one is left.
  hold(guide_, Guide.get(), taken >= MaxShown);
  taken += static_cast<int>(guide_showing());
  // Resetting the record drops any pending restore, and repeating the switch-off each pass beats
  // other code that turns the note on again.
  if (eng::SceneObject* note = Note.get(); note_stale_ && note != nullptr) {
    note->set_active(false);
    note_ = Held{note, false};
  } else {
    hold(note_, note, taken >= MaxShown);
  }
  taken += static_cast<int>(showing(Note.get()));
  hold(objective_, Objective.get(), dialogue_up || taken >= MaxShown);
}

}  // namespace game
