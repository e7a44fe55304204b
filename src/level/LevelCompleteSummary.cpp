/*
 * Fills the level-complete panel from the saved progress and starts its celebration. Switching the
 * panel on writes the texts, restarts the burst and marks the cheer as due; the first update after
 * that plays it. Each update writes the texts again, which picks up coins saved after the panel
 * came on.
 */
#include "level/LevelCompleteSummary.h"

#include <cstdlib>

#include "flow/SavedKeys.h"
#include "level/Level_Manager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/DataReport.h"
#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"

namespace game {

eng::TypeInfo LevelCompleteSummary::describe() {
  return eng::TypeBuilder<LevelCompleteSummary>("LevelCompleteSummary")
      .field("LevelTxt", &LevelCompleteSummary::LevelTxt)
      .field("CoinsWonTxt", &LevelCompleteSummary::CoinsWonTxt)
      .field("TotalTxt", &LevelCompleteSummary::TotalTxt)
      .field("Burst", &LevelCompleteSummary::Burst)
      .field("Cheer", &LevelCompleteSummary::Cheer)
      .build();
}

void LevelCompleteSummary::on_check(eng::DataReport& report) const {
  report.set("LevelTxt", LevelTxt.get() != nullptr, "the panel would not say which level");
  report.set("CoinsWonTxt", CoinsWonTxt.get() != nullptr, "the panel would not show the coins won");
  report.set("TotalTxt", TotalTxt.get() != nullptr, "the panel would not show the new total");
}

// The value is widened before abs, since the lowest int has no positive counterpart in int. The
// sign is put back at the end so that it never counts as a digit.
std::string LevelCompleteSummary::grouped(int value) {
  std::string digits = std::to_string(std::abs(static_cast<long long>(value)));
  // Working from the right keeps the positions still to come valid: 1234567 becomes 1234,567 at i
  // = 4 and 1,234,567 at i = 1.
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
  return value < 0 ? "-" + digits : digits;
}

void LevelCompleteSummary::show_texts() {
  const eng::Store& store = program().store();
  // The saved index counts from zero, so a stored 0 reads "Level 1".
  if (eng::Text* t = LevelTxt.get()) t->set_text("Level " + std::to_string(store.get_int(keys::kLevels) + 1));
  if (eng::Text* t = CoinsWonTxt.get()) t->set_text("\uf1c0  +" + grouped(Level_Manager::kCoinsPerLevel) + " coins");
  if (eng::Text* t = TotalTxt.get()) t->set_text("Total: " + grouped(store.get_int(keys::kCoins)) + " coins");
}

void LevelCompleteSummary::on_enable() {
  show_texts();
  if (eng::SceneObject* burst = Burst.get()) {
    // Off and on again, so a burst still flying starts over.
    burst->set_active(false);
    burst->set_active(true);
  }
  // The panel's children come on after it: the cheer starts with its first frame.
  cheer_due_ = true;
}

void LevelCompleteSummary::on_update() {
  show_texts();
  if (cheer_due_) {
    // Cleared whether or not a Cheer is set, so each switch-on of the panel asks for the sound
    // once.
    cheer_due_ = false;
    if (eng::AudioSource* cheer = Cheer.get()) cheer->play();
  }
}

}  // namespace game
