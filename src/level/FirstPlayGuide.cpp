/*
 * Runs the prompts as a small state machine: on_start begins it or skips it from the saved
 * progress, and on_update works on one step per frame. A step takes its starting pose on its first
 * running frame, measures the player against that pose and then calls next(), which hides the
 * prompt, starts the gap and saves completion after the last step. ButtonUsed only sets a flag,
 * which waits until the use step reads it.
 */
#include "level/FirstPlayGuide.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cutscenes/CutSceneHandler.h"
#include "flow/SavedKeys.h"
#include "level/Level_Manager.h"
#include "platform/core/DataReport.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/store/Store.h"

namespace game {

namespace {
const char* step_name(FirstPlayGuide::Step s) {
  switch (s) {
    case FirstPlayGuide::Step::Move: return "move";
    case FirstPlayGuide::Step::Look: return "look";
    case FirstPlayGuide::Step::Use: return "use";
    case FirstPlayGuide::Step::Done: return "done";
  }
  // Reached only by a value outside the enum, since each named step returns inside the switch.
  return "done";
}
}  // namespace

eng::TypeInfo FirstPlayGuide::describe() {
  return eng::TypeBuilder<FirstPlayGuide>("FirstPlayGuide")
      .field("Prompts", &FirstPlayGuide::Prompts)
      .field("Player", &FirstPlayGuide::Player)
      .field("PickupButton", &FirstPlayGuide::PickupButton)
      .field("ActionButton", &FirstPlayGuide::ActionButton)
      .field("MoveMetres", &FirstPlayGuide::MoveMetres)
      .field("LookDegrees", &FirstPlayGuide::LookDegrees)
      .field("Gap", &FirstPlayGuide::Gap)
      .property("step", [](const FirstPlayGuide& g) { return std::string(step_name(g.step())); })
      .method("ButtonUsed", &FirstPlayGuide::ButtonUsed)
      .build();
}

void FirstPlayGuide::on_check(eng::DataReport& report) const {
  report.entries("Prompts", Prompts.size(), 3, "move, look, use");
  report.all_set("Prompts", Prompts);
  report.set("Player", Player.get() != nullptr, "the move prompt would never leave");
  report.set("PickupButton", PickupButton.get() != nullptr, "the use prompt would not know when to come");
  report.set("ActionButton", ActionButton.get() != nullptr, "the use prompt would not know when to come");
}

void FirstPlayGuide::on_start() {
  const eng::Store& store = program().store();
  const bool wanted = store.get_int(keys::kLevels) == 0 && store.get_int(keys::kFirstPlayGuideDone) != 1;
  step_ = wanted ? Step::Move : Step::Done;
  show(-1);
  if (!wanted) game_object().set_active(false);
}

// The flag is not cleared again, so a press during the move or look step ends the use step on its
// first frame, before its prompt is shown.
void FirstPlayGuide::ButtonUsed() { used_ = true; }

// Turns on the prompt at this index and turns off the others; -1 matches no index and so hides
// them all. Unset entries are skipped.
void FirstPlayGuide::show(int prompt) {
  for (int i = 0; i < Prompts.count(); ++i)
    if (eng::SceneObject* p = Prompts[i].get()) p->set_active(i == prompt);
}

// Without a main camera the direction is constant, so the look step measures no turn.
glm::vec3 FirstPlayGuide::view_forward() const {
  const eng::Camera* camera = eng::Camera::main(program());
  return camera != nullptr ? camera->transform().forward() : glm::vec3(0.0f, 0.0f, 1.0f);
}

void FirstPlayGuide::next() {
  show(-1);
  // Relies on the steps being numbered consecutively with Done last: Use is 2, so the step after
  // it is 3, Done.
  step_ = static_cast<Step>(static_cast<int>(step_) + 1);
  begun_ = false;
  gap_left_ = Gap;
  if (step_ == Step::Done) {
    program().store().set_int(keys::kFirstPlayGuideDone, 1);
    program().log().info("FirstPlayGuide: done");
    game_object().set_active(false);
  }
}

void FirstPlayGuide::on_update() {
  if (step_ == Step::Done || !CutSceneHandler::CheckCutScene() || Level_Manager::current_level_over()) return;
  // Counts down only while play is running, because the guard above returns first. The frame that
  // uses up the gap also returns, so the step begins on the following one.
  if (gap_left_ > 0.0f) {
    gap_left_ -= world().time().delta;
    return;
  }
  const eng::SceneObject* player = Player.get();
  // The pose is taken after the gap, so walking or turning between two prompts does not count
  // towards the next step.
  if (!begun_) {
    begun_ = true;
    if (player != nullptr) from_ = player->transform().position();
    last_forward_ = view_forward();
    turned_ = 0.0f;
  }
  switch (step_) {
    case Step::Move: {
      show(0);
      if (player == nullptr) return;
      glm::vec3 d = player->transform().position() - from_;
      // Height is dropped so that only ground distance counts: 1.2 metres along x and 0.9 along z
      // make 1.5, the default distance.
      d.y = 0.0f;
      if (glm::length(d) >= MoveMetres) next();
      return;
    }
    case Step::Look: {
      show(1);
      const glm::vec3 f = view_forward();
      // Adds up the angle between successive frames, so turning back counts too: 25 degrees right
      // and 20 back left make 45. The clamp is needed because rounding can push the dot product
      // just past 1, where acos gives NaN and the total would never reach its goal.
      turned_ += glm::degrees(std::acos(std::clamp(glm::dot(f, last_forward_), -1.0f, 1.0f)));
      last_forward_ = f;
      if (turned_ >= LookDegrees) next();
      return;
    }
    case Step::Use: {
      if (used_) {
        next();
        return;
      }
      const bool button_up = (PickupButton.get() != nullptr && PickupButton->active_in_hierarchy()) ||
                             (ActionButton.get() != nullptr && ActionButton->active_in_hierarchy());
      show(button_up ? 2 : -1);
      return;
    }
    case Step::Done: return;
  }
}

}  // namespace game
