// The animator: transitions on bools, play by name, the enable switch, game time, keyframes, events.
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/anim/AnimTestSupport.h"
#include "platform/anim/AnimClip.h"
#include "platform/anim/Animator.h"
#include "platform/core/Transform.h"

namespace {

using anim_test::AnimFixture;
using nlohmann::json;
using testing_support::recordings;

// Builds small scenes in code, configures an Animator from JSON and checks its states, tracks and
// events through the state name, the objects' poses and the log. A fixture creates the objects, a
// helper adds and configures the animator, and start() sets the world running; after that a test
// changes parameters or calls play, and moves time on with frames() or seconds(). The log is
// shared by the steps of a test, so error counts are running totals. An empty string from
// configure means the data was accepted.
float yaw_of(const eng::SceneObject& o) {
  float y = eng::Transform::euler_from_quat(o.transform().local_rotation()).y;
  // Angles above 180 drop by a full turn, so 350 reads as -10 and a pose a hair below zero still
  // compares as near 0.
  return y > 180.0f ? y - 360.0f : y;
}

// A door swinging its hinge child: the same machine as the scene fixture, built in code.
json door_data() {
  // Open has no clip, so the hinge keeps the 90 degrees that Opening left. Closing runs from 90
  // back to 0 in half a second. Opening and Closing can both be left in two ways: by the parameter
  // changing midway, or by reaching the end of the clip.
  return json::parse(R"({
    "parameters": {"IsOpen": false},
    "defaultState": "Closed",
    "states": [
      {"name": "Closed", "clip": {"tracks": [{"target": "Hinge", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}]}]}},
      {"name": "Opening", "clip": "DoorOpen"},
      {"name": "Open"},
      {"name": "Closing", "clip": {"duration": 0.5, "tracks": [{"target": "Hinge", "property": "rotation",
        "keys": [{"time": 0, "value": [0, 90, 0]}, {"time": 0.5, "value": [0, 0, 0]}]}]}}
    ],
    "transitions": [
      {"from": "Closed", "to": "Opening", "when": {"IsOpen": true}},
      {"from": "Opening", "to": "Closing", "when": {"IsOpen": false}},
      {"from": "Opening", "to": "Open", "atEnd": true},
      {"from": "Open", "to": "Closing", "when": {"IsOpen": false}},
      {"from": "Closing", "to": "Opening", "when": {"IsOpen": true}},
      {"from": "Closing", "to": "Closed", "atEnd": true}
    ]})");
}

class AnimatorTest : public AnimFixture {
 protected:
  // Members are built in the order they are declared, and hinge takes door as its parent, so door
  // has to come first.
  eng::SceneObject& door = object("Door");
  eng::SceneObject& hinge = object("Hinge", &door);

  eng::Animator& make_door() {
    world.add_component<testing_support::RecordingBehaviour>(door);
    world.add_component<app::ScenarioProbe>(door).label = "Door";  // DoorOpen's event calls it
    auto& a = world.add_component<eng::Animator>(door);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and cannot
    // be used in a function that returns a reference.
    EXPECT_EQ(configure(a, door_data()), "");
    return a;
  }
};

TEST_F(AnimatorTest, DoorOpensOnIsOpenTrueAndClosesOnFalse) {
  eng::Animator& a = make_door();
  start();
  frames(3);
  EXPECT_EQ(a.current_state(), "Closed");

  a.set_bool("IsOpen", true);
  EXPECT_TRUE(a.get_bool("IsOpen"));
  // Half a second gives 45 of the 90 degrees, so the DoorOpen clip takes one second.
  seconds(0.5);
  EXPECT_EQ(a.current_state(), "Opening");
  EXPECT_NEAR(yaw_of(hinge), 45.0f, 0.5f);  // halfway, interpolated
  seconds(0.5);
  EXPECT_NEAR(yaw_of(hinge), 90.0f, 0.01f);
  // The clip's event goes to the probe and shows up in the log; the recorder on the same object
  // sees no more than its own lifecycle calls.
  EXPECT_EQ(recordings(), (std::vector<std::string>{"Door:create", "Door:enable", "Door:start"}));
  EXPECT_EQ(program_.log().count_containing("Door: opened"), 1u);
  // The pose reaches 90 at the end of the clip, and one more frame gives the atEnd transition time
  // to be taken before the state is checked.
  frames(1);
  EXPECT_EQ(a.current_state(), "Open");
  seconds(2);  // stays open, no further events
  EXPECT_NEAR(yaw_of(hinge), 90.0f, 0.01f);
  EXPECT_EQ(program_.log().count_containing("Door: opened"), 1u);

  a.set_bool("IsOpen", false);
  frames(1);
  EXPECT_EQ(a.current_state(), "Closing");
  // This is the full length of the Closing clip; the frame after it lets the atEnd transition lead
  // back to Closed.
  seconds(0.5);
  EXPECT_NEAR(yaw_of(hinge), 0.0f, 0.01f);
  frames(1);
  EXPECT_EQ(a.current_state(), "Closed");
  EXPECT_EQ(errors(), 0u);
}

TEST_F(AnimatorTest, ReversingMidwayTakesTheReverseTransition) {
  eng::Animator& a = make_door();
  start();
  a.set_bool("IsOpen", true);
  seconds(0.25);
  // Opening is a quarter of the way through here. The IsOpen false transition out of it must fire
  // without waiting for the end of the clip.
  a.set_bool("IsOpen", false);
  frames(1);
  EXPECT_EQ(a.current_state(), "Closing");
  a.set_bool("IsOpen", true);
  frames(1);
  EXPECT_EQ(a.current_state(), "Opening");
  // Coming back to Opening starts the clip again. Had it resumed where it was left, the value
  // would be near 0.25.
  EXPECT_LT(a.normalized_time(), 0.05f);
}

TEST_F(AnimatorTest, PlayJumpsByNameAndUnknownNamesLogOneLineAndChangeNothing) {
  eng::Animator& a = make_door();
  start();
  a.play("Closing");
  EXPECT_EQ(a.current_state(), "Closing");
  // No frame has run since play, and the hinge was at 0 in Closed, so the 90 shows that play
  // itself applies the pose at time 0.
  EXPECT_NEAR(yaw_of(hinge), 90.0f, 0.01f);  // the first key applies at once
  seconds(0.25);
  // Kept to show that the failed calls below neither restart nor advance the state. No time passes
  // between here and the comparison, so the two values must match exactly.
  const float t = a.state_time();

  a.play("Opn");
  EXPECT_EQ(errors(), 1u);
  EXPECT_NE(last_line().find("\"Door\""), std::string::npos) << last_line();
  EXPECT_NE(last_line().find("\"Opn\""), std::string::npos) << last_line();
  a.set_bool("IsOpn", true);
  EXPECT_EQ(errors(), 2u);
  EXPECT_NE(last_line().find("\"IsOpn\""), std::string::npos) << last_line();
  // Reading an unknown parameter gives false and also logs a line, just as setting one does.
  EXPECT_FALSE(a.get_bool("Locked"));
  EXPECT_EQ(errors(), 3u);
  EXPECT_EQ(a.current_state(), "Closing");
  EXPECT_FLOAT_EQ(a.state_time(), t);
  // The misspelt set_bool above must not have created or changed the real parameter.
  EXPECT_FALSE(a.get_bool("IsOpen"));
}

TEST_F(AnimatorTest, MethodsByNameReachTheMachine) {
  eng::Animator& a = make_door();
  start();
  // These calls go through the type's method table, where the argument is passed as an Arg holding
  // a string. SetTrue and SetFalse carry the value in their name, so one argument is enough. No
  // frame runs in between, so the results come from the calls alone.
  const eng::TypeInfo& t = a.type();
  t.find_method("Play")->call(a, eng::Arg{std::string("Open")});
  EXPECT_EQ(a.current_state(), "Open");
  t.find_method("SetTrue")->call(a, eng::Arg{std::string("IsOpen")});
  EXPECT_TRUE(a.get_bool("IsOpen"));
  t.find_method("SetFalse")->call(a, eng::Arg{std::string("IsOpen")});
  EXPECT_FALSE(a.get_bool("IsOpen"));
}

TEST_F(AnimatorTest, BadNamesAreReportedOnceWhenCreatedAndNeverCrash) {
  // The data holds five faults: an unknown default state, an unknown "to", an unknown "from", an
  // undeclared parameter and a repeated state name. The word "any" as a "from" is not one of them,
  // as the count of five below confirms.
  auto& a = world.add_component<eng::Animator>(door);
  // Read through the field readers: the cross-field check reports every problem in one reason.
  const std::string why = configure(a, json::parse(R"({
    "parameters": {"IsOpen": false},
    "defaultState": "Opn",
    "states": [{"name": "Closed"}, {"name": "Open"}, {"name": "Open"}],
    "transitions": [{"from": "Closed", "to": "Opem", "when": {"IsOpen": true}},
                    {"from": "Shut", "to": "Open", "when": {"IsOpen": true}},
                    {"from": "any", "to": "Open", "when": {"Locked": true}}]})"));
  // One returned reason has to contain all five fragments, so the check may not stop at the first
  // fault.
  for (const char* needle : {"defaultState \"Opn\"", "\"to\" state \"Opem\"", "\"from\" state \"Shut\"",
                             "parameter \"Locked\"", "\"Open\" appears twice"})
    EXPECT_NE(why.find(needle), std::string::npos) << needle << " in: " << why;

  start();  // built in code: the same problems, one error line each
  EXPECT_EQ(errors(), 5u);
  a.set_bool("IsOpen", true);
  frames(5);
  EXPECT_EQ(a.current_state(), "");  // no default to start; the bad transitions never fire
  a.play("Closed");
  // The machine now stands in Closed and IsOpen is true, so the condition of the transition to
  // "Opem" holds. It must still stay put, and must not add a sixth error line on each frame.
  a.set_bool("IsOpen", true);
  frames(2);
  EXPECT_EQ(a.current_state(), "Closed");
  EXPECT_EQ(errors(), 5u);
}

TEST_F(AnimatorTest, TheSwitchStartsTheDefaultStateFromItsBeginning) {
  eng::Animator& a = make_door();
  // Switched off before start, so the default state has not been entered when the world begins to
  // run.
  a.set_enabled(false);  // a prop that animates once switched on
  start();
  EXPECT_EQ(a.current_state(), "");
  a.set_bool("IsOpen", true);
  seconds(1);
  EXPECT_EQ(a.current_state(), "");  // off: no transitions either

  // Back to false, so that the Closed state found after switching on is not left at once for
  // Opening.
  a.set_bool("IsOpen", false);
  a.set_enabled(true);
  EXPECT_EQ(a.current_state(), "Closed");
  a.play("Closing");
  seconds(0.25);
  // Closing is 0.25 s in at this point. Switching off and on drops that progress and enters the
  // default state at time 0, without needing a frame.
  a.set_enabled(false);
  a.set_enabled(true);
  EXPECT_EQ(a.current_state(), "Closed");
  EXPECT_FLOAT_EQ(a.state_time(), 0.0f);
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesThePose) {
  eng::Animator& a = make_door();
  start();
  a.set_bool("IsOpen", true);
  seconds(0.5);
  const float yaw = yaw_of(hinge);
  world.time().scale = 0.0f;
  // seconds() counts time before scaling, so frames do run here, but game time stands still and
  // the clip stays at 0.5.
  seconds(2);
  EXPECT_FLOAT_EQ(yaw_of(hinge), yaw);
  EXPECT_NEAR(a.normalized_time(), 0.5f, 1e-3f);
  world.time().scale = 1.0f;
  // Carries on from 0.5 to 0.75 of the clip, and 0.75 * 90 = 67.5 degrees.
  seconds(0.25);
  EXPECT_NEAR(yaw_of(hinge), 67.5f, 0.5f);
}

// [SECTION] keyframes

class ClipTest : public AnimFixture {
 protected:
  eng::SceneObject& prop = object("Prop");
  eng::SceneObject& glow = object("Glow", &prop);

  // Gives prop an animator with a single state and starts the world. No defaultState is named, so
  // the first state is the one that starts. Components that a track needs, such as Tint, are added
  // before this call.
  eng::Animator& with_clip(const json& clip) {
    auto& a = world.add_component<eng::Animator>(prop);
    // nlohmann reads a brace list of pairs that start with a string as an object, which is how the
    // state itself is made; json::array spells out that "states" is a list.
    json data = {{"states", json::array({{{"name", "Play"}, {"clip", clip}}})}};
    EXPECT_EQ(configure(a, data), "");
    start();
    return a;
  }
};

TEST_F(ClipTest, TracksInterpolatePositionRotationScaleColourAndStepVisibility) {
  auto& tint = world.add_component<anim_test::Tint>(prop);
  with_clip(json::parse(R"({"duration": 2, "tracks": [
    {"property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [4, 2, 0]}]},
    {"property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [0, 120, 0]}]},
    {"property": "scale", "keys": [{"time": 1, "value": [1, 1, 1]}, {"time": 2, "value": [3, 1, 1]}]},
    {"property": "color", "component": "Tint", "keys": [{"time": 0, "value": [1, 0, 0]}, {"time": 2, "value": [0, 0, 1, 0]}]},
    {"target": "Glow", "property": "active", "keys": [{"time": 0, "value": true}, {"time": 0.5, "value": false}, {"time": 1.25, "value": true}]}
  ]})"));
  struct Row {
    double at;
    glm::vec3 pos;
    float yaw;
    float sx;
    glm::vec4 color;
    bool glow;
  };
  // At 0.25 the position is a quarter of the way to (4, 2, 0), yaw is 120 * 0.25 / 2 = 15, and
  // scale holds its first key, which comes at 1. Colour is an eighth of the way: red 1 - 0.125 =
  // 0.875. The first colour key has three numbers and gets alpha 1, so alpha falls to 0.875 as
  // well.
  const Row rows[] = {
      {0.25, {1, 0.5f, 0}, 15, 1, {0.875f, 0, 0.125f, 0.875f}, true},
      {0.75, {3, 1.5f, 0}, 45, 1, {0.625f, 0, 0.375f, 0.625f}, false},  // past 0.5: hidden, no blend
      {1.5, {4, 2, 0}, 90, 2, {0.25f, 0, 0.75f, 0.25f}, true},          // past the last key: held
      {3.0, {4, 2, 0}, 120, 3, {0, 0, 1, 0}, true},                     // past the end: held
  };
  double now = 0;
  for (const Row& r : rows) {
    // Steps by the difference to the previous row, so the rows have to stay in ascending order of
    // time.
    seconds(r.at - now);
    now = r.at;
    SCOPED_TRACE(r.at);
    const auto& x = prop.transform();
    EXPECT_NEAR(glm::length(x.local_position() - r.pos), 0.0f, 1e-3f);
    EXPECT_NEAR(yaw_of(prop), r.yaw, 0.05f);
    EXPECT_NEAR(x.local_scale().x, r.sx, 1e-3f);
    EXPECT_NEAR(glm::length(tint.color - r.color), 0.0f, 1e-3f);
    EXPECT_EQ(glow.active_self(), r.glow);
  }
  EXPECT_EQ(errors(), 0u);
}

TEST_F(ClipTest, RotationTakesTheShortWayBetweenKeys) {
  with_clip(json::parse(R"({"tracks": [
    {"property": "rotation", "keys": [{"time": 0, "value": [0, 170, 0]}, {"time": 1, "value": [0, -170, 0]}]}]})"));
  seconds(0.5);
  // The keys are 20 degrees apart across the 180 mark. The midpoint may read as 180 or -180, hence
  // the absolute value.
  EXPECT_NEAR(std::fabs(yaw_of(prop)), 180.0f, 0.05f);  // through 180, not back through 0
}

TEST_F(ClipTest, LoopingClipsWrapAndCountLoops) {
  eng::Animator& a = with_clip(json::parse(R"({"duration": 1, "loop": true, "tracks": [
    {"property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [8, 0, 0]}]}]})"));
  // Two full passes and a quarter: the pose uses the remainder, 0.25 * 8 = 2, while
  // normalized_time keeps the whole passes and reads 2.25.
  seconds(2.25);
  EXPECT_NEAR(prop.transform().local_position().x, 2.0f, 1e-2f);
  EXPECT_NEAR(a.normalized_time(), 2.25f, 1e-3f);
}

TEST_F(ClipTest, MissingTargetsAndComponentsAreReportedOnceAndSkipped) {
  with_clip(json::parse(R"({"duration": 1, "loop": true, "tracks": [
    {"target": "Nope", "property": "position", "keys": [{"time": 0, "value": [1, 1, 1]}]},
    {"property": "color", "keys": [{"time": 0, "value": [1, 1, 1, 1]}]},
    {"target": "Glow", "property": "scale", "keys": [{"time": 0, "value": [2, 2, 2]}]}]})"));
  seconds(3);
  // Three passes of a looping clip run here, yet each broken track logs a single line: one for the
  // missing child, one for the colour track that finds no component to tint.
  EXPECT_EQ(errors(), 2u);
  EXPECT_EQ(program_.log().count_containing("child \"Nope\""), 1u);
  EXPECT_EQ(program_.log().count_containing("needs a MeshVisual"), 1u);
  EXPECT_FLOAT_EQ(glow.transform().local_scale().x, 2.0f);  // the good track still plays
}

TEST_F(ClipTest, EventsFireOncePerPassIncludingAtTheStartAndEachLoop) {
  auto& rec = world.add_component<testing_support::RecordingBehaviour>(prop);
  rec.label = "P";
  auto& a = world.add_component<eng::Animator>(prop);
  ASSERT_EQ(configure(a, json::parse(R"({"states": [{"name": "Spin", "clip": {"duration": 1, "loop": true,
    "events": [{"time": 0, "binding": {"target": ".", "behaviour": "Recording", "method": "PingInt", "arg": 0}},
               {"time": 0.5, "binding": {"target": ".", "behaviour": "Recording", "method": "PingInt", "arg": 5}}]}}]})")),
            "");
  start();
  // Drops the lifecycle entries and whatever the start of the first pass recorded, so the list
  // below covers just the time stepped next.
  recordings().clear();
  seconds(2.25);
  // Within 2.25 s the events fall at 0.5, 1.0, 1.5 and 2.0. The one at time 0 fires again as each
  // loop begins, and the next 5 would come at 2.5.
  EXPECT_EQ(recordings(), (std::vector<std::string>{"P:Ping(5)", "P:Ping(0)", "P:Ping(5)", "P:Ping(0)"}));
  recordings().clear();
  // Playing the state that is already running starts it over, and its event at time 0 fires inside
  // the call, with no frame run.
  a.play("Spin");
  EXPECT_EQ(recordings(), (std::vector<std::string>{"P:Ping(0)"}));
}

// [SECTION] bad data

TEST(AnimClipData, BadClipsAreRefusedWithTheReason) {
  struct Case {
    const char* clip;
    // A fragment that the returned message must contain, so the wording around it may change
    // without breaking the test.
    const char* reason;
  };
  const Case cases[] = {
      {R"({"duration": -1})", "duration: must be 0 or more"},
      {R"({"duration": 0.5, "tracks": [{"property": "position", "keys": [{"time": 1, "value": [0,0,0]}]}]})",
       "ends before the last key"},
      {R"({"tracks": [{"property": "position", "keys": [{"time": 1, "value": [0,0,0]}, {"time": 0.5, "value": [0,0,0]}]}]})",
       "key 1: time"},
      {R"({"tracks": [{"property": "wobble", "keys": [{"time": 0, "value": 1}]}]})", "\"wobble\" is not one of"},
      {R"({"tracks": [{"property": "active", "keys": [{"time": 0, "value": true}]}]})", "needs a target child"},
      {R"({"tracks": [{"property": "rotation", "keys": [{"time": 0, "value": [0, 90]}]}]})", "3 numbers"},
      {R"({"tracks": [{"property": "position", "keys": []}]})", "keys: expected a non-empty list"},
      {R"({"loops": true})", "unknown key \"loops\""},
      {R"({"duration": 1, "events": [{"time": 2, "binding": null}]})", "event 0: time"},
  };
  for (const Case& c : cases) {
    // A fresh clip for each case, so nothing read from an earlier one can affect the result.
    eng::AnimClip clip;
    const std::string why = eng::AnimClip::from_json(clip, json::parse(c.clip));
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.clip << " -> " << why;
  }
}

TEST_F(AnimatorTest, StateAndTransitionDataErrorsNameTheProblem) {
  // One animator takes the cases in turn and the world is not started, so the reasons come from
  // reading the data alone.
  auto& a = world.add_component<eng::Animator>(door);
  struct Case {
    json data;
    const char* reason;
  };
  // The outer braces build the Case and the inner pair a json object with one key. A clip name
  // containing a path is refused as a name, while a plain name without a file is reported with the
  // path that was tried.
  const Case cases[] = {
      {{{"states", json::parse(R"([{"name": "A", "clip": "NoSuchClip"}])")}}, "assets/anim/NoSuchClip.json: no such clip file"},
      {{{"states", json::parse(R"([{"name": "A", "clip": "../scenes/build"}])")}}, "not a plain file name"},
      {{{"states", json::parse(R"([{"clip": {}}])")}}, "name: expected"},
      {{{"transitions", json::parse(R"([{"from": "A", "to": "B"}])")}}, "needs a \"when\" condition"},
      {{{"parameters", json::parse(R"({"IsOpen": 1})")}}, "\"IsOpen\": expected true or false"},
  };
  for (const Case& c : cases) {
    const std::string why = configure(a, c.data);
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.data.dump() << " -> " << why;
  }
}

}  // namespace

namespace {

// Two poses of an arm: a state that follows another blends into its clip over `crossFade`.
class CrossFadeTest : public anim_test::AnimFixture {
 protected:
  eng::SceneObject& figure = object("Figure");
  eng::SceneObject& arm = object("Arm", &figure);
  eng::Animator& make(float cross_fade) {
    auto& a = world.add_component<eng::Animator>(figure);
    // Both clips hold a single key per track, so neither state moves by itself, and a value
    // between the two poses can come from the blend alone.
    EXPECT_EQ(configure(a, json::parse(R"({"states": [
      {"name": "Down", "clip": {"loop": true, "duration": 1, "tracks": [
        {"target": "Arm", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}]},
        {"target": "Arm", "property": "position", "keys": [{"time": 0, "value": [0, 1, 0]}]}]}},
      {"name": "Up", "clip": {"loop": true, "duration": 1, "tracks": [
        {"target": "Arm", "property": "rotation", "keys": [{"time": 0, "value": [-90, 0, 0]}]},
        {"target": "Arm", "property": "position", "keys": [{"time": 0, "value": [0, 2, 0]}]}]}}]})")),
              "");
    a.crossFade = cross_fade;
    return a;
  }
  [[nodiscard]] float pitch() const { return eng::Transform::euler_from_quat(arm.transform().local_rotation()).x; }
};

TEST_F(CrossFadeTest, PlayingAnotherStateBlendsFromTheCurrentPoseOverTheCrossFade) {
  eng::Animator& a = make(0.5f);
  start();
  frames(2);
  // The crossFade is 0.5 here as well, but there is no earlier state to blend from, so the first
  // pose applies in full.
  EXPECT_NEAR(arm.transform().local_position().y, 1.0f, 1e-5f) << "the default state snaps in";
  a.play("Up");
  EXPECT_NEAR(arm.transform().local_position().y, 1.0f, 1e-5f) << "no jump when the state starts";
  seconds(0.25);
  // Half of the 0.5 s fade has passed: 1 + (2 - 1) * 0.5 = 1.5.
  EXPECT_NEAR(arm.transform().local_position().y, 1.5f, 0.02f);
  // An angle of -45 may be read back as 315, so it is brought into the range around zero before
  // comparing.
  const float half = pitch() > 180.0f ? pitch() - 360.0f : pitch();
  EXPECT_NEAR(half, -45.0f, 1.5f) << "rotations blend as quaternions";
  // Makes 0.55 s in total, just past the fade, so the pose must be the new state's own with
  // nothing of the old one left.
  seconds(0.3);
  EXPECT_NEAR(arm.transform().local_position().y, 2.0f, 1e-5f);
}

TEST_F(CrossFadeTest, NoCrossFadeSnaps) {
  eng::Animator& a = make(0.0f);
  start();
  frames(1);
  a.play("Up");
  // No frame has run since play, so without a fade the new pose is applied inside the call.
  EXPECT_NEAR(arm.transform().local_position().y, 2.0f, 1e-5f);
}

}  // namespace
