#pragma once
// The automatic player: plays the game as a person would, only through the on-screen controls and
// buttons (taps on widgets, the move stick and look pad through eng::TouchPilot), never by calling
// behaviours or moving objects. From the splash, through the menu (privacy, career, level
// selection), into the level: skip the opening cut scene, then follow the level's route hint
// (eng::NavRouteHint on the level's object: where to walk, what to look at, which button to press)
// or else the guide arrow's "Dir" target, walking by the scene's NavGraph; wait through the finale
// and press "Next" or "Home".
//
// One result per level: completed, failed (caught or out of time), or stuck with where and why.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/ScenarioDriver.h"

namespace eng {
class Program;
class SceneObject;
}  // namespace eng

namespace app {

struct AutoplayResult {
  int level = 0;            // 1..10
  std::string outcome;      // "completed", "failed", "stuck", "locked"
  std::string detail;       // why, for anything but completed
  double game_seconds = 0;  // from the level's first frame to its end panel
  double real_seconds = 0;
};

// How to play a level: to win it, or one of the two ways to lose it.
enum class AutoplayPlan {
  Win,     // follow the route hint to the end panel
  Caught,  // walk into the walking teacher until caught
  Idle,    // stand still until the time runs out
};

class AutoPlayer final : private ScenarioContext {
 public:
  // `frame` runs one frame of 1/60 s (the caller ticks the clock and draws, if it draws).
  AutoPlayer(eng::Program& program, std::function<void()> frame);

  // Plays the given levels (1..10) in order from wherever the program is (boot it first).
  std::vector<AutoplayResult> play(const std::vector<int>& levels);
  // Plays the level of the play scene that is running now, up to its end panel.
  AutoplayResult play_current_level(int level, AutoplayPlan plan = AutoplayPlan::Win);

  // "level 3: completed in 41.2 s of game time, 0.9 s real"
  [[nodiscard]] static std::string line(const AutoplayResult& r);

 private:
  eng::Program& program() override { return program_; }
  void run_frames(int count) override;
  [[nodiscard]] bool headless() const override { return true; }

  // Runs frames until `done` holds, at most `seconds`; false on time out.
  bool wait_for(const std::function<bool()>& done, double seconds);
  // Taps the button at `path` (or on the object) when it shows; empty, or why not.
  std::string press(eng::SceneObject* button, const std::string& what);
  std::string press_path(const std::string& path);
  std::string to_level_selection();
  std::string follow(int level);
  std::string get_caught();
  // Keeping out of the walking teacher's way, as a player does who sees her coming: a walk stops
  // when she is in sight on this floor and closing in; the player steps aside off her line and
  // waits till she has gone by, then walks on.
  bool teacher_closing_in();
  std::string let_her_pass();
  // What the player is looking at, for a step whose button did not show.
  std::string in_view(const eng::SceneObject& wanted);

  eng::Program& program_;
  std::function<void()> frame_;
  double game_seconds_ = 0.0;
  float teacher_distance_ = -1.0f;  // in sight the frame before, else below 0
  glm::vec3 teacher_at_{0.0f};
  bool dodging_ = false;            // the last walk stopped for her
};

}  // namespace app
