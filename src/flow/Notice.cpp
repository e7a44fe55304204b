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
  shown_with_ = panels_shown();
}

std::vector<bool> Notice::panels_shown() const {
  std::vector<bool> out;
  out.reserve(Panels.size());
  for (const eng::Ref<eng::SceneObject>& p : Panels) out.push_back(p.get() != nullptr && p->active_in_hierarchy());
  return out;
}

void Notice::Hide() {
  left_ = 0.0f;
  if (eng::SceneObject* box = Box.get()) box->set_active(false);
}

// Real time: the line must go away while the game is paused too.
void Notice::on_update() {
  if (left_ <= 0.0f) return;
  if (panels_shown() != shown_with_) {
    Hide();
    return;
  }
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
      .field("Panels", &Notice::Panels)
      .property("secondsLeft", [](const Notice& n) { return n.seconds_left(); })
      .method("Show", &Notice::Show)
      .method("Hide", &Notice::Hide)
      .build();
}

}  // namespace game
