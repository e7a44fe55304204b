#pragma once
// The shared machinery of the end cut scenes: a trigger entry that starts a chain of steps, each
// step scheduling the next after a fixed delay of game time (so pause holds it). Steps are named by
// member pointer, `next(&CutScene3::TvOnTeacher, 2.0f)`, so a misspelt step does not compile; the
// call is kept under the method's described name.
//
// A step's actions name designer references. One that is unset (or lacks the animation state
// machine or audio source the action uses) is skipped, and the step logs one error line listing
// what was missing; the rest of the step still runs and the chain goes on. A finale with a broken
// reference so plays with a piece missing and still reaches the level-complete panel on time,
// rather than leaving the player behind a fade for ever.
//
// Only the first matching entry starts the chain: a second one would schedule every step twice.
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace eng {
class AudioSource;
class Collider;
class DataReport;
struct MethodInfo;
class SceneObject;
struct TypeInfo;
}  // namespace eng

// Passes a reference field with its name, for the missing-reference line.
#define CS_FIELD(f) f, #f
// Names a member's field once for a declaration below: its scene-data name and its pointer.
#define CS_MEMBER(Owner, f) #f, &Owner::f

namespace game {

// A figure of a member and every state its chain plays on it, declared once: the load check wants
// an Animator holding each state, and a step plays only a state listed here.
template <class Owner>
struct CutSceneFigure {
  const char* field;
  eng::Ref<eng::SceneObject> Owner::*member;
  std::vector<const char*> states;
};

// A sound object of a member (or its AudioSource itself): the load check wants an AudioSource with
// a clip, and the step starts it.
template <class Owner, class R = eng::Ref<eng::SceneObject>>
struct CutSceneSound {
  const char* field;
  R Owner::*member;
};

class CutSceneChain : public eng::Behaviour {
 public:
  [[nodiscard]] bool chain_started() const noexcept { return started_; }
  [[nodiscard]] const std::string& last_step() const noexcept { return last_step_; }

 protected:
  // One step: actions in the order called; missing references gathered and reported at the end.
  class Step {
   public:
    // The entry (or another moment that is no method of its own): named in the log line as given.
    Step(CutSceneChain& chain, const char* name);
    // A step method: named by its description.
    template <class C>
    Step(C& chain, void (C::*step)()) : Step(chain, step_name(chain, chain.described_method(step))) {}
    ~Step();
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

    // Switches the figure's state machine to a state of its declaration (an unknown state is the
    // animator's error).
    template <class Owner>
    Step& play(const CutSceneFigure<Owner>& figure, const char* state) {
      if (!declared(figure.states, state)) undeclared_state(figure.field, state);
      return play(owner<Owner>().*figure.member, figure.field, state);
    }
    // Stops the figure's waypoint follower where it stands (a figure without one is fine).
    template <class Owner>
    Step& halt(const CutSceneFigure<Owner>& figure) {
      return halt(owner<Owner>().*figure.member, figure.field);
    }
    template <class Owner, class R>
    Step& sound(const CutSceneSound<Owner, R>& holder) {
      return sound(owner<Owner>().*holder.member, holder.field);
    }
    Step& on(const eng::Ref<eng::SceneObject>& object, const char* field) { return set(object, field, true); }
    Step& off(const eng::Ref<eng::SceneObject>& object, const char* field) { return set(object, field, false); }
    // The interaction controller's fade image.
    Step& fade(bool on);
    // The interaction controller's chili drop spot.
    Step& drop_spot_off();
    // Switches the closing shot on at a world position, turned by a yaw in degrees.
    Step& close_shot(const eng::Ref<eng::SceneObject>& shot, const char* field, glm::vec3 position, float yaw);
    template <class C>
    Step& next(void (C::*step)(), float delay_seconds) {
      static_assert(std::is_base_of_v<CutSceneChain, C>, "a step of an end cut scene");
      chain_.invoke(step, delay_seconds);
      return *this;
    }
    Step& complete_level();

   private:
    static const char* step_name(const CutSceneChain& chain, const eng::MethodInfo* method);
    template <class Owner>
    const Owner& owner() const {
      static_assert(std::is_base_of_v<CutSceneChain, Owner>);
      return static_cast<const Owner&>(chain_);
    }
    static bool declared(const std::vector<const char*>& states, const char* state);
    void undeclared_state(const char* field, const char* state);
    Step& play(const eng::Ref<eng::SceneObject>& figure, const char* field, const char* state);
    Step& halt(const eng::Ref<eng::SceneObject>& figure, const char* field);
    Step& sound(const eng::Ref<eng::SceneObject>& holder, const char* field);
    Step& sound(const eng::Ref<eng::AudioSource>& source, const char* field);
    Step& set(const eng::Ref<eng::SceneObject>& object, const char* field, bool on);
    eng::SceneObject* need(const eng::Ref<eng::SceneObject>& object, const char* field);

    CutSceneChain& chain_;
    const char* name_;
    std::vector<std::string> missing_;
  };

  // Designer-data checks at load, so a broken finale shows as warnings before anyone plays it: a
  // reference that must be set, a figure with an Animator holding the states the chain plays on
  // it, a sound object with an AudioSource and a clip.
  static void check_object(eng::DataReport& r, const eng::Ref<eng::SceneObject>& object, const char* field);
  template <class Owner>
  void check_figure(eng::DataReport& r, const CutSceneFigure<Owner>& figure) const {
    check_figure(r, static_cast<const Owner&>(*this).*figure.member, figure.field, figure.states);
  }
  template <class Owner, class R>
  void check_sound(eng::DataReport& r, const CutSceneSound<Owner, R>& holder) const {
    check_sound(r, static_cast<const Owner&>(*this).*holder.member, holder.field);
  }

  // The entry test: true for the first entry whose collider's object carries the tag.
  [[nodiscard]] bool begin(const eng::Collider& other, const char* tag);
  [[nodiscard]] static bool tagged(const eng::Collider& other, const char* tag);

 private:
  static void check_figure(eng::DataReport& r, const eng::Ref<eng::SceneObject>& figure, const char* field,
                           const std::vector<const char*>& states);
  static void check_sound(eng::DataReport& r, const eng::Ref<eng::SceneObject>& holder, const char* field);
  static void check_sound(eng::DataReport& r, const eng::Ref<eng::AudioSource>& source, const char* field);

  bool started_ = false;
  std::string last_step_;
};

}  // namespace game
