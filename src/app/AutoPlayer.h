#pragma once
// The automatic player: plays the game as a person would, only through the on-screen controls and
// buttons (taps on widgets, the move stick and look pad through eng::TouchPilot), never by calling
// behaviours or moving objects. From the splash, through the menu (privacy, career, level
// selection), into the level: skip the opening cut scene, then follow the level's route hint
// (eng::NavRouteHint on the level's object: where to walk, what to look at, which button to press)
// or else the guide arrow's "Dir" target, walking by the scene's NavGraph; wait through the finale
// and press "Next" or "Home".
//
// What the player reads on the way (app/PlayerView): the texts on screen, the buttons that show,
// what is under the crosshair and the guide arrow's target. A button is pressed only when it shows
// and the crosshair is on the thing; a level without a route hint is played by the arrow alone.
//
// One result per level: completed, failed (caught or out of time), or stuck with where and why.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/AutoplayPlan.h"
#include "app/ScenarioDriver.h"

namespace eng {
class Program;
class SceneObject;
}  // namespace eng

namespace app {

struct PlayerView;
class AutoplayShots;

struct AutoplayResult {
  int level = 0;            // 1..10
  AutoplayPlan plan = AutoplayPlan::Win;
  std::string outcome;      // "completed", "failed", "stuck", "locked"
  std::string how;          // failed: "caught" or "time out"
  std::string detail;       // why, for anything but completed
  std::string panel;        // the end panel's texts as shown, "LEVEL FAILED / Try again ..."
  double game_seconds = 0;  // from the level's first frame to its end panel
  double real_seconds = 0;

  // The level ended the way the plan asked: completed, caught, or out of time.
  [[nodiscard]] bool as_asked() const;
};

class AutoPlayer final : private ScenarioContext {
 public:
  // `frame` runs one frame of 1/60 s (the caller ticks the clock and draws, if it draws).
  AutoPlayer(eng::Program& program, std::function<void()> frame);

  // Plays the given levels (1..10) in order from wherever the program is (boot it first).
  std::vector<AutoplayResult> play(const std::vector<int>& levels, AutoplayPlan plan = AutoplayPlan::Win);
  // Plays the level of the play scene that is running now, up to its end panel.
  AutoplayResult play_current_level(int level, AutoplayPlan plan = AutoplayPlan::Win);

  // "level 3: completed in 41.2 s of game time, 0.9 s real"
  [[nodiscard]] static std::string line(const AutoplayResult& r);

  // Each step as it happens: what the screen said, where the player goes, what he presses.
  void set_verbose(std::function<void(const std::string&)> say) { say_ = std::move(say); }
  // Plays by the guide arrow even where a level has a route hint (to learn whether the arrow is
  // enough).
  void set_ignore_hints(bool ignore) { ignore_hints_ = ignore; }
  // Screenshots along the way (a window run); null: none.
  void set_shots(AutoplayShots* shots) noexcept { shots_ = shots; }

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
  std::string follow_hint(int level, const eng::SceneObject& content);
  std::string follow_arrow(int level);
  // One frame of a walk or a look; false once it should stop (the level ended, the teacher comes).
  bool walk_frame();
  // Does `act` (a walk, a look) again after stepping out of the walking teacher's way whenever
  // she cut it short; `what` says where, should she keep coming.
  std::string out_of_her_way(const std::function<std::string()>& act, const std::string& what);
  // The same for an act on `thing`, which may go meanwhile.
  std::string out_of_her_way(eng::SceneObject& thing, const std::string& what,
                             const std::function<std::string(eng::SceneObject&)>& act);
  // Walks to `target`, and turns the view onto `thing`, keeping out of the teacher's way.
  std::string walk_to(eng::SceneObject& target);
  std::string look_at(eng::SceneObject& thing);
  // Turns the view onto `thing` and presses `button` once it shows with the crosshair on the
  // thing, turning the view a little this way and that as a person would when it does not; a
  // screenshot named `shot_moment` just before the tap, when shots are taken.
  std::string press_on(eng::SceneObject& button, eng::SceneObject& thing, const std::string& what,
                       const std::string& shot_moment = {});
  // Turns the view by `yaw` (right) and `pitch` (down) degrees from where it looks; false when
  // the controls went.
  bool turn_view(float yaw, float pitch);
  void say(const std::string& what);
  // What the screen says, when it says something new since the last step; else empty.
  std::string news(const PlayerView& v);
  std::string get_caught(int level);
  // Keeping out of the walking teacher's way, as a player does who sees her coming: a walk stops
  // when she is in sight on this floor and closing in; the player steps aside off her line and
  // waits till she has gone by, then walks on.
  bool teacher_closing_in();
  std::string let_her_pass();

  void shot(int level, const std::string& moment);

  eng::Program& program_;
  std::function<void()> frame_;
  AutoplayShots* shots_ = nullptr;
  double game_seconds_ = 0.0;
  float teacher_distance_ = -1.0f;  // in sight the frame before, else below 0
  glm::vec3 teacher_at_{0.0f};
  bool dodging_ = false;            // the last walk stopped for her
  double dodged_ = 0.0;             // game seconds spent on her this level
  std::function<void(const std::string&)> say_;
  bool ignore_hints_ = false;
  int level_ = 0;                   // the level being played, for what is said
  std::string last_told_;
  std::string step_;                // the step under way ("route step 2", "arrow step 3"), for a stuck line
};

}  // namespace app
