/*
 * Runs one level from its opening cut scene to its end. on_create corrects the saved level index,
 * on_start switches on that level's cut scene, and StartGame places the player and turns on the
 * level and its HUD. The same index picks the entry in every per-level table. Complete,
 * PlayerHidden and Fail all pass through begin_outcome, which lets a level end only once.
 */
#include "level/Level_Manager.h"

#include <string>

#include "ads/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "cutscenes/CutSceneHandler.h"
#include "cutscenes/Dialough.h"
#include "flow/SavedKeys.h"
#include "level/CrosshairReticle.h"
#include "level/LevelStatics.h"
#include "level/RequiredComponent.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/DataReport.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/device/Device.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"

namespace game {

LevelStatics& level_statics() { return eng::program().state<LevelStatics>(); }

eng::Ref<Level_Manager>& Level_Manager::instance() { return level_statics().levelManager; }
bool& Level_Manager::SkipCutSceneActive() { return level_statics().SkipCutSceneActive; }

bool Level_Manager::current_level_over() {
  const Level_Manager* lm = instance().get();
  return lm != nullptr && lm->level_over();
}

// Stricter than asking whether the level is over: a hidden player cannot be failed either, though
// Complete may still come. Without a manager the answer is false.
bool Level_Manager::current_level_can_fail() {
  const Level_Manager* lm = instance().get();
  return lm != nullptr && lm->outcome_ == Outcome::Playing;
}

namespace {
// The return after the switch covers a value outside the enumerators.
const char* outcome_name(Level_Manager::Outcome outcome) {
  switch (outcome) {
    case Level_Manager::Outcome::Playing: return "playing";
    case Level_Manager::Outcome::Hidden: return "hidden";
    case Level_Manager::Outcome::Won: return "won";
    case Level_Manager::Outcome::Lost: return "lost";
  }
  return "playing";
}
}  // namespace

// Fail has two overloads, so the cast picks the one without an argument; a call by name therefore
// records FailCause::Unknown.
eng::TypeInfo Level_Manager::describe() {
  return eng::TypeBuilder<Level_Manager>("Level_Manager")
      .shown("instance", [] { return instance(); })
      .shown("SkipCutSceneActive", [] { return SkipCutSceneActive(); })
      .field("Levels", &Level_Manager::Levels)
      .field("CutScene", &Level_Manager::CutScene)
      .field("StartPosition", &Level_Manager::StartPosition)
      .field("DialoughText", &Level_Manager::DialoughText)
      .field("Boxtext", &Level_Manager::Boxtext)
      .field("FPSPlayer", &Level_Manager::FPSPlayer)
      .field("FPSControl", &Level_Manager::FPSControl)
      .field("CompletePenal", &Level_Manager::CompletePenal)
      .field("FailPenal", &Level_Manager::FailPenal)
      .field("Instruction", &Level_Manager::Instruction)
      .field("ExclamationMarkTxt", &Level_Manager::ExclamationMarkTxt)
      .field("ExclamationMarkBox", &Level_Manager::ExclamationMarkBox)
      .field("InstructionPenal", &Level_Manager::InstructionPenal)
      .field("FrameImage", &Level_Manager::FrameImage)
      .field("SkipPenal", &Level_Manager::SkipPenal)
      .field("CanvasControl", &Level_Manager::CanvasControl)
      .field("TextNote", &Level_Manager::TextNote)
      .field("FadeImage", &Level_Manager::FadeImage)
      .field("FPSCamera", &Level_Manager::FPSCamera)
      .field("CompleteSound", &Level_Manager::CompleteSound)
      .property("outcome", [](const Level_Manager& m) { return std::string(outcome_name(m.outcome_)); })
      .method("StartGame", &Level_Manager::StartGame)
      .method("SkipCutScene", &Level_Manager::SkipCutScene)
      .method("InstructionOk", &Level_Manager::InstructionOk)
      .method("ExclamationMark", &Level_Manager::ExclamationMark)
      .method("ExplanationObject", &Level_Manager::ExplanationObject)
      .method("CutSceneOff", &Level_Manager::CutSceneOff)
      .method("Complete", &Level_Manager::Complete)
      .method("Fail", static_cast<void (Level_Manager::*)()>(&Level_Manager::Fail))
      .method("PlayerHidden", &Level_Manager::PlayerHidden)
      .build();
}

namespace {
// Each constant ties a field to the component it must carry, so on_check and the code that uses
// the component ask for the same thing.
constexpr RequiredOn<Level_Manager, CrosshairReticle> kFPSPlayer{"FPSPlayer", &Level_Manager::FPSPlayer,
                                                                  "CrosshairReticle"};
constexpr RequiredOn<Level_Manager, eng::AudioSource> kCompleteSound{"CompleteSound", &Level_Manager::CompleteSound,
                                                                     "AudioSource"};
}  // namespace

void Level_Manager::on_check(eng::DataReport& report) const {
  const char* why = "one per level";
  for (auto [name, table] : {std::pair{"Levels", &Levels}, std::pair{"CutScene", &CutScene},
                             std::pair{"StartPosition", &StartPosition}}) {
    // Every table is indexed by level_index(), so one that is too short would be read past its end
    // for the later levels.
    report.entries(name, table->size(), kLevelCount, why);
    report.all_set(name, *table);
  }
  report.entries("DialoughText", DialoughText.size(), kLevelCount, why);
  report.entries("Boxtext", Boxtext.size(), kLevelCount, why);
  report_unset_references(*this, report, {"instance", "FadeImage", "FPSCamera"});
  kFPSPlayer.check(*this, report);
  kCompleteSound.check(*this, report);
}

void Level_Manager::on_create() {
  // Runs before any component of the scene starts, so the level state keys, the time bar and the
  // controller all read the corrected index. A saved index this scene has no level for would
  // otherwise leave every table without an entry and the scene with nothing switched on.
  eng::Store& store = program().store();
  const int saved = store.get_int(keys::kLevels);
  // With a level_count() of 10, a saved 9 is kept while 10 or -1 goes back to 0. A scene with no
  // levels leaves the saved value alone, since 0 would not fit it either.
  if (level_count() > 0 && (saved < 0 || saved >= level_count())) {
    program().log().error("Level_Manager on \"" + game_object().path() + "\": saved \"Levels\" " +
                          std::to_string(saved) + " is outside the " + std::to_string(level_count()) +
                          " levels of this scene; playing level 1");
    store.set_int(keys::kLevels, 0);
  }
}

// The skip flag is program-wide and outlives a scene reload, so it is cleared here or a skip in
// the last run would carry over into this one.
void Level_Manager::on_start() {
  instance() = this;
  program().log().info("a =" + std::to_string(level_index()));
  CutScene[level_index()]->set_active(true);
  SkipCutSceneActive() = false;
}

// Read from the store on each call and counted from zero. Writing keys::kLevels in the middle of a
// level would therefore switch every later table lookup to another level.
int Level_Manager::level_index() const { return program().store().get_int(keys::kLevels); }

// Expects the cut scenes to be off or ending, as it does not switch them off itself; SkipCutScene
// calls CutSceneOff first. The level index must have an entry in StartPosition, Levels,
// DialoughText and Boxtext.
void Level_Manager::StartGame() {
  FPSPlayer->set_active(true);
  eng::SceneObject& start = *StartPosition[level_index()];
  FPSPlayer->transform().set_position(start.transform().position());
  FPSPlayer->transform().set_rotation(start.transform().rotation());
  Levels[level_index()]->set_active(true);
  SkipPenal->set_active(false);
  FPSControl->set_active(true);
  InstructionPenal->set_active(true);
  FrameImage->set_active(true);
  CanvasControl->set_active(true);
  // The dialogue bar sits with the controls: it can only start typing once they are on.
  InstructionOk();
  ExclamationMark();
  // Analytics counts levels from one, so index 0 is recorded as 1.
  AnalyticsManager::record("LevelStart_", level_index() + 1);
}

// Both flags are set before anything is switched, so code that reads them while the scenes go off
// or play starts already sees the skip.
void Level_Manager::SkipCutScene() {
  CutSceneHandler::CheckCutScene() = true;
  SkipCutSceneActive() = true;
  CutSceneOff();
  StartGame();
}

// The bar gets the same DialoughText line that ExclamationMark puts in the objective box, while
// the note gets its own text from Boxtext.
void Level_Manager::InstructionOk() {
  Instruction->ShowDlgBar(DialoughText[level_index()]);
  child_text(*TextNote, "TextNote").set_text(Boxtext[level_index()]);
}

void Level_Manager::ExclamationMark() { ExclamationMarkTxt->set_text(DialoughText[level_index()]); }

// Returns at once; the routine closes the box later.
void Level_Manager::ExplanationObject() { start_routine(explanation_wait()); }

eng::Routine Level_Manager::explanation_wait() {
  // A box reopened within this second is still closed when the wait ends, because nothing cancels
  // the routine.
  co_await eng::wait_seconds(1.0);
  ExclamationMarkBox->set_active(false);
}

// Goes through all levels' cut scenes, not just the current one, so every entry must be set.
void Level_Manager::CutSceneOff() {
  for (const auto& scene : CutScene) scene->set_active(false);
}

// The first ending wins. Playing may go to Hidden, Won or Lost, and Hidden only to Won; Won and
// Lost are final. A refused call is logged and returns false, and the caller must then do nothing
// more.
bool Level_Manager::begin_outcome(Outcome outcome, const char* operation) {
  // Once hidden, only the end cut scene's Complete may follow.
  const bool allowed = outcome_ == Outcome::Playing || (outcome_ == Outcome::Hidden && outcome == Outcome::Won);
  if (!allowed) {
    program().log().info(std::string("Level_Manager: the level is already ") + outcome_name(outcome_) + "; " +
                         operation + " ignored");
    return false;
  }
  // Stored before the caller shows a panel, so a second ending set off by that panel coming on is
  // already refused.
  outcome_ = outcome;
  return true;
}

// Disables only the CrosshairReticle component; the FPSPlayer object itself stays on.
void Level_Manager::disable_controller() {
  kFPSPlayer.of(*this).set_enabled(false);
}

// The guard comes first, so a repeated call cannot pay the coins or record the win twice.
void Level_Manager::Complete() {
  if (!begin_outcome(Outcome::Won, "Complete")) return;
  eng::Store& store = program().store();
  // Finishing index 2 stores 3, the index of the level after it.
  store.set_int(keys::kUnlock, level_index() + 1);
  CompletePenal->set_active(true);
  kCompleteSound.of(*this).play();
  // The panel is already on at this point, so its first text shows the old total until
  // LevelCompleteSummary's next update.
  store.set_int(keys::kCoins, store.get_int(keys::kCoins) + kCoinsPerLevel);
  disable_controller();
  AnalyticsManager::record("LevelComplete_", level_index() + 1);
}

// Shows no panel and leaves the controller on. Its effect is that a later Fail, such as a
// LevelFailCaught delay still running, is ignored.
void Level_Manager::PlayerHidden() { begin_outcome(Outcome::Hidden, "PlayerHidden"); }

void Level_Manager::Fail() { Fail(FailCause::Unknown); }

// Allowed only from Playing, so neither a hidden player nor a finished level can be lost.
void Level_Manager::Fail(FailCause cause) {
  if (!begin_outcome(Outcome::Lost, "Fail")) return;
  // Set before the panel shows: the panel reads it when it comes on.
  fail_cause_ = cause;
  FailPenal->set_active(true);
  disable_controller();
  program().device().set_cursor_visible(true);
  AnalyticsManager::record("LevelFail_", level_index() + 1);
  // Comes last, so the level is fully failed whether or not an ads facade is there.
  if (AdsManager* ads = AdsManager::facade("_ShowInterstitialAd")) ads->_ShowInterstitialAd();
}

}  // namespace game
