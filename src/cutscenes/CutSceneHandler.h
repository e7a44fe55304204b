#pragma once
// The opening cut scene's timer: play starts 30 s of game time after the play scene starts, unless
// the player skipped the cut scene first. CheckCutScene tells the level whether play has begun.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Table.h"

namespace eng {
class DataReport;
class SceneObject;
struct TypeInfo;
}  // namespace eng

namespace game {

class CutSceneHandler : public eng::Behaviour {
 public:
  static constexpr float kOpeningSeconds = 30.0f;

  [[nodiscard]] static eng::TypeInfo describe();
  [[nodiscard]] static eng::Ref<CutSceneHandler>& instance();
  // False while the opening cut scene runs; true once play has begun (outlives a reload; the
  // handler's start clears it).
  [[nodiscard]] static bool& CheckCutScene();

  eng::Table<eng::Ref<eng::SceneObject>> CutScene;

  void on_check(eng::DataReport& report) const override;
  void on_start() override;
  void CutSceneHandle();
};

}  // namespace game
