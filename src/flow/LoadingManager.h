#pragma once
// The scene loading panel: every switch between the menu and play goes through LoadScene, which
// shows the panel for 5 s of game time before the background load even starts.
//
// It switches at most once (its flags are never cleared), so each scene that switches carries its
// own manager, and it must not sit on a kept-alive object.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace eng {
class SceneObject;
class Slider;
}  // namespace eng

namespace game {

class LoadingManager : public eng::Behaviour {
 public:
  static eng::TypeInfo describe();

  static constexpr double kPanelSeconds = 5.0;

  // The manager of the scene that started last.
  [[nodiscard]] static eng::Ref<LoadingManager>& instance();

  bool loadScene = false;
  std::string SceneName;
  eng::Ref<eng::SceneObject> LoadingPanel;
  eng::Ref<eng::Slider> sliderBar;
  bool loading = false;

  void on_start() override;
  void on_update() override;
  void on_destroy() override;

  void LoadScene(std::string scene);

 private:
  eng::Routine delay_routine();
  eng::Routine load_routine(std::string scene);
  void missing(const char* field);
};

}  // namespace game
