#pragma once
// The automatic player's eyes: what a person holding the phone sees of the play scene at this
// frame, and nothing more. The texts on screen (the typed instruction, the instruction box, the
// note, the hint box), which of the pick-up and action buttons show and take a touch, what lies
// under the crosshair (the same ray through the centre of the view, and as far, as the crosshair's
// own aim) and the thing the guide arrow points at while the arrow shows.
//
// Everything is read off widgets and objects as they stand: switched-on state, a text widget's
// text, a ray cast. No game logic is asked.
#include <string>

#include "platform/core/Ref.h"

namespace eng {
class Program;
class SceneObject;
}  // namespace eng

namespace app {

struct PlayerView {
  // Texts on screen; empty when their box is not showing.
  std::string instruction;  // the dialogue bar, as far as it has typed
  std::string exclamation;  // the instruction box
  std::string note;
  std::string hint;

  eng::Ref<eng::SceneObject> pick_up_button;  // set when the play scene has one
  eng::Ref<eng::SceneObject> action_button;
  bool pick_up = false;  // shows and takes a touch
  bool action = false;

  // Under the crosshair, within its reach: the object the aim ray hits first, else none.
  eng::Ref<eng::SceneObject> crosshair;
  std::string crosshair_tag;
  float crosshair_distance = 0.0f;
  bool use_reticle = false;  // the crosshair shows its "use" picture

  // The guide arrow: whether it shows, and the object it points at (tagged "Dir").
  bool arrow_shown = false;
  eng::Ref<eng::SceneObject> arrow_target;

  // Reads the running play scene; outside it everything stays empty.
  [[nodiscard]] static PlayerView read(eng::Program& program);
  // Only what the guide arrow points at while it shows, else null: `read(program).arrow_target`
  // without the rest of the view (a check made every frame).
  [[nodiscard]] static eng::SceneObject* arrow_mark(eng::Program& program);

  // Whether the centre of the view is on `thing`: on it, on something it holds or that holds it,
  // or on something with the same tag (the other half of a double door).
  [[nodiscard]] bool crosshair_on(const eng::SceneObject& thing) const;
  // `instruction "…", hint "…"`: the texts on screen, or "nothing written on screen".
  [[nodiscard]] std::string told() const;
  // `"House/Door3" (tag "door3") at 1.4 m` or "nothing within reach".
  [[nodiscard]] std::string under_crosshair() const;
  // `pick-up, action`, or "no button".
  [[nodiscard]] std::string buttons() const;
};

}  // namespace app
