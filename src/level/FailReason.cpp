/*
 * Picks the fail panel's wording from the cause held by the level manager. The choice is made once
 * per enable and not refreshed afterwards, so the cause has to be set before the panel comes on.
 */
#include "level/FailReason.h"

#include "level/Level_Manager.h"
#include "platform/core/DataReport.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace game {

eng::TypeInfo FailReason::describe() {
  return eng::TypeBuilder<FailReason>("FailReason")
      .field("Line", &FailReason::Line)
      .field("TimeUpText", &FailReason::TimeUpText)
      .field("CaughtText", &FailReason::CaughtText)
      .build();
}

void FailReason::on_check(eng::DataReport& report) const {
  report.set("Line", Line.get() != nullptr, "the fail panel would not say why");
}

void FailReason::on_enable() {
  eng::Text* line = Line.get();
  if (line == nullptr) return;
  const Level_Manager* manager = Level_Manager::instance().get();
  // With no manager the cause counts as Unknown, which blanks the line, so wording from an earlier
  // showing does not stay.
  const Level_Manager::FailCause cause = manager != nullptr ? manager->fail_cause() : Level_Manager::FailCause::Unknown;
  switch (cause) {
    case Level_Manager::FailCause::TimeUp: line->set_text(TimeUpText); break;
    case Level_Manager::FailCause::Caught: line->set_text(CaughtText); break;
    case Level_Manager::FailCause::Unknown: line->set_text(""); break;
  }
}

}  // namespace game
