// The engine core: lifecycle order, activation, delayed calls, routines, the missing-reference rule,
// destruction and program-wide state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/MissingReference.h"
#include "platform/core/Program.h"
#include "platform/core/Routine.h"
#include "platform/core/Table.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "support/TestWorld.h"

namespace {

// Checks the core by having test behaviours write their handlers, methods and routine steps into a
// list of strings, which is compared after scene activation, switching things on or off, and a
// known number of frames. The list lives in the current program's state, so each test's new
// program starts with an empty one. Tests clear it midway so that a comparison covers just the
// step in question. The program state and transform tests don't use the list and build their own
// worlds.
struct Trace {
  std::vector<std::string> calls;
  void add(const std::string& s) { calls.push_back(s); }
};
Trace& trace() { return eng::program().state<Trace>(); }

// Records every handler as "<object>:<handler>".
class Recorder : public eng::Behaviour {
 public:
  void on_create() override { rec("create"); }
  void on_enable() override { rec("enable"); }
  void on_start() override { rec("start"); }
  void on_update() override { rec("update"); }
  void on_disable() override { rec("disable"); }
  void on_destroy() override { rec("destroy"); }
  void Ping() { rec("Ping"); }
  void Pong() { rec("Pong"); }
  void Undescribed() { rec("Undescribed"); }

 private:
  void rec(const char* h) { trace().add(game_object().name() + ":" + h); }
};

// A behaviour with nothing per frame: must stay off the per-frame list.
class Quiet : public eng::Behaviour {};

// Both members stay empty here: the reference is never set and the table gets no entries, so using
// either is a missing reference. An "after" in the trace would mean the handler had carried on
// past it.
class Faulty : public eng::Behaviour {
 public:
  eng::Ref<eng::SceneObject> target;
  eng::Table<int> table;
  void on_update() override {
    trace().add("before");
    target->set_active(false);  // empty reference
    trace().add("after");
  }
  void Index() { trace().add(std::to_string(table[3])); }
};

// Its routines are coroutines: each co_await hands control back to the world, and the entry after
// it shows in which frame the routine was resumed.
class Waiter : public eng::Behaviour {
 public:
  eng::Ref<eng::SceneObject> missing;
  eng::Routine game_wait() {
    trace().add("begin");
    co_await eng::wait_seconds(1.0);
    trace().add("after 1 s");
    co_await eng::next_frame();
    trace().add("next frame");
  }
  eng::Routine real_wait() {
    co_await eng::wait_real_seconds(0.5);
    trace().add("after 0.5 real s");
  }
  // Waits one frame first, so the empty reference is met when the world resumes the routine, not
  // inside start_routine().
  eng::Routine broken() {
    co_await eng::next_frame();
    trace().add("broken resumes");
    missing->set_active(true);
    trace().add("never");
  }
  // Has no end of its own, so it ticks once a frame until the world stops it.
  eng::Routine forever() {
    for (;;) {
      trace().add("tick");
      co_await eng::next_frame();
    }
  }
};

// Undescribed is not given to Recorder's builder, so looking it up by member pointer finds
// nothing; the delayed-call test depends on that.
void register_test_types(eng::Registry& r) {
  r.add(eng::TypeBuilder<Recorder>("Recorder").method("Ping", &Recorder::Ping).method("Pong", &Recorder::Pong).build());
  r.add(eng::TypeBuilder<Quiet>("Quiet").build());
  r.add(eng::TypeBuilder<Faulty>("Faulty").field("target", &Faulty::target).method("Index", &Faulty::Index).build());
  r.add(eng::TypeBuilder<Waiter>("Waiter").build());
}

eng::ProgramOptions options() { return testing_support::test_options(".", {register_test_types}); }

constexpr double kStep = 1.0 / 60.0;

class Core : public ::testing::Test {
 protected:
  // Must stay the first member: the references and the scene id below are taken from it, and
  // members are initialised in declaration order.
  testing_support::TestWorld test_world_{options()};
  eng::Program& program_ = test_world_.program;
  eng::World& world = test_world_.world;
  eng::SceneId scene = test_world_.scene;

  eng::SceneObject& object(const std::string& name, eng::SceneObject* parent = nullptr, bool active = true) {
    eng::SceneObject& o = world.create_object(name, scene, parent);
    // The object has no behaviours yet, so setting its state here runs no handler.
    o.set_active(active);
    return o;
  }
  std::vector<std::string>& calls() { return trace().calls; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) program_.frame(kStep);
  }
};

TEST_F(Core, SceneActivationRunsCreateEnableInSceneOrderThenStarts) {
  eng::SceneObject& a = object("A");
  eng::SceneObject& b = object("B");
  eng::SceneObject& c = object("C", nullptr, false);
  world.add_component<Recorder>(a);
  world.add_component<Recorder>(b).set_enabled(false);
  world.add_component<Recorder>(c);
  world.activate_scene(scene);
  // B's object is active while its behaviour is disabled, so B gets create but neither enable nor
  // start. C's object is inactive and gets nothing, not even create.
  EXPECT_EQ(calls(), (std::vector<std::string>{"A:create", "A:enable", "B:create", "A:start"}));

  calls().clear();
  frames(1);
  // A's start already ran during the activation, so the first frame brings just its update.
  EXPECT_EQ(calls(), (std::vector<std::string>{"A:update"}));

  calls().clear();
  b.get_component<Recorder>()->set_enabled(true);  // enable now, start before its first update
  c.set_active(true);                              // create and enable now
  EXPECT_EQ(calls(), (std::vector<std::string>{"B:enable", "C:create", "C:enable"}));
  calls().clear();
  frames(1);
  // Both outstanding starts run before the frame's first update, even before A's; the updates then
  // keep scene order.
  EXPECT_EQ(calls(), (std::vector<std::string>{"B:start", "C:start", "A:update", "B:update", "C:update"}));
}

TEST_F(Core, DeactivatingAParentDisablesChildrenAndReactivatingEnablesWithoutSecondCreateOrStart) {
  eng::SceneObject& parent = object("P");
  eng::SceneObject& child = object("Kid", &parent);
  world.add_component<Recorder>(child);
  world.activate_scene(scene);
  frames(1);
  calls().clear();

  // Switching off the parent leaves the child's own flag set and changes only its state in the
  // hierarchy. That is why reactivating the parent brings the child back without touching it.
  parent.set_active(false);
  EXPECT_FALSE(child.active_in_hierarchy());
  EXPECT_TRUE(child.active_self());
  frames(1);  // no update while inactive
  parent.set_active(true);
  frames(1);
  // Two frames ran but there is one update, from the second; the first fell in the inactive
  // stretch.
  EXPECT_EQ(calls(), (std::vector<std::string>{"Kid:disable", "Kid:enable", "Kid:update"}));
}

TEST_F(Core, OnlyTypesWithPerFrameHandlersAreVisitedAndDisablingDuringAPassIsSafe) {
  eng::SceneObject& a = object("A");
  world.add_component<Quiet>(a);
  auto& r1 = world.add_component<Recorder>(a);
  auto& r2 = world.add_component<Recorder>(object("B"));
  world.activate_scene(scene);
  frames(1);
  calls().clear();
  // One recorder is switched off by itself, the other through its object. Both get disable at
  // once, and neither is updated in the two frames that follow.
  r1.set_enabled(false);
  r2.game_object().set_active(false);
  frames(2);
  EXPECT_EQ(calls(), (std::vector<std::string>{"A:disable", "B:disable"}));
}

TEST_F(Core, MissingReferenceAbandonsTheHandlerLogsOneLineAndTheFrameGoesOn) {
  world.add_component<Faulty>(object("Bad"));
  world.add_component<Recorder>(object("Good"));
  world.activate_scene(scene);
  calls().clear();
  frames(1);
  // "after" is missing because the empty target throws out of on_update(). Good's update shows
  // that the same frame went on to the next behaviour.
  EXPECT_EQ(calls(), (std::vector<std::string>{"before", "Good:update"}));
  const auto& log = program_.log();
  ASSERT_EQ(log.error_count(), 1u);
  const std::string& line = log.captured().back().text;
  // The single line has to be enough to find the fault, so it is checked for the quoted names, the
  // behaviour's type and the handler.
  EXPECT_NE(line.find("Missing reference"), std::string::npos) << line;
  EXPECT_NE(line.find("\"Test\""), std::string::npos) << line;
  EXPECT_NE(line.find("\"Bad\""), std::string::npos) << line;
  EXPECT_NE(line.find("Faulty"), std::string::npos) << line;
  EXPECT_NE(line.find("update"), std::string::npos) << line;
}

TEST_F(Core, TableIndexOutOfRangeIsAMissingReference) {
  auto& f = world.add_component<Faulty>(object("Bad"));
  world.activate_scene(scene);
  f.game_object().set_active(false);  // keep its per-frame handler quiet
  // guarded() turns the missing reference into a log line, as happens for a handler the engine
  // calls; called directly, Index() would throw into the test.
  world.guarded(f, "Index", [&] { f.Index(); });
  EXPECT_EQ(program_.log().count_containing("index 3 is outside a table of 0 entries"), 1u);
}

TEST_F(Core, DelayedCallsFireInDueOrderOnGameTimeAndStandStillAtTimeScaleZero) {
  auto& r = world.add_component<Recorder>(object("R"));
  world.activate_scene(scene);
  r.set_enabled(false);  // delayed calls survive disabling
  // Queued in reverse of their due order, so the result shows that due time decides and not the
  // order of the calls.
  r.invoke("Pong", 0.5f);
  r.invoke("Ping", 0.25f);
  calls().clear();
  frames(14);  // 0.233 s
  EXPECT_TRUE(calls().empty());
  frames(1);  // 0.25 s
  EXPECT_EQ(calls(), (std::vector<std::string>{"R:Ping"}));
  world.time().scale = 0.0f;
  // 60 frames are a full second of real time, well past the 0.25 s that Pong still has to wait, so
  // only a clock that stands still keeps it back.
  frames(60);
  EXPECT_EQ(calls().size(), 1u);
  world.time().scale = 1.0f;
  // With the 15 frames before the pause this makes 30 at scale 1, which is the 0.5 s Pong was
  // given.
  frames(15);
  EXPECT_EQ(calls(), (std::vector<std::string>{"R:Ping", "R:Pong"}));
}

TEST_F(Core, DelayedCallsAreDroppedWithTheirBehaviourAndUnknownNamesAreReported) {
  auto& r = world.add_component<Recorder>(object("R"));
  world.activate_scene(scene);
  r.invoke("Ping", 0.1f);
  r.invoke("NoSuchMethod", 0.1f);
  EXPECT_EQ(program_.log().count_containing("unknown method \"NoSuchMethod\""), 1u);
  // An unknown name is reported at the invoke() itself and never queued, so only Ping is pending.
  EXPECT_EQ(world.pending_call_count(), 1u);
  world.destroy(r.game_object());
  calls().clear();
  frames(30);
  // Ping is due after 0.1 s, about six frames, but the object goes at the end of the first and
  // takes the call with it. That first frame still updates it.
  EXPECT_EQ(calls(), (std::vector<std::string>{"R:update", "R:disable", "R:destroy"}));  // no Ping
}

TEST_F(Core, DelayedCallsByMemberPointerReachTheDescribedMethodAndItsName) {
  auto& r = world.add_component<Recorder>(object("R"));
  world.activate_scene(scene);
  r.invoke(&Recorder::Pong, 0.2f);
  r.invoke(&Recorder::Ping, 0.1f);
  EXPECT_TRUE(r.is_invoking("Pong")) << "the call is kept under the method's described name";
  // The pointer is matched against the methods described for the type. Without a match the call is
  // logged and dropped, so the pending count stays at two.
  r.invoke(&Recorder::Undescribed, 0.1f);
  EXPECT_EQ(program_.log().count_containing("Delayed call on behaviour Recorder of object \"R\": the method is not among"), 1u);
  EXPECT_EQ(world.pending_call_count(), 2u);
  ASSERT_NE(r.described_method(&Recorder::Ping), nullptr);
  EXPECT_EQ(r.described_method(&Recorder::Ping)->name, "Ping");
  EXPECT_EQ(r.described_method(&Recorder::Undescribed), nullptr);
  calls().clear();
  // 15 frames are 0.25 s, enough for both calls. The recorder is still enabled, so its updates are
  // mixed in and have to be removed before comparing.
  frames(15);
  std::erase(calls(), "R:update");
  EXPECT_EQ(calls(), (std::vector<std::string>{"R:Ping", "R:Pong"}));
}

TEST_F(Core, RoutinesRunAtOnceWaitOnGameOrRealTimeAndAtLeastOneFrame) {
  auto& w = world.add_component<Waiter>(object("W"));
  world.activate_scene(scene);
  w.start_routine(w.game_wait());
  w.start_routine(w.real_wait());
  // start_routine() runs the body up to its first wait before it returns. real_wait() writes
  // nothing before its wait, so "begin" stands alone.
  EXPECT_EQ(calls(), (std::vector<std::string>{"begin"}));
  world.time().scale = 0.0f;
  frames(30);  // 0.5 s real: the real-time wait ends, the game-time one stands still
  EXPECT_EQ(calls(), (std::vector<std::string>{"begin", "after 0.5 real s"}));
  world.time().scale = 1.0f;
  // 59 frames are 0.983 s and the sixtieth completes the second; the 30 frames at scale 0 added
  // nothing to this wait.
  frames(59);
  EXPECT_EQ(calls().size(), 2u);
  frames(1);
  EXPECT_EQ(calls().back(), "after 1 s");
  frames(1);
  EXPECT_EQ(calls().back(), "next frame");
  // Routines that have run to their end are no longer counted.
  EXPECT_EQ(world.routine_count(), 0u);
}

TEST_F(Core, RoutinesStopWhenTheirObjectGoesInactiveNotWhenTheBehaviourIsDisabled) {
  auto& w = world.add_component<Waiter>(object("W"));
  world.activate_scene(scene);
  w.start_routine(w.forever());
  w.set_enabled(false);
  frames(2);
  EXPECT_EQ(calls().size(), 3u);  // the first tick at start, then one a frame
  // Disabling the behaviour left the routine ticking; switching off its object ends it for good.
  w.game_object().set_active(false);
  frames(3);
  EXPECT_EQ(calls().size(), 3u);
  EXPECT_EQ(world.routine_count(), 0u);
}

TEST_F(Core, AMissingReferenceInsideARoutineEndsOnlyThatRoutine) {
  auto& w = world.add_component<Waiter>(object("W"));
  world.activate_scene(scene);
  w.start_routine(w.broken());
  w.start_routine(w.forever());
  frames(2);
  EXPECT_EQ(program_.log().count_containing("handler routine"), 1u);
  EXPECT_EQ(std::count(calls().begin(), calls().end(), "never"), 0);
  // One tick at the start and one in each of the two frames: the failing routine beside it costs
  // this one no turn.
  EXPECT_EQ(std::count(calls().begin(), calls().end(), "tick"), 3);
  EXPECT_EQ(world.routine_count(), 1u);
}

TEST_F(Core, DestroyHappensAtTheEndOfTheFrameAndRefsSeeItGone) {
  eng::SceneObject& parent = object("P");
  eng::SceneObject& kid = object("Kid", &parent);
  auto& r = world.add_component<Recorder>(kid);
  world.activate_scene(scene);
  // The references point at the parent and at a behaviour on its child, so the test also shows
  // that destroying a parent takes its children and their behaviours along.
  eng::Ref<eng::SceneObject> ref_parent(parent);
  eng::Ref<Recorder> ref_behaviour(r);
  world.destroy(parent);
  EXPECT_TRUE(ref_parent.alive());  // still there until the frame ends
  frames(1);
  EXPECT_FALSE(ref_parent.alive());
  EXPECT_FALSE(ref_behaviour.alive());
  // A reference to something destroyed is still set but no longer alive, so is_set() does not tell
  // whether it can be used. Going through it throws instead of reaching the dead object.
  EXPECT_TRUE(ref_behaviour.is_set());
  EXPECT_THROW((void)ref_behaviour->enabled(), eng::MissingReference);
  EXPECT_EQ(world.find_path("P"), nullptr);
}

TEST_F(Core, FindWithTagReturnsTheFirstActiveObjectInCreationOrder) {
  eng::SceneObject& a = object("A");
  eng::SceneObject& b = object("B");
  eng::SceneObject& c = object("C");
  b.set_tag("Player");
  c.set_tag("Player");
  a.set_tag("Player");  // retagged later, still first by creation
  world.activate_scene(scene);
  EXPECT_EQ(world.find_with_tag("Player"), &a);
  a.set_active(false);
  EXPECT_EQ(world.find_with_tag("Player"), &b);
  EXPECT_EQ(world.find_with_tag("player"), nullptr);  // tags are case-sensitive
  // Inactive objects are left out here too: three carry the tag, but A is off, which leaves two.
  EXPECT_EQ(world.find_all_with_tag("Player").size(), 2u);
}

TEST_F(Core, SceneSwitchKeepsKeepAliveObjectsAndDestroysTheRest) {
  eng::SceneObject& keep = object("Keep");
  world.add_component<Recorder>(keep);
  world.add_component<Recorder>(object("Gone"));
  world.activate_scene(scene);
  world.keep_alive(keep);
  // The next scene is filled while the old one is still active; the switch itself happens in
  // activate_scene().
  const eng::SceneId next = world.begin_scene("Next", 1, "next.json");
  world.create_object("Fresh", next);
  calls().clear();
  world.activate_scene(next);
  // The old scene's objects are destroyed inside activate_scene(), without waiting for a frame to
  // end. Keep has a Recorder as well, so its absence here shows that it was neither disabled nor
  // enabled again.
  EXPECT_EQ(calls(), (std::vector<std::string>{"Gone:disable", "Gone:destroy"}));
  EXPECT_NE(world.find_path("Keep"), nullptr);
  EXPECT_NE(world.find_path("Fresh"), nullptr);
  EXPECT_EQ(world.active_scene()->name, "Next");
}

TEST(ProgramState, EveryProgramStartsFresh) {
  struct Statics {
    int value = 7;
  };
  {
    // The inner scope ends the first program before the second is made. If state outlived its
    // program, the last check would read 42 instead of the initial 7.
    testing_support::TestWorld p_world(options(), testing_support::TestWorld::Start::None);
    eng::Program& p = p_world.program;
    EXPECT_EQ(p.state<Statics>().value, 7);
    p.state<Statics>().value = 42;
  }
  testing_support::TestWorld q_world(options(), testing_support::TestWorld::Start::None);
  eng::Program& q = q_world.program;
  EXPECT_EQ(q.state<Statics>().value, 7);
}

TEST(Transforms, WorldPoseFollowsParentAndYawTurnsRight) {
  testing_support::TestWorld p_world(options(), testing_support::TestWorld::Start::None);
  eng::Program& p = p_world.program;
  eng::World& w = p.world();
  eng::SceneObject& parent = w.create_object("P");
  eng::SceneObject& kid = w.create_object("K", &parent);
  parent.transform().set_local_position({1, 0, 0});
  parent.transform().set_euler_angles({0, 90, 0});
  kid.transform().set_local_position({0, 0, 1});
  // A yaw of 90 degrees turns the parent's +Z towards world +X, so the child's local (0, 0, 1)
  // becomes (1, 0, 0); added to the parent's position that gives (2, 0, 0).
  const glm::vec3 pos = kid.transform().position();
  EXPECT_NEAR(pos.x, 2.0f, 1e-5f);
  EXPECT_NEAR(pos.z, 0.0f, 1e-5f);
  EXPECT_NEAR(parent.transform().forward().x, 1.0f, 1e-5f);
  // A world position has to be converted back through the parent's pose: here the local position
  // becomes (-5, 5, 4), which the yaw turns to (4, 5, 5) and the parent's offset moves to (5, 5,
  // 5).
  kid.transform().set_position({5, 5, 5});
  EXPECT_NEAR(glm::length(kid.transform().position() - glm::vec3(5, 5, 5)), 0.0f, 1e-4f);
  // Angles read back wrapped by a full turn: -224.876 + 360 = 135.124.
  parent.transform().set_euler_angles({0, -224.876f, 0});
  EXPECT_NEAR(parent.transform().euler_angles().y, 135.124f, 1e-3f);
}

TEST(Transforms, ChangesAreCountedAndActiveMovedObjectsListedOnce) {
  testing_support::TestWorld p_world(options(), testing_support::TestWorld::Start::None);
  eng::Program& p = p_world.program;
  eng::World& w = p.world();
  eng::SceneObject& a = w.create_object("A");
  eng::SceneObject& b = w.create_object("B");
  eng::SceneObject& off = w.create_object("Off");
  off.set_active(false);
  a.transform().set_local_position({1, 0, 0});
  EXPECT_TRUE(w.moved_objects().empty()) << "nothing is listed until a system follows transforms";

  w.follow_transforms();
  const std::uint32_t before = a.transform().changes();
  a.transform().set_local_position({1, 0, 0});  // the same value is no change
  EXPECT_EQ(a.transform().changes(), before);
  a.transform().set_local_position({2, 0, 0});
  a.transform().set_euler_angles({0, 30, 0});
  a.transform().set_local_scale(glm::vec3(2.0f));
  // Position, rotation and scale each count once, on top of the repeated value that did not count.
  EXPECT_EQ(a.transform().changes(), before + 3);
  // An inactive object can be moved, but it is not put on the list.
  off.transform().set_local_position({3, 0, 0});
  b.set_parent(&a);  // reparenting moves it in the world, its local pose aside
  std::vector<eng::SceneObject*> listed(w.moved_objects().begin(), w.moved_objects().end());
  // A changed three times yet appears once, at the place of its first change.
  EXPECT_EQ(listed, (std::vector<eng::SceneObject*>{&a, &b}));
  EXPECT_TRUE(b.transform().listed_as_moved());
  EXPECT_FALSE(off.transform().listed_as_moved());

  w.destroy(b);
  // The destruction takes effect as this frame ends. B's slot is set to null rather than removed,
  // so code that walks the list must skip nulls. The frame does not empty the list; that takes
  // clear_moved_objects().
  p.frame(1.0 / 60);
  listed.assign(w.moved_objects().begin(), w.moved_objects().end());
  EXPECT_EQ(listed, (std::vector<eng::SceneObject*>{&a, nullptr})) << "a destroyed object leaves a hole";
  // Clearing also resets the flag that keeps an object from being listed twice; if it stayed set,
  // A's next move would go unlisted.
  w.clear_moved_objects();
  EXPECT_FALSE(a.transform().listed_as_moved());
  a.transform().set_local_position({4, 0, 0});
  EXPECT_EQ(w.moved_objects().size(), 1u);
}

}  // namespace
