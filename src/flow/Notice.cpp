#include "flow/Notice.h"

#include "platform/core/DataReport.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace game {

void Notice::Show(std::string text) {
  // The log keeps the line too: a report from a player can then be matched with what was shown.
  program().log().info("Notice: " + text);
  Message->set_text(std::move(text));
  Box->set_active(true);
  left_ = ShowSeconds;
}

void Notice::Hide() {
  left_ = 0.0f;
  if (eng::SceneObject* box = Box.get()) box->set_active(false);
}

// Real time: the line must go away while the game is paused too.
void Notice::on_update() {
  if (left_ <= 0.0f) return;
  left_ -= world().time().real_delta;
  if (left_ <= 0.0f) Hide();
}

void Notice::on_check(eng::DataReport& report) const {
  report.set("Box", Box.get() != nullptr, "no feedback line can show");
  report.set("Message", Message.get() != nullptr, "no feedback line can show");
}

eng::TypeInfo Notice::describe() {
  return eng::TypeBuilder<Notice>("Notice")
      .field("Box", &Notice::Box)
      .field("Message", &Notice::Message)
      .field("ShowSeconds", &Notice::ShowSeconds)
      .property("secondsLeft", [](const Notice& n) { return n.seconds_left(); })
      .method("Show", &Notice::Show)
      .method("Hide", &Notice::Hide)
      .build();
}

}  // namespace game
