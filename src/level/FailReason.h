#pragma once
// The fail panel's line saying why the level was lost ("Time's up!", "Caught!"), under the panel's
// own text. It sits on that line's Text and fills it in each time the panel comes on; a level failed
// for no known reason leaves the line empty.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace eng {
class DataReport;
class Text;
struct TypeInfo;
}  // namespace eng

namespace game {

class FailReason : public eng::Behaviour {
 public:
  [[nodiscard]] static eng::TypeInfo describe();

  eng::Ref<eng::Text> Line;
  std::string TimeUpText = "Time's up!";
  std::string CaughtText = "Caught!";

  void on_check(eng::DataReport& report) const override;
  void on_enable() override;
};

}  // namespace game
