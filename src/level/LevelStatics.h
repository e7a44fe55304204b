#pragma once
// Level play's program-wide state: the live instances others call and the flags that outlive a
// reload of the play scene. Kept in eng::program().state<LevelStatics>() so every run (and every
// test) starts fresh, and a Ref to an earlier scene's component reads as gone.
#include "platform/core/Ref.h"

namespace game {

class ArrowController;
class CrosshairReticle;
class CutSceneHandler;
class Game_Play;
class Level_Manager;

struct LevelStatics {
  eng::Ref<Level_Manager> levelManager;
  // The player skipped this run's opening cut scene; its timer's own end then does nothing.
  bool SkipCutSceneActive = false;
  eng::Ref<CutSceneHandler> cutSceneHandler;
  // False while the opening cut scene runs; true once play has begun.
  bool CheckCutScene = false;
  eng::Ref<CrosshairReticle> Intance;
  // The locked-door hint may still pop up; cleared for the rest of the run when the key is taken.
  bool MainDoorText = true;
  eng::Ref<ArrowController> arrow;
  eng::Ref<Game_Play> game;
};

// The state of the current program.
[[nodiscard]] LevelStatics& level_statics();

}  // namespace game
