/*
 * Runs a state machine whose states play clips on an object and its children. on_create checks the
 * set-up, on_enable starts the default state, and on_update takes at most one transition and then
 * advances the clip. play(), transitions and enabling all enter a state through start(), which
 * resets the clock, poses and fires the events at time 0; later frames pose and fire through
 * advance(). Events call methods that may play another state, so code that runs after one must not
 * assume current_ is unchanged.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/anim/AnimCodecs.h"
#include "platform/core/FieldContext.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"

namespace eng {

namespace {
// Slack in seconds for event windows and the clip's end, and a fraction of the clip in
// clip_done().
constexpr float kEndEpsilon = 1e-5f;

// Colour tracks write the target component's "color" field through its description, so they work
// with any type that has one and need no compile-time tie to the renderer.
class NoReferences final : public FieldContext {
 public:
  // A colour refers to no other object, so deferred references can be dropped; the field reader
  // still needs a context.
  explicit NoReferences(SceneObject& owner) : owner_(owner) {}
  void defer_reference(const std::string&, std::function<std::string(SceneObject&)>) override {}
  SceneObject& owner() override { return owner_; }

 private:
  SceneObject& owner_;
};
}  // namespace

const bool* AnimBools::find(std::string_view name) const {
  for (const auto& [n, v] : values)
    if (n == name) return &v;
  return nullptr;
}

// [SECTION] queries and commands

int Animator::index_of(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

const std::string& Animator::current_state() const {
  static const std::string none;
  return current_ >= 0 && static_cast<std::size_t>(current_) < states.size() ? states[static_cast<std::size_t>(current_)].name
                                                                               : none;
}

// Gives 0 without a state, and 1 for a state with no clip or no length, so atEnd transitions can
// leave it at once. A looping clip counts on past 1: 2.5 s into a 2 s loop gives 1.25, while a
// one-shot stays at 1.
float Animator::normalized_time() const {
  if (current_ < 0) return 0.0f;
  const AnimClip* c = states[static_cast<std::size_t>(current_)].clip.get();
  if (c == nullptr || c->duration <= 0.0f) return 1.0f;
  const float n = elapsed_ / c->duration;
  return c->loop ? n : std::min(n, 1.0f);
}

// For a loop this turns true at the end of the first pass and stays so until a state starts, so an
// atEnd transition can leave at any later moment.
bool Animator::clip_done() const { return normalized_time() >= 1.0f - kEndEpsilon; }

std::string Animator::state_list() const {
  std::string s;
  for (const auto& st : states) s += (s.empty() ? "" : ", ") + st.name;
  return s.empty() ? "none" : s;
}

void Animator::report(const std::string& text) const {
  world().log().error("Animator on \"" + game_object().path() + "\": " + text);
}

// insert() tells whether the key was new, so a problem met each frame is logged once per key.
void Animator::report_once(const std::string& key, const std::string& text) {
  if (reported_.insert(key).second) report(text);
}

// Copies the designer's parameters on first use, so set_bool changes a separate copy and
// parameters keeps its starting values. Later edits to parameters do not reach values_.
void Animator::ensure_values() const {
  if (values_ready_) return;
  values_ready_ = true;
  values_.values = parameters.values;
}

const AnimBools& Animator::parameter_values() const {
  ensure_values();
  return values_;
}

void Animator::play(std::string_view state) {
  const int i = index_of(state);
  if (i < 0) {
    report("play(\"" + std::string(state) + "\"): no such state (states: " + state_list() + ")");
    return;
  }
  start(i, current_ >= 0);
}

void Animator::set_bool(std::string_view name, bool value) {
  ensure_values();
  for (auto& [n, v] : values_.values) {
    if (n == name) {
      v = value;
      return;
    }
  }
  report("set_bool(\"" + std::string(name) + "\"): no such parameter");
}

bool Animator::get_bool(std::string_view name) const {
  ensure_values();
  for (const auto& [n, v] : values_.values)
    if (n == name) return v;
  report("get_bool(\"" + std::string(name) + "\"): no such parameter");
  return false;
}

// [SECTION] lifecycle

void Animator::on_create() {
  ensure_values();
  validate();
}

// transition_ok_ gets one flag per transition for step_transitions to consult. A named default
// that doesn't exist gives -1 and nothing starts; an empty name means the first state.
void Animator::validate() {
  validated_ = true;
  for (const std::string& line : check(&transition_ok_)) report(line);
  default_index_ = defaultState.empty() ? (states.empty() ? -1 : 0) : index_of(defaultState);
}

std::vector<std::string> Animator::check(std::vector<bool>* transition_ok) const {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < states.size(); ++i) {
    const std::string& n = states[i].name;
    // index_of finds the first holder of a name, so with "Open", "Shut", "Open" entry 2 gets 0
    // back and is known as a duplicate.
    if (n.empty()) out.push_back("states: entry " + std::to_string(i) + " has no name");
    else if (n == kAny) out.push_back("states: \"any\" is reserved for transitions from every state");
    else if (index_of(n) != static_cast<int>(i)) out.push_back("states: \"" + n + "\" appears twice; the first one plays");
  }
  if (!defaultState.empty() && index_of(defaultState) < 0)
    out.push_back("defaultState \"" + defaultState + "\" is not one of its states (" + state_list() +
                  "); the machine starts nothing");
  if (transition_ok != nullptr) transition_ok->assign(transitions.size(), true);
  for (std::size_t i = 0; i < transitions.size(); ++i) {
    const AnimTransition& t = transitions[i];
    std::string why;
    if (t.from != kAny && index_of(t.from) < 0) why = "\"from\" state \"" + t.from + "\" does not exist";
    else if (index_of(t.to) < 0) why = "\"to\" state \"" + t.to + "\" does not exist";
    for (const auto& kv : t.when.values)
      if (why.empty() && parameters.find(kv.first) == nullptr) why = "parameter \"" + kv.first + "\" does not exist";
    if (why.empty()) continue;
    if (transition_ok != nullptr) (*transition_ok)[i] = false;
    out.push_back("transitions: entry " + std::to_string(i) + " (" + t.from + " -> " + t.to + "): " + why +
                  " (states: " + state_list() + "); the transition is ignored");
  }
  return out;
}

// Enabling starts over from the default state, while parameter values are kept.
void Animator::on_enable() {
  if (!validated_) validate();
  current_ = -1;
  if (default_index_ >= 0) start(default_index_);
}

void Animator::start(int state, bool blend) {
  current_ = state;
  elapsed_ = 0.0f;
  end_applied_ = false;
  blend_seconds_ = 0.0f;
  const AnimClip* c = states[static_cast<std::size_t>(state)].clip.get();
  if (c == nullptr) return;
  // Must come before apply_pose(), which overwrites the transforms the blend starts from.
  if (blend && crossFade > 0.0f) capture_blend_pose();
  apply_pose();
  // A zero-length window that includes its start fires the events at time 0, which advance() would
  // treat as already passed.
  fire_events(0.0f, 0.0f, true);
}

void Animator::on_update() {
  if (current_ >= static_cast<int>(states.size())) current_ = -1;  // states replaced by code
  if (current_ < 0) return;
  // Transitions go first, so a clip that ended last frame has shown its last pose before the
  // machine moves on, and a state entered now also advances by this frame's delta.
  step_transitions();
  advance(world().time().delta);
}

// Takes the first transition in list order whose conditions hold, so the order is the priority.
void Animator::step_transitions() {
  if (transition_ok_.size() != transitions.size()) validate();  // changed by code after creation
  ensure_values();
  const std::string& cur = states[static_cast<std::size_t>(current_)].name;
  for (std::size_t i = 0; i < transitions.size(); ++i) {
    const AnimTransition& t = transitions[i];
    if (!transition_ok_[i]) continue;
    const bool from_any = t.from == kAny;
    if (!from_any && t.from != cur) continue;
    if (from_any && t.to == cur) continue;  // would restart the state every frame
    if (t.at_end && !clip_done()) continue;
    bool holds = true;
    for (const auto& wanted : t.when.values) {
      const auto it = std::find_if(values_.values.begin(), values_.values.end(), [&](const auto& kv) { return kv.first == wanted.first; });
      if (it == values_.values.end() || it->second != wanted.second) holds = false;
    }
    if (!holds) continue;
    start(index_of(t.to), true);
    return;  // one transition per frame keeps chains readable
  }
}

void Animator::advance(float dt) {
  if (dt <= 0.0f) return;
  const AnimClip* c = states[static_cast<std::size_t>(current_)].clip.get();
  // A finished one-shot keeps counting time but no longer writes its pose, so other code can move
  // the object afterwards.
  if (c == nullptr || (!c->loop && end_applied_)) {
    elapsed_ += dt;
    return;
  }
  const float before = elapsed_;
  elapsed_ += dt;
  apply_pose();
  // The end waits for a cross-fade longer than the clip: a 0.2 s clip with a 0.5 s fade goes on
  // posing, held at 0.2 s, until the fade is complete. The flag is set before the events fire,
  // since one may start another state, which clears it for its own run.
  if (!c->loop && elapsed_ >= std::max(c->duration, blend_seconds_) - kEndEpsilon) end_applied_ = true;
  fire_events(before, elapsed_, false);
}

// [SECTION] pose

void Animator::capture_blend_pose() {
  const AnimClip& c = *states[static_cast<std::size_t>(current_)].clip;
  // One entry per track of the new clip, read from where the targets stand now, so a fade can
  // begin in the middle of another.
  blend_from_.assign(c.tracks.size(), glm::vec4(0.0f));
  for (std::size_t i = 0; i < c.tracks.size(); ++i) {
    const AnimTrack& tr = c.tracks[i];
    const SceneObject* target = tr.target.empty() ? &game_object() : game_object().find(tr.target);
    if (target == nullptr) continue;  // reported when the pose is applied
    const Transform& x = target->transform();
    switch (tr.property) {
      case AnimProperty::Position: blend_from_[i] = glm::vec4(x.local_position(), 0.0f); break;
      case AnimProperty::Scale: blend_from_[i] = glm::vec4(x.local_scale(), 0.0f); break;
      case AnimProperty::Rotation: {
        const glm::quat& q = x.local_rotation();
        blend_from_[i] = glm::vec4(q.x, q.y, q.z, q.w);
        break;
      }
      // Colour and visibility aren't blended; they take the clip's value at once.
      case AnimProperty::Color:
      case AnimProperty::Active: break;
    }
  }
  blend_seconds_ = crossFade;
}

void Animator::apply_pose() {
  const AnimState& st = states[static_cast<std::size_t>(current_)];
  const AnimClip& c = *st.clip;
  float t = elapsed_;
  // 5 s into a 2 s loop samples at 1 s; a one-shot past its end stays on its last moment.
  if (c.loop && c.duration > 0.0f) t = std::fmod(elapsed_, c.duration);
  else t = std::min(t, c.duration);

  for (std::size_t i = 0; i < c.tracks.size(); ++i) {
    const AnimTrack& tr = c.tracks[i];
    SceneObject* target = tr.target.empty() ? &game_object() : game_object().find(tr.target);
    if (target == nullptr) {
      report_once("target|" + st.name + "|" + tr.target,
                  "state \"" + st.name + "\": track " + std::to_string(i) + " (" + anim_property_name(tr.property) +
                      ") names child \"" + tr.target + "\", which it does not have; the track is skipped");
      continue;
    }
    const glm::vec4 v = tr.sample(t);
    Transform& x = target->transform();
    // Blending from the pose found at the state's start: w runs 0..1 over the cross-fade.
    const bool blending = blend_seconds_ > 0.0f && elapsed_ < blend_seconds_ && i < blend_from_.size();
    // With crossFade 0.2, elapsed 0.05 gives w = 0.25. At the start w is 0, so the first pose is
    // the captured one and nothing jumps.
    const float w = blending ? elapsed_ / blend_seconds_ : 1.0f;
    const glm::vec3 from = blending ? glm::vec3(blend_from_[i]) : glm::vec3(v);
    switch (tr.property) {
      case AnimProperty::Position: x.set_local_position(glm::mix(from, glm::vec3(v), w)); break;
      case AnimProperty::Scale: x.set_local_scale(glm::mix(from, glm::vec3(v), w)); break;
      case AnimProperty::Rotation: {
        const glm::quat to = glm::normalize(glm::quat(v.w, v.x, v.y, v.z));
        if (!blending) {
          x.set_local_rotation(to);
          break;
        }
        const glm::vec4 f = blend_from_[i];
        x.set_local_rotation(glm::normalize(glm::slerp(glm::quat(f.w, f.x, f.y, f.z), to, w)));
        break;
      }
      case AnimProperty::Active: {
        const bool on = v.x >= 0.5f;
        if (target->active_self() != on) target->set_active(on);
        break;
      }
      case AnimProperty::Color: {
        Behaviour* b = target->component_by_type_name(tr.component);
        const FieldInfo* f = b != nullptr ? b->type().find_field("color") : nullptr;
        if (f == nullptr) {
          report_once("color|" + st.name + "|" + tr.target + "|" + tr.component,
                      "state \"" + st.name + "\": colour track " + std::to_string(i) + " needs a " + tr.component +
                          " with a \"color\" field on \"" + target->path() + "\"; the track is skipped");
          break;
        }
        NoReferences ctx(*target);
        // Goes through the field's own reader, so the component's type decides whether it takes
        // four numbers as a colour.
        const std::string err = f->read(*b, nlohmann::json::array({v.x, v.y, v.z, v.w}), ctx);
        if (!err.empty())
          report_once("colorfield|" + st.name + "|" + tr.target,
                      "state \"" + st.name + "\": colour track " + std::to_string(i) + ": " + tr.component +
                          ".color does not take a colour (" + err + ")");
        break;
      }
    }
  }
}

// [SECTION] events

void Animator::fire_events(float from, float to, bool include_from) {
  const AnimClip& c = *states[static_cast<std::size_t>(current_)].clip;
  if (c.events.empty()) return;
  // Windows are shifted by a hair so that an event at the end fires on the frame that reaches it
  // even when summed frame times land just short; the next window starts where this one ended.
  to += kEndEpsilon;
  // Windows meet without overlap: after a frame ending at 0.5 fires up to 0.50001, the next begins
  // just past 0.50001, so an event there neither fires twice nor is missed.
  if (!include_from) from += kEndEpsilon;
  const int state = current_;
  auto fire_range = [&](float lo, float hi, bool inclusive) {
    for (std::size_t i = 0; i < c.events.size(); ++i) {
      if (current_ != state || !is_active_and_enabled()) return;  // an event switched us away
      const float t = c.events[i].time;
      if ((inclusive ? t >= lo : t > lo) && t <= hi) fire_event(i);
    }
  };
  if (!c.loop || c.duration <= 0.0f) {
    if (from <= c.duration) fire_range(from, std::min(to, c.duration), include_from);
    return;
  }
  const float d = c.duration;
  // Each pass of the loop is handled in clip time. With d = 1, from 0.9 and to 2.1, the passes
  // cover 0.9 to 1, 0 to 1 and 0 to 0.1.
  const long first = static_cast<long>(std::floor(from / d));
  // At most nine passes fire: a 0.1 s loop in a 2 s frame from time 0 runs passes 0 to 8 and skips
  // the rest.
  const long last = std::min(static_cast<long>(std::floor(to / d)), first + 8);  // a huge frame fires few loops
  for (long k = first; k <= last; ++k) {
    const float base = static_cast<float>(k) * d;
    const float lo = std::max(from - base, 0.0f);
    const float hi = std::min(to - base, d);
    // Later passes include their start, so an event at 0 fires on the wrap; the first keeps the
    // caller's choice, as its start may have fired last frame.
    fire_range(lo, hi, k == first ? include_from : true);
  }
}

void Animator::fire_event(std::size_t index) {
  const AnimState& st = states[static_cast<std::size_t>(current_)];
  if (st.events == nullptr || index >= st.events->size()) return;  // made in code without bindings
  // Events can nest: one at time 0 plays a state, whose start() fires its own at once. Two such
  // states playing each other would recurse without end but for this limit.
  if (event_depth_ >= kMaxEventDepth) {
    report_once("depth|" + st.name, "state \"" + st.name + "\": events that play states whose events play states... "
                                    "go deeper than " + std::to_string(kMaxEventDepth) + "; the rest are skipped");
    return;
  }
  // Copied: the call may change this machine's states.
  const MethodBinding binding = (*st.events)[index];
  ++event_depth_;
  binding.invoke(world());
  --event_depth_;
}

// [SECTION] self-description

TypeInfo Animator::describe() {
  // The strings are the names by which fields and methods are looked up, so changing one breaks
  // data that refers to it.
  return TypeBuilder<Animator>("Animator")
      .field("states", &Animator::states)
      .field("defaultState", &Animator::defaultState)
      .field("parameters", &Animator::parameters)
      .field("transitions", &Animator::transitions)
      .field("crossFade", &Animator::crossFade)
      .property("state", [](const Animator& a) { return a.current_state(); })
      // Milliseconds are enough to read; the full float only adds noise to a dump.
      .property("stateTime", [](const Animator& a) { return std::round(a.state_time() * 1000.0f) / 1000.0f; })
      .property("parameterValues", [](const Animator& a) { return a.parameter_values(); })
      .method("Play", &Animator::play)
      .method("SetTrue", &Animator::set_true)
      .method("SetFalse", &Animator::set_false)
      .build();
}

}  // namespace eng
