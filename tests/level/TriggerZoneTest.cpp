// The caught sequence, the gate and the vehicle finish zone.
#include <string>

#include "cutscenes/CutSceneTestSupport.h"
#include "level/CrosshairReticle.h"
#include "level/Gate.h"
#include "level/Level_Manager.h"
#include "level/LevelFailCaught.h"
#include "level/Level_CompleteStunt.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/DataReport.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/store/Store.h"
#include "support/TestWorld.h"

namespace cutscene_test {
namespace {

using TriggerZones = CodeSceneFixture;

// Each call makes a new object, so two colliders with the same tag are still distinct. The cast to
// a reference throws std::bad_cast if "SphereShape" is not registered as a collider type. Tests
// hand the result straight to a zone's trigger methods, so no bodies have to overlap.
eng::Collider& collider(eng::World& w, eng::SceneId s, eng::Registry const& r, const char* tag) {
  eng::SceneObject& o = w.create_object(std::string("Other-") + tag, s);
  o.set_tag(tag);
  return dynamic_cast<eng::Collider&>(w.add_component(o, *r.find("SphereShape")));
}

// A level manager that can fail the level: its fail panel and the controller it switches off.
struct FailFixture {
  eng::SceneObject* panel;
  // The controller goes on the player object the test passes in, while the panel and manager get
  // objects of their own. The panel starts inactive, so finding it active later means that the
  // level was failed.
  FailFixture(eng::World& w, eng::SceneId s, eng::Registry const& r, eng::SceneObject& player) {
    auto& controller = dynamic_cast<game::CrosshairReticle&>(w.add_component(player, *r.find("CrosshairReticle")));
    controller.set_enabled(false);
    panel = &w.create_object("FailPanel", s);
    panel->set_active(false);
    auto& manager = dynamic_cast<game::Level_Manager&>(w.add_component(w.create_object("Manager", s), *r.find("Level_Manager")));
    manager.set_enabled(false);
    manager.FPSPlayer = eng::Ref<eng::SceneObject>(player);
    manager.FailPenal = eng::Ref<eng::SceneObject>(*panel);
    // instance() returns a reference that can be assigned to. Filling it here lets code that looks
    // the manager up through it reach this one, so the fixture must exist before the sequence
    // runs.
    game::Level_Manager::instance() = eng::Ref<game::Level_Manager>(&manager);
  }
};

// The player stands away from the origin and is turned 40 degrees, so a sequence left at its
// default pose would fail the position and angle checks.
TEST_F(TriggerZones, CaughtSequenceStandsAtThePlayerAndFailsSixSecondsLaterOnGameTime) {
  eng::SceneObject& player = object("Player");
  player.set_tag("Player");
  player.transform().set_position({3, 0.5f, -2});
  player.transform().set_euler_angles({0, 40, 0});
  FailFixture level(world, scene, program_.registry(), player);
  eng::SceneObject& caught = object("TeacherFail");
  // Inactive through start(), so the sequence begins when the object is activated below and the
  // six seconds count from there.
  caught.set_active(false);
  add<game::LevelFailCaught>(caught, "LevelFailCaught");
  start();
  caught.set_active(true);
  frames(1);
  EXPECT_NEAR(glm::distance(caught.transform().position(), glm::vec3(3, 0.5f, -2)), 0.0f, 1e-5f);
  EXPECT_NEAR(caught.transform().euler_angles().y, 40.0f, 1e-3f);
  seconds(3);
  // Ten seconds pass at scale zero and must not count. Game time is then 3 + 0 + 2.9 = 5.9 s plus
  // one frame, still short of six, whereas a real-time delay would have ended long before. The
  // last 0.2 s carries it past six.
  world.time().scale = 0.0f;
  seconds(10);
  world.time().scale = 1.0f;
  seconds(2.9);
  EXPECT_FALSE(level.panel->active_self());
  seconds(0.2);
  EXPECT_TRUE(level.panel->active_self());
  EXPECT_EQ(program_.log().count_containing("LevelFailCaught"), 0u);
}

TEST_F(TriggerZones, CaughtWithoutAPlayerStillFailsAndSaysWhy) {
  eng::SceneObject& player = object("Boy");  // not tagged "Player"
  FailFixture level(world, scene, program_.registry(), player);
  add<game::LevelFailCaught>(object("TeacherFail"), "LevelFailCaught");
  start();
  seconds(6.1);
  EXPECT_TRUE(level.panel->active_self());
  // Exactly one line is expected over the whole run, so a warning repeated every frame would fail
  // here.
  EXPECT_EQ(program_.log().count_containing("no active object tagged \"Player\""), 1u);
}

TEST_F(TriggerZones, GateOpensWhileTheTeacherPassesAndIgnoresThePlayer) {
  eng::SceneObject& g = object("Gate");
  auto& anim = add<eng::Animator>(g, "Animator");
  // The parameter is put in by hand, so the gate has a bool to switch without an animation file
  // being loaded.
  anim.parameters.values = {{"IsOpen", false}};
  auto& gate = add<game::Gate>(g, "Gate");
  gate.anm = eng::Ref<eng::Animator>(&anim);
  start();
  eng::Collider& player = collider(world, scene, program_.registry(), "Player");
  eng::Collider& teacher = collider(world, scene, program_.registry(), "AI");
  gate.on_trigger_enter(player);
  EXPECT_FALSE(anim.get_bool("IsOpen"));
  gate.on_trigger_enter(teacher);
  EXPECT_TRUE(anim.get_bool("IsOpen"));
  // The player leaves while the teacher is still inside. An exit handler that skipped the tag
  // check would shut the gate here.
  gate.on_trigger_exit(player);
  EXPECT_TRUE(anim.get_bool("IsOpen"));
  gate.on_trigger_exit(teacher);
  EXPECT_FALSE(anim.get_bool("IsOpen"));
}

// The gate is checked in three states: no animator, an animator lacking the parameter, and a
// complete one. Each check gets a fresh report, so its line count belongs to that state alone.
TEST_F(TriggerZones, LoadCheckWantsAGateMachineWithIsOpenAndAFinishWithItsVehicles) {
  eng::SceneObject& g = object("Gate");
  auto& anim = add<eng::Animator>(g, "Animator");
  auto& gate = add<game::Gate>(g, "Gate");
  auto& finish = add<game::Level_CompleteStunt>(object("Finish"), "Level_CompleteStunt");
  eng::DataReport unset("T", "Gate", "Gate");
  gate.on_check(unset);
  EXPECT_EQ(unset.lines().size(), 1u);
  gate.anm = eng::Ref<eng::Animator>(&anim);
  eng::DataReport no_param("T", "Gate", "Gate");
  gate.on_check(no_param);
  ASSERT_EQ(no_param.lines().size(), 1u);
  EXPECT_NE(no_param.lines()[0].find("IsOpen"), std::string::npos);
  anim.parameters.values = {{"IsOpen", false}};
  eng::DataReport fine("T", "Gate", "Gate");
  gate.on_check(fine);
  EXPECT_TRUE(fine.empty());
  eng::DataReport bare("T", "Finish", "Level_CompleteStunt");
  finish.on_check(bare);
  EXPECT_EQ(bare.lines().size(), 4u) << "complete, particals, completesound, no vehicles";
}

// make() has to run before reach(), because the pointers are null until then. They don't own what
// they point at: the objects and components are created through the world.
class FinishZone : public CodeSceneFixture {
 protected:
  game::Level_CompleteStunt* zone = nullptr;
  eng::PhysicsBody* car = nullptr;
  eng::SceneObject* panel = nullptr;
  eng::SceneObject* sparks = nullptr;
  void make() {
    eng::SceneObject& z = object("Finish");
    zone = &add<game::Level_CompleteStunt>(z, "Level_CompleteStunt");
    eng::SceneObject& c = object("Car");
    car = &add<eng::PhysicsBody>(c, "PhysicsBody");
    car->gravityOn = false;
    // The list holds one car, at index 0. The tests that leave "SelectedCar" unset get this one,
    // and an index of 3 falls outside the list.
    zone->Vichale.emplace_back(c);
    panel = &object("Complete");
    panel->set_active(false);
    sparks = &object("Sparks");
    sparks->set_active(false);
    zone->complete = eng::Ref<eng::SceneObject>(*panel);
    zone->particals = eng::Ref<eng::SceneObject>(*sparks);
    auto& src = add<eng::AudioSource>(z, "AudioSource");
    std::string why;
    src.clip = eng::AudioClipLibrary::find(program_, "blip", why);
    zone->completesound = eng::Ref<eng::AudioSource>(&src);
    // Starting comes after the references are filled in, so the zone's start-up finds them set.
    start();
    frames(1);
  }
  void reach() { zone->on_trigger_enter(collider(world, scene, program_.registry(), "Player")); }
  eng::Store& store() { return program_.store(); }
};

// Levels fall into bands of ten, each with its own key, and the value is the place within the
// band: 12 gives "Unlock1" = 12 - 10 = 2. The cases take both ends of each band, plus 0 and 31
// just outside, where no key is written.
TEST_F(FinishZone, UnlockKeyByTheSavedLevel) {
  struct Case {
    int levels;
    const char* key;  // null: none written
    int value;
  };
  for (const Case& c : {Case{1, "Unlock", 1}, Case{10, "Unlock", 10}, Case{11, "Unlock1", 1}, Case{12, "Unlock1", 2},
                        Case{20, "Unlock1", 10}, Case{21, "Unlock2", 1}, Case{30, "Unlock2", 10}, Case{0, nullptr, 0},
                        Case{31, nullptr, 0}}) {
    SCOPED_TRACE(c.levels);
    // A separate program per case keeps keys and log lines from one level out of the next level's
    // checks.
    testing_support::TestWorld t(options());
    eng::Program& p = t.program;
    p.store().set_int("Levels", c.levels);
    eng::World& w = t.world;
    const eng::SceneId s = t.scene;
    auto& z = t.add<game::Level_CompleteStunt>(w.create_object("Z", s));
    eng::SceneObject& carObj = w.create_object("Car", s);
    w.add_component(carObj, *p.registry().find("PhysicsBody"));
    z.Vichale.emplace_back(carObj);
    p.store().set_int("chk", 1);  // no effect or panel needed here
    w.activate_scene(s);
    z.on_trigger_enter(collider(w, s, p.registry(), "Player"));
    EXPECT_EQ(z.a, c.levels);
    EXPECT_EQ(p.log().count_containing("a = " + std::to_string(c.levels)), 1u);
    for (const char* k : {"Unlock", "Unlock1", "Unlock2"}) {
      // The std::string makes this compare text, since two const char* would compare addresses.
      // The other keys are tested with has_key, which tells an unwritten key from a stored zero.
      if (c.key != nullptr && std::string(k) == c.key) EXPECT_EQ(p.store().get_int(k), c.value) << k;
      else EXPECT_FALSE(p.store().has_key(k)) << k;
    }
  }
}

TEST_F(FinishZone, ParksTheCarCelebratesThenPausesSilentlyWithThePanel) {
  make();
  store().set_int("Secore", 50);
  reach();
  EXPECT_TRUE(car->kinematicBody);
  EXPECT_TRUE(sparks->active_self());
  EXPECT_EQ(eng::AudioSystem::of(program_).recording().count("blip"), 1u);
  // The two waits bracket the panel's delay: hidden at 3.9 s, shown by 4.1 s.
  seconds(3.9);
  EXPECT_FALSE(panel->active_self());
  seconds(0.2);
  EXPECT_TRUE(panel->active_self());
  EXPECT_FLOAT_EQ(world.time().scale, 0.0f);
  EXPECT_FLOAT_EQ(eng::AudioSystem::of(program_).listener_volume(), 0.0f);
  // The 50 saved beforehand shows that the reward of 200 is added to the old score and doesn't
  // replace it.
  EXPECT_EQ(store().get_int("Secore"), 250);
}

TEST_F(FinishZone, ChkSetStillParksAndUnlocksButShowsNothing) {
  make();
  store().set_int("chk", 1);
  store().set_int("Levels", 4);
  reach();
  // Five seconds is past the four-second delay of the panel, so a panel still hidden was not
  // merely late.
  seconds(5);
  EXPECT_TRUE(car->kinematicBody);
  EXPECT_EQ(store().get_int("Unlock"), 4);
  EXPECT_FALSE(sparks->active_self());
  EXPECT_FALSE(panel->active_self());
  EXPECT_FLOAT_EQ(world.time().scale, 1.0f);
  EXPECT_FALSE(store().has_key("Secore"));
}

TEST_F(FinishZone, SelectedCarOutsideTheListDoesNothingButSaySo) {
  make();
  // make() has already started the zone, so this choice is picked up by the explicit start()
  // below.
  store().set_int("SelectedCar", 3);
  store().set_int("Levels", 4);
  world.time().scale = 0.5f;
  zone->start();  // what a binding would call: reads the car, restores the time scale
  EXPECT_EQ(zone->SlectedCarIndex, 3);
  EXPECT_FLOAT_EQ(world.time().scale, 1.0f);
  reach();
  EXPECT_FALSE(car->kinematicBody);
  EXPECT_FALSE(store().has_key("Unlock"));
  EXPECT_EQ(errors(), 1u);
  // With no routine left running, no delayed panel or pause can follow the refused arrival.
  EXPECT_EQ(world.routine_count(), 0u);
}

TEST_F(FinishZone, OtherTagsDoNothing) {
  make();
  zone->on_trigger_enter(collider(world, scene, program_.registry(), "AI"));
  EXPECT_FALSE(car->kinematicBody);
  // A player's arrival logs this line, so its absence shows that the tag was turned away before
  // the level was reported.
  EXPECT_EQ(program_.log().count_containing("a = "), 0u);
}

}  // namespace
}  // namespace cutscene_test
