#pragma once
// The state machine of one figure or prop: named states, each playing a clip; bool parameters; and
// transitions between states on those parameters, checked every frame. The component's enabled flag
// is the machine's switch: enabling it starts the default state from its beginning, so a prop that
// should animate "once switched on" sits disabled in the scene until code enables it.
// Plays on game time: at time scale 0 it stands still.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/AnimClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/MethodBinding.h"
#include "platform/core/TypeInfo.h"

namespace eng {

struct AnimState {
  std::string name;
  std::shared_ptr<const AnimClip> clip;  // null: a state that holds whatever pose it finds
  // What each of the clip's events calls, in the clip's event order. Per state rather than per clip,
  // since a shared clip file serves props whose events call different objects.
  std::shared_ptr<std::vector<MethodBinding>> events;
};

// Bool parameters and their values: written in scene data as {"Name": true, ...}.
struct AnimBools {
  std::vector<std::pair<std::string, bool>> values;
  [[nodiscard]] const bool* find(std::string_view name) const;
};

struct AnimTransition {
  std::string from;  // a state name, or "any"
  std::string to;
  AnimBools when;     // all must hold
  bool at_end = false;  // only once the current clip has played to its end
};

class Animator : public Behaviour {
 public:
  static constexpr const char* kAny = "any";

  // Designer fields, the methods callable by name, and the shown state (state, stateTime,
  // parameterValues) that `dump` and the scenario expectations read.
  static TypeInfo describe();

  // Designer data.
  std::vector<AnimState> states;
  std::string defaultState;  // empty: the first state
  AnimBools parameters;      // names and starting values
  std::vector<AnimTransition> transitions;
  // Seconds over which a state that follows another blends from the pose it finds into its own
  // clip (position, rotation and scale tracks); 0 snaps. The default state starting on enable
  // always snaps: there is no earlier pose to blend from.
  float crossFade = 0.0f;

  // Jumps to a state from its beginning. An unknown name logs one error line and changes nothing.
  void play(std::string_view state);
  // Unknown parameters log one error line; get_bool then answers false.
  void set_bool(std::string_view name, bool value);
  [[nodiscard]] bool get_bool(std::string_view name) const;
  // Every parameter with its value now (`parameters` holds the starting values).
  [[nodiscard]] const AnimBools& parameter_values() const;
  [[nodiscard]] bool has_state(std::string_view name) const { return index_of(name) >= 0; }
  // Names in the designer data that do not fit together (unknown default or transition states,
  // unknown parameters, duplicate states), one line each. Scene loading reports these as load
  // errors; a machine built in code reports them when created.
  [[nodiscard]] std::vector<std::string> name_problems() const { return check(nullptr); }

  // Empty before the machine first starts, or when it has nothing to play.
  [[nodiscard]] const std::string& current_state() const;
  // Seconds into the current state.
  [[nodiscard]] float state_time() const noexcept { return elapsed_; }
  // Fraction of the current clip played: 0..1 for a clip that plays once (1 when done or when the
  // state has no clip); for a looping clip it keeps counting (2.5 = halfway through the third loop).
  [[nodiscard]] float normalized_time() const;

  // Forms callable by name (bindings, scenario `call`, delayed calls).
  void set_true(std::string_view name) { set_bool(name, true); }
  void set_false(std::string_view name) { set_bool(name, false); }

  void on_create() override;
  void on_enable() override;
  void on_update() override;

 private:
  [[nodiscard]] int index_of(std::string_view name) const;
  void ensure_values() const;
  void validate();
  std::vector<std::string> check(std::vector<bool>* transition_ok) const;
  void start(int state, bool blend = false);
  void capture_blend_pose();
  void step_transitions();
  void advance(float dt);
  void apply_pose();
  void fire_events(float from, float to, bool include_from);
  void fire_event(std::size_t index);
  [[nodiscard]] bool clip_done() const;
  void report(const std::string& text) const;
  void report_once(const std::string& key, const std::string& text);
  [[nodiscard]] std::string state_list() const;

  mutable bool values_ready_ = false;
  mutable AnimBools values_;
  std::vector<bool> transition_ok_;  // false: names an unknown state or parameter (reported)
  bool validated_ = false;
  int default_index_ = -1;
  int current_ = -1;
  float elapsed_ = 0.0f;
  // The pose found when the current state began, per track of its clip (unused for colour and
  // visibility), and how long the blend from it lasts (0: none).
  std::vector<glm::vec4> blend_from_;
  float blend_seconds_ = 0.0f;
  bool end_applied_ = false;
  std::set<std::string> reported_;
  static constexpr int kMaxEventDepth = 8;
  int event_depth_ = 0;
};

}  // namespace eng
