#pragma once
// Which text boxes show over the view, so the screen never reads cluttered or stale:
//  - at most `MaxShown` boxes at once, by rank: the hint box, the dialogue bar, the first-play
//    guide's prompt, the note, the objective (the exclamation box); a lower box waits, hidden, while
//    higher ones fill the places, and comes back when one goes (the note, which says where to go,
//    ranks above the objective, which the dialogue bar has already told);
//  - the objective never shows twice: the exclamation box waits while the dialogue bar shows the
//    same instruction;
//  - the note says where the level's first thing lies; once the player has had anything in his hand
//    (`Hand` showed a child) that step is done, and the note stays away for the rest of the level;
//  - the dialogue bar goes by its OK button (`CloseDialogue`), or `ReadSeconds` after its last letter.
// Boxes hidden by others (the player closing the objective, a step switching the hint off) stay as
// they were left: only what this hid is brought back. It never switches the hint box.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace eng {
class DataReport;
class SceneObject;
struct TypeInfo;
}  // namespace eng

namespace game {

class Dialough;

class HudTextBoxes : public eng::Behaviour {
 public:
  [[nodiscard]] static eng::TypeInfo describe();

  eng::Ref<eng::SceneObject> Hint;
  eng::Ref<Dialough> Dialogue;
  eng::Ref<eng::SceneObject> Guide;
  eng::Ref<eng::SceneObject> Objective;
  eng::Ref<eng::SceneObject> Note;
  eng::Ref<eng::SceneObject> Hand;
  int MaxShown = 2;
  float ReadSeconds = 6.0f;

  void on_check(eng::DataReport& report) const override;
  void on_update() override;
  void on_gui() override;

  // The dialogue bar's OK: the instruction has been read.
  void CloseDialogue();
  // The objective's "!" button: the closed objective comes back.
  void ShowObjective();

  // How many of the boxes show now.
  [[nodiscard]] int shown() const;
  [[nodiscard]] bool note_stale() const noexcept { return note_stale_; }

 private:
  struct Held {
    eng::SceneObject* object = nullptr;
    bool hidden_here = false;
  };
  [[nodiscard]] static bool showing(const eng::SceneObject* box);
  [[nodiscard]] bool guide_showing() const;
  // Hides the box while `wait` holds and brings it back (if this hid it) when it no longer does.
  static void hold(Held& held, eng::SceneObject* box, bool wait);
  void follow_dialogue();
  void arrange();

  Held guide_, objective_, note_;
  bool note_stale_ = false;
  float read_for_ = 0.0f;
};

}  // namespace game
