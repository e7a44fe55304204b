#pragma once
// What the level-complete panel tells the player: which level he finished, the coins it won and his
// new coin total, read from the saved progress while the panel shows (the award is added after the
// panel comes on, so the total is kept current). When the panel comes on it starts the celebration:
// the `Burst` object (a ConfettiBurst) and the `Cheer` sound.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace eng {
class AudioSource;
class DataReport;
class SceneObject;
class Text;
struct TypeInfo;
}  // namespace eng

namespace game {

class LevelCompleteSummary : public eng::Behaviour {
 public:
  [[nodiscard]] static eng::TypeInfo describe();

  eng::Ref<eng::Text> LevelTxt;
  eng::Ref<eng::Text> CoinsWonTxt;
  eng::Ref<eng::Text> TotalTxt;
  eng::Ref<eng::SceneObject> Burst;
  eng::Ref<eng::AudioSource> Cheer;

  void on_check(eng::DataReport& report) const override;
  void on_enable() override;
  void on_update() override;

  // "1,250": thousands set apart, as a coin total reads best.
  [[nodiscard]] static std::string grouped(int value);

 private:
  void show_texts();
  bool cheer_due_ = false;
};

}  // namespace game
