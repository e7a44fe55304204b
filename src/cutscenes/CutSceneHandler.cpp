/*
 * Runs the opening cut scene's timer and hands over to the level. on_start publishes this handler
 * as the shared instance, clears the play flag and books CutSceneHandle, which either yields to a
 * skip or ends the cut scene and starts the game.
 */
#include "cutscenes/CutSceneHandler.h"

#include "level/LevelStatics.h"
#include "level/Level_Manager.h"
#include "platform/core/DataReport.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

namespace game {

eng::Ref<CutSceneHandler>& CutSceneHandler::instance() { return level_statics().cutSceneHandler; }
bool& CutSceneHandler::CheckCutScene() { return level_statics().CheckCutScene; }

eng::TypeInfo CutSceneHandler::describe() {
  return eng::TypeBuilder<CutSceneHandler>("CutSceneHandler")
      .shown("instance", [] { return instance(); })
      .shown("CheckCutScene", [] { return CheckCutScene(); })
      .field("CutScene", &CutSceneHandler::CutScene)
      .method("CutSceneHandle", &CutSceneHandler::CutSceneHandle)
      .build();
}

void CutSceneHandler::on_check(eng::DataReport& report) const {
  report.entries("CutScene", CutScene.size(), Level_Manager::kLevelCount, "the opening cut scene of each level");
  report.all_set("CutScene", CutScene);
}

void CutSceneHandler::on_start() {
  instance() = this;
  CheckCutScene() = false;
  invoke(&CutSceneHandler::CutSceneHandle, kOpeningSeconds);
}

void CutSceneHandler::CutSceneHandle() {
  // After a skip the timer still fires, so this return keeps it from calling StartGame.
  if (Level_Manager::SkipCutSceneActive()) {
    program().log().info("CutSceneSkip");
    return;
  }
  for (const auto& object : CutScene) object->set_active(false);
  // The flag is raised before StartGame, so code that StartGame runs already sees play as begun.
  CheckCutScene() = true;
  Level_Manager::instance()->StartGame();
}

}  // namespace game
