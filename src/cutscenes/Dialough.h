#pragma once
// The dialogue bar: types a message into its text widget one 16-bit text unit at a time, with
// TimePause seconds of game time between units. It types only once play has begun
// (CutSceneHandler::CheckCutScene). A new message replaces one still being typed.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace eng {
class DataReport;
class Text;
struct TypeInfo;
}  // namespace eng

namespace game {

class Dialough : public eng::Behaviour {
 public:
  [[nodiscard]] static eng::TypeInfo describe();

  float TimePause = 0.0001f;
  std::string Complete_Text;
  std::u16string CharText;
  eng::Ref<eng::Text> DlgBar_Text;

  void on_check(eng::DataReport& report) const override;

  void ShowDlgBar(std::string messege);

  // UTF-8 <-> 16-bit text units. A lone half of a surrogate pair is written as U+FFFD, so the bar
  // shows a placeholder until the pair's second half joins it.
  [[nodiscard]] static std::u16string to_units(const std::string& utf8);
  [[nodiscard]] static std::string to_utf8(const std::u16string& units);

 private:
  eng::Routine typeText();
  std::u16string typed_;  // Complete_Text as units
};

}  // namespace game
