#pragma once
// A short line of feedback over the menus ("Not enough coins", a page that could not be opened):
// shows its box with the text for a few real seconds, then hides it. A new line replaces the one
// shown and starts the time again. The line is about the panel it was shown over: when any of
// `Panels` opens or closes, it goes at once.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace eng {
class SceneObject;
class Text;
}  // namespace eng

namespace game {

class Notice : public eng::Behaviour {
 public:
  static eng::TypeInfo describe();

  eng::Ref<eng::SceneObject> Box;  // hidden until a line is shown
  eng::Ref<eng::Text> Message;
  float ShowSeconds = 3.0f;
  std::vector<eng::Ref<eng::SceneObject>> Panels;  // the menu's panels; empty: the line only times out

  void Show(std::string text);
  void Hide();

  void on_update() override;
  void on_check(eng::DataReport& report) const override;

  [[nodiscard]] float seconds_left() const noexcept { return left_; }

 private:
  [[nodiscard]] std::vector<bool> panels_shown() const;

  float left_ = 0.0f;
  std::vector<bool> shown_with_;  // which of `Panels` showed when the line came
};

}  // namespace game
