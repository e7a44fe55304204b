/*
 * Implements what the finales share: the entry test, the load checks and the actions of a step. A
 * finale calls begin() once per trigger entry, then each step method builds a Step on the stack,
 * chains actions on it and books the next method. Actions that find a reference empty add a line
 * to missing_ instead of stopping, and the Step's destructor reports them together. The load
 * checks look for the same objects and components ahead of time, through the data report.
 */
#include "cutscenes/CutSceneChain.h"

#include "level/CrosshairReticle.h"
#include "level/Level_Manager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/PathFollower.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/DataReport.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace game {

bool CutSceneChain::tagged(const eng::Collider& other, const char* tag) { return other.game_object().compare_tag(tag); }

// The tag is tested first, so colliders with another tag are turned away without a log line.
// started_ is set on the first match and nothing in this class clears it, so one component plays
// its finale at most once.
bool CutSceneChain::begin(const eng::Collider& other, const char* tag) {
  if (!tagged(other, tag)) return false;
  if (started_) {
    world().log().info(type_name() + " on \"" + game_object().path() + "\": a second \"" + tag +
                       "\" entry; the finale is already playing");
    return false;
  }
  started_ = true;
  return true;
}

void CutSceneChain::check_object(eng::DataReport& r, const eng::Ref<eng::SceneObject>& object, const char* field) {
  r.set(field, object.get() != nullptr);
}

// Checks from the outside in: reference, then Animator, then states, stopping at the first level
// that fails since the next one depends on it. The states loop does not stop early, so one load
// names each state that is absent.
void CutSceneChain::check_figure(eng::DataReport& r, const eng::Ref<eng::SceneObject>& figure, const char* field,
                                 const std::vector<const char*>& states) {
  const eng::SceneObject* o = figure.get();
  if (!r.set(field, o != nullptr)) return;
  const eng::Animator* anim = o->get_component<eng::Animator>();
  if (anim == nullptr) {
    r.problem(field, "\"" + o->path() + "\" has no Animator for the states the finale plays");
    return;
  }
  for (const char* state : states)
    if (!anim->has_state(state)) r.problem(field, "\"" + o->path() + "\" has no state \"" + state + "\", which the finale plays");
}

// For a holder object the AudioSource has to be found first; the overload below takes the source
// itself and so only has the reference and the clip to check.
void CutSceneChain::check_sound(eng::DataReport& r, const eng::Ref<eng::SceneObject>& holder, const char* field) {
  const eng::SceneObject* o = holder.get();
  if (!r.set(field, o != nullptr)) return;
  const eng::AudioSource* source = o->get_component<eng::AudioSource>();
  if (source == nullptr) r.problem(field, "\"" + o->path() + "\" has no AudioSource to play");
  else if (!source->clip) r.problem(field, "\"" + o->path() + "\"'s AudioSource has no clip");
}

void CutSceneChain::check_sound(eng::DataReport& r, const eng::Ref<eng::AudioSource>& source, const char* field) {
  if (!r.set(field, source.get() != nullptr)) return;
  if (!source.get()->clip) r.problem(field, "its AudioSource has no clip");
}

// last_step_ is written before the step's actions run, so it names the step in progress, and then
// the latest one until another begins. name_ keeps only the pointer, so the text must outlive the
// Step.
CutSceneChain::Step::Step(CutSceneChain& chain, const char* name) : chain_(chain), name_(name) {
  chain_.last_step_ = name;
  chain_.world().log().info(chain_.type_name() + ": " + name);
}

// The returned pointer refers to the name held inside the method's description, not to a copy.
const char* CutSceneChain::Step::step_name(const CutSceneChain& chain, const eng::MethodInfo* method) {
  if (method != nullptr) return method->name.c_str();
  chain.world().log().error(chain.type_name() + " on \"" + chain.game_object().path() +
                            "\": a step that is not among its described methods");
  return "(undescribed step)";
}

// Runs when the step method returns, after its whole chain of actions, which is why one line can
// cover them all. With WalkGrimwold unset, halt and play each add "WalkGrimwold is not set", and
// the list shows it once.
CutSceneChain::Step::~Step() {
  if (missing_.empty()) return;
  std::string list;
  for (std::size_t i = 0; i < missing_.size(); ++i) {
    bool seen = false;  // an entry that halts and plays the same missing figure names it once
    for (std::size_t j = 0; j < i; ++j) seen = seen || missing_[j] == missing_[i];
    if (!seen) list += (list.empty() ? "" : ", ") + missing_[i];
  }
  chain_.world().log().error(chain_.type_name() + " on \"" + chain_.game_object().path() + "\", step \"" + name_ +
                             "\": " + list + "; those actions were skipped and the finale goes on");
}

// Returns null after noting the field, so callers only have to skip their action.
eng::SceneObject* CutSceneChain::Step::need(const eng::Ref<eng::SceneObject>& object, const char* field) {
  eng::SceneObject* o = object.get();
  if (o == nullptr) missing_.push_back(std::string(field) + " is not set");
  return o;
}

CutSceneChain::Step& CutSceneChain::Step::set(const eng::Ref<eng::SceneObject>& object, const char* field, bool on) {
  if (eng::SceneObject* o = need(object, field)) o->set_active(on);
  return *this;
}

bool CutSceneChain::Step::declared(const std::vector<const char*>& states, const char* state) {
  // Comparing through string_view matches the characters; comparing the two pointers could fail
  // for equal names.
  for (const char* s : states)
    if (std::string_view(s) == state) return true;
  return false;
}

void CutSceneChain::Step::undeclared_state(const char* field, const char* state) {
  // The load check looked for the declared states only: say so, and play it all the same.
  chain_.world().log().error(chain_.type_name() + ", step \"" + name_ + "\": " + field + " plays \"" + state +
                             "\", which its declaration does not list for the load check");
}

// A figure that is unset and one without an Animator get different messages, so the log tells
// which of the two to mend in the scene.
CutSceneChain::Step& CutSceneChain::Step::play(const eng::Ref<eng::SceneObject>& figure, const char* field,
                                               const char* state) {
  eng::SceneObject* o = need(figure, field);
  if (o == nullptr) return *this;
  eng::Animator* anim = o->get_component<eng::Animator>();
  if (anim == nullptr) {
    missing_.push_back(std::string(field) + " has no Animator to play \"" + state + "\"");
    return *this;
  }
  anim->play(state);
  return *this;
}

CutSceneChain::Step& CutSceneChain::Step::halt(const eng::Ref<eng::SceneObject>& figure, const char* field) {
  // Only an unset figure is noted as missing; one without a PathFollower has nothing to pause and
  // is passed over silently.
  if (eng::SceneObject* o = need(figure, field))
    if (eng::PathFollower* walk = o->get_component<eng::PathFollower>()) walk->pause();
  return *this;
}

CutSceneChain::Step& CutSceneChain::Step::sound(const eng::Ref<eng::SceneObject>& holder, const char* field) {
  eng::SceneObject* o = need(holder, field);
  if (o == nullptr) return *this;
  if (eng::AudioSource* s = o->get_component<eng::AudioSource>()) s->play();
  else missing_.push_back(std::string(field) + " has no AudioSource");
  return *this;
}

CutSceneChain::Step& CutSceneChain::Step::sound(const eng::Ref<eng::AudioSource>& source, const char* field) {
  if (eng::AudioSource* s = source.get()) s->play();
  else missing_.push_back(std::string(field) + " is not set");
  return *this;
}

// The controller is looked up at each call, not kept between steps. A missing controller and an
// empty FadeImage are noted separately.
CutSceneChain::Step& CutSceneChain::Step::fade(bool on) {
  const CrosshairReticle* controller = CrosshairReticle::Intance().get();
  if (controller == nullptr) missing_.push_back("CrosshairReticle.Intance is not there for the fade");
  else if (eng::SceneObject* f = controller->FadeImage.get()) f->set_active(on);
  else missing_.push_back("CrosshairReticle.Intance.FadeImage is not set");
  return *this;
}

CutSceneChain::Step& CutSceneChain::Step::drop_spot_off() {
  const CrosshairReticle* controller = CrosshairReticle::Intance().get();
  if (controller == nullptr) missing_.push_back("CrosshairReticle.Intance is not there for the chili spot");
  else if (eng::SceneObject* s = controller->prank_object("DropChiliTrigger").get()) s->set_active(false);
  else missing_.push_back("CrosshairReticle.Intance.DropChiliTrigger is not set");
  return *this;
}

// The position and yaw come from the calling step, replacing whatever the shot object had in the
// scene. Yaw turns about the y axis only: 90 gives the Euler angles {0, 90, 0}.
CutSceneChain::Step& CutSceneChain::Step::close_shot(const eng::Ref<eng::SceneObject>& shot, const char* field,
                                                     glm::vec3 position, float yaw) {
  eng::SceneObject* o = need(shot, field);
  if (o == nullptr) return *this;
  o->set_active(true);
  o->transform().set_position(position);
  o->transform().set_rotation(eng::Transform::quat_from_euler({0.0f, yaw, 0.0f}));
  return *this;
}

// With no level manager the step just notes it, and the level is not completed.
CutSceneChain::Step& CutSceneChain::Step::complete_level() {
  if (Level_Manager* manager = Level_Manager::instance().get()) manager->Complete();
  else missing_.push_back("Level_Manager.instance is not there to complete the level");
  return *this;
}

}  // namespace game
