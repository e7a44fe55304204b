/*
 * Handles the finish of a vehicle run in two parts. The trigger handler checks the selected
 * vehicle, freezes it, starts the routine and writes the unlock from the saved level number. The
 * routine plays the effects, waits, then stops the game and pays the reward. Both parts work on
 * the program's store, but the "chk" value holds back only the routine, so the unlock is written
 * either way. `SlectedCarIndex` links start(), which loads it, with the trigger handler, which
 * uses it.
 */
#include "level/Level_CompleteStunt.h"

#include <string>

#include "flow/SavedKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/DataReport.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/store/Store.h"

namespace game {

void Level_CompleteStunt::start() {
  SlectedCarIndex = program().store().get_int(keys::kSelectedCar);
  // Time scale belongs to the world, and wait_routine() leaves it at 0 after a finish; this sets
  // the game running again.
  world().time().scale = 1.0f;
}

void Level_CompleteStunt::on_trigger_enter(eng::Collider& other) {
  if (!other.game_object().compare_tag("Player")) return;
  // The negative test has to come first: cast to an unsigned type, -1 would turn into a huge
  // number. With three vehicles, 0 to 2 pass and 3 is refused.
  if (SlectedCarIndex < 0 || static_cast<std::size_t>(SlectedCarIndex) >= Vichale.size()) {
    world().log().error("Level_CompleteStunt on \"" + game_object().path() + "\": SlectedCarIndex " +
                        std::to_string(SlectedCarIndex) + " is outside Vichale (" + std::to_string(Vichale.size()) +
                        " entries); the finish does nothing");
    return;
  }
  eng::SceneObject& car = *Vichale[static_cast<std::size_t>(SlectedCarIndex)];
  eng::PhysicsBody* body = car.get_component<eng::PhysicsBody>();
  if (body == nullptr) {
    world().log().error("Level_CompleteStunt on \"" + game_object().path() + "\": vehicle \"" + car.path() +
                        "\" has no PhysicsBody; the finish does nothing");
    return;
  }
  // A kinematic body no longer answers to forces or collisions, so the vehicle stops being driven
  // by the physics step.
  body->kinematicBody = true;
  start_routine(wait_routine());

  eng::Store& store = program().store();
  a = store.get_int(keys::kLevels);
  world().log().info("a = " + std::to_string(store.get_int(keys::kLevels)));
  // Each block of ten levels has its own key and counts from 1 within it: 7 stores 7 in the first,
  // 15 stores 5 in the second and 30 stores 10 in the third. Values outside 1 to 30, such as 0,
  // store nothing.
  if (a >= 1 && a <= 10) store.set_int(keys::kUnlock, a);
  else if (a >= 11 && a <= 20) store.set_int(keys::kUnlock1, a - 10);
  else if (a >= 21 && a <= 30) store.set_int(keys::kUnlock2, a - 20);
}

eng::Routine Level_CompleteStunt::wait_routine() {
  eng::Store& store = program().store();
  if (store.get_int(keys::kChk) != 0) co_return;
  particals->set_active(true);
  completesound->play();
  // The wait runs on game time, so the time scale may drop to 0 only after it; stopping the clock
  // earlier would keep the routine from ever resuming.
  co_await eng::wait_seconds(kWaitSeconds);
  world().time().scale = 0.0f;
  store.set_int(keys::kSecore, store.get_int(keys::kSecore) + kScoreReward);
  eng::AudioSystem::of(program()).set_listener_volume(0.0f);
  complete->set_active(true);
}

void Level_CompleteStunt::on_check(eng::DataReport& report) const {
  report.set("complete", complete.get() != nullptr, "the panel shown at the finish");
  report.set("particals", particals.get() != nullptr);
  report.set("completesound", completesound.get() != nullptr);
  if (Vichale.empty()) report.problem("Vichale", "no vehicles; the finish zone does nothing");
  report.all_set("Vichale", Vichale);
}

eng::TypeInfo Level_CompleteStunt::describe() {
  return eng::TypeBuilder<Level_CompleteStunt>("Level_CompleteStunt")
      .field("complete", &Level_CompleteStunt::complete)
      .field("particals", &Level_CompleteStunt::particals)
      .field("completesound", &Level_CompleteStunt::completesound)
      .field("Vichale", &Level_CompleteStunt::Vichale)
      .field("SlectedCarIndex", &Level_CompleteStunt::SlectedCarIndex)
      .field("a", &Level_CompleteStunt::a)
      .method("start", &Level_CompleteStunt::start)
      .build();
}

}  // namespace game
