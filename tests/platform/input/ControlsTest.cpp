// The on-screen move stick and look pad writing ControlState in the input pass.
#include <gtest/gtest.h>

#include "platform/core/TypeBuilder.h"
#include "platform/input/ControlState.h"
#include "platform/input/Input.h"
#include "platform/input/LookPad.h"
#include "platform/input/MoveStick.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTestSupport.h"
#include "support/TestWorld.h"

namespace {

using eng::ControlState;

// What a per-frame handler sees of the controls, frame by frame.
class Reader : public eng::Behaviour {
 public:
  // One copy of the state goes in per update, so the index is the frame count since the Reader was
  // added, and later frames cannot change earlier entries.
  std::vector<ControlState> seen;
  void on_update() override { seen.push_back(program().state<ControlState>()); }
};

// The registrar travels in the options because Reader is a type of this test alone and has to be
// registered before a test can add it as a component.
eng::ProgramOptions options_with_reader() {
  eng::ProgramOptions o = ui_test::options();
  o.registrars.push_back([](eng::Registry& r) { r.add(eng::TypeBuilder<Reader>("Reader").build()); });
  return o;
}

// Stick and pad are neighbours, meeting at x = 640, under one parent, so a single set_active on
// `controls` switches both. The members are initialised in the order they are declared, so canvas,
// parent and widgets must stay above what is built from them.
struct Controls : ui_test::UiWorld {
  eng::SceneObject& canvas_ = canvas("Canvas");
  eng::SceneObject& controls = world().create_object("Controls", &canvas_);
  eng::SceneObject& stick_object = widget(controls, "Stick", {0, 0, 640, 720});
  eng::SceneObject& pad_object = widget(controls, "Pad", {640, 0, 640, 720});
  eng::MoveStick& stick = add<eng::MoveStick>(stick_object);
  eng::LookPad& pad = add<eng::LookPad>(pad_object);
  eng::Input& input = eng::Input::of(program);
  // A reference to the program's own state: read it after frame() to see what that frame wrote.
  ControlState& state = program.state<ControlState>();
};

TEST(Controls, TheMoveStickFollowsTheFingersOffsetAndReturnsToZero) {
  Controls c;
  c.stick.radius = 100;
  c.input.begin_touch(1, {200, 200});
  c.frame();
  EXPECT_TRUE(c.state.controls_active);
  EXPECT_EQ(c.state.move, glm::vec2(0, 0));
  // The offset counts from where the finger went down: (50, -50) over a radius of 100 gives (0.5,
  // -0.5).
  c.input.move_touch(1, {250, 150});
  c.frame();
  EXPECT_EQ(c.state.move, glm::vec2(0.5f, -0.5f));
  c.frame();
  EXPECT_EQ(c.state.move, glm::vec2(0.5f, -0.5f)) << "a finger at rest keeps the stick where it is";
  c.input.move_touch(1, {200, 600});  // far up, even over the pad: still the stick's finger
  c.frame();
  EXPECT_EQ(c.state.move, glm::vec2(0, 1)) << "clamped to full deflection";
  c.input.end_touch(1);
  c.frame();
  EXPECT_EQ(c.state.move, glm::vec2(0, 0));
}

// The knob shows where the stick is held, in the canvas's units: on a canvas that draws two pixels
// to a unit, a finger 60 pixels off moves it 30 units.
TEST(Controls, TheStickKnobFollowsTheFingerUpToFullDeflectionAndGoesBackOnRelease) {
  Controls c;
  auto& scaling = *c.canvas_.get_component<eng::Canvas>();
  scaling.referenceResolution = {640, 360};
  scaling.matchWidthOrHeight = 0.5f;
  eng::SceneObject& knob_object = c.widget(c.stick_object, "Knob", {20, 30, 50, 50});
  auto& knob = *knob_object.get_component<eng::WidgetRect>();
  c.stick.knob = knob;
  c.stick.radius = 100;
  c.frame();
  c.input.begin_touch(1, {200, 200});
  c.frame();
  EXPECT_EQ(knob.anchorOffset, glm::vec2(20, 30)) << "a finger going down leaves the knob at rest";
  c.input.move_touch(1, {260, 200});
  c.frame();
  // 60 pixels are 30 units here, added to the knob's resting x of 20.
  EXPECT_EQ(knob.anchorOffset, glm::vec2(50, 30));
  // 300 pixels off is cut to the radius of 100 pixels, which is 50 units: 30 + 50 = 80.
  c.input.move_touch(1, {200, 500});
  c.frame();
  EXPECT_EQ(c.state.move, glm::vec2(0, 1));
  EXPECT_EQ(knob.anchorOffset, glm::vec2(20, 80)) << "no further than full deflection";
  c.input.cancel_touch(1);
  c.frame();
  EXPECT_EQ(knob.anchorOffset, glm::vec2(20, 30));
  c.input.begin_touch(2, {200, 200});
  c.frame();
  c.input.move_touch(2, {150, 200});
  c.frame();
  // The knob is held 25 units left of rest at this point. No frame runs before the check, so
  // switching off must itself put it back.
  c.controls.set_active(false);
  EXPECT_EQ(knob.anchorOffset, glm::vec2(20, 30)) << "switched off while held";
}

TEST(Controls, TheLookPadAddsEachFramesMovementAndIsClearedEveryFrame) {
  Controls c;
  c.pad.sensitivity = 2;
  c.input.begin_touch(5, {900, 300});
  c.frame();
  EXPECT_EQ(c.state.look, glm::vec2(0, 0));
  // The finger moved (10, -5) since the last frame, and the sensitivity of 2 doubles it. Unlike
  // the stick, the pad goes by movement, not by distance from the start, so the idle frame that
  // follows reads zero.
  c.input.move_touch(5, {910, 295});
  c.frame();
  EXPECT_EQ(c.state.look, glm::vec2(20, -10));
  c.frame();
  EXPECT_EQ(c.state.look, glm::vec2(0, 0));

  // Stick and pad at once, one finger each.
  c.input.begin_touch(6, {100, 100});
  c.frame();
  c.input.move_touch(6, {100, 150});
  c.input.move_touch(5, {911, 295});
  c.frame();
  // The radius is left at its default here; half deflection for 50 pixels relies on that being
  // 100.
  EXPECT_EQ(c.state.move, glm::vec2(0, 0.5f));
  EXPECT_EQ(c.state.look, glm::vec2(2, 0));
}

TEST(Controls, ReadersSeeThisFramesValuesBeforeTheirUpdate) {
  ui_test::UiWorld ui(options_with_reader());
  eng::Program& p = ui.program;
  eng::World& w = ui.world();
  eng::SceneObject& canvas = w.create_object("Canvas");
  w.add_component<eng::Canvas>(canvas);
  eng::SceneObject& pad_object = w.create_object("Pad", &canvas);
  auto& rt = w.add_component<eng::WidgetRect>(pad_object);
  // Anchors in opposite corners with no extra size stretch the pad over the whole canvas, so the
  // touches near the corner land on it.
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  rt.sizeOffset = {0, 0};
  w.add_component<eng::LookPad>(pad_object);
  auto& reader = w.add_component<Reader>(w.create_object("Player"));
  eng::Input& input = eng::Input::of(p);
  input.begin_touch(1, {10, 10});
  p.frame(1.0 / 60);
  input.move_touch(1, {13, 10});
  p.frame(1.0 / 60);
  // Has to be an ASSERT: the next line reads seen[1], which would be out of bounds if an update
  // were missing.
  ASSERT_EQ(reader.seen.size(), 2u);
  // 13 - 10 = 3 at the default sensitivity. Were the pad to write after the updates, the Reader
  // would still see the first frame's zero here.
  EXPECT_EQ(reader.seen[1].look, glm::vec2(3, 0));
}

TEST(Controls, SwitchingTheControlsOffStopsThemAndZeroesTheStick) {
  Controls c;
  c.input.begin_touch(1, {200, 200});
  c.input.begin_touch(2, {900, 200});
  c.frame();
  c.input.move_touch(1, {300, 200});
  c.frame();
  EXPECT_EQ(c.state.move, glm::vec2(1, 0));

  c.controls.set_active(false);  // the game hides the controls (a cut scene)
  // Checked with no frame in between: the stick is zeroed by the switching off, not by the next
  // input pass.
  EXPECT_EQ(c.state.move, glm::vec2(0, 0));
  c.input.move_touch(1, {350, 250});
  c.input.move_touch(2, {950, 250});
  c.frame();
  EXPECT_EQ(c.state.move, glm::vec2(0, 0));
  EXPECT_EQ(c.state.look, glm::vec2(0, 0));
  EXPECT_FALSE(c.state.controls_active);

  c.controls.set_active(true);
  // Finger 1 has been down all along and is far from its start, so a stick that still remembered
  // it would show a deflection.
  c.input.move_touch(1, {360, 250});
  c.frame();
  EXPECT_EQ(c.state.move, glm::vec2(0, 0)) << "an old finger does not take the stick back";
  EXPECT_TRUE(c.state.controls_active);
  // Both old fingers are lifted first, so that finger 3 is the one touch the stick can follow.
  c.input.end_touch(1);
  c.input.end_touch(2);
  c.frame();
  c.input.begin_touch(3, {200, 200});
  c.frame();
  c.input.move_touch(3, {200, 250});
  c.frame();
  EXPECT_EQ(c.state.move, glm::vec2(0, 0.5f)) << "a new one does";
}

TEST(Controls, AButtonDrawnOverThePadTakesItsOwnTouches) {
  Controls c;
  auto& pause = c.add<eng::Button>(c.widget(c.canvas_, "Pause", {1180, 620, 100, 100}));
  (void)pause;
  c.input.begin_touch(1, {1200, 650});
  c.frame();
  // The touch starts inside the button, which spans 1180 to 1280 by 620 to 720, and slides off it
  // onto the pad. It stays with the widget it began on: the pad sees no movement and the button
  // remains pressed.
  c.input.move_touch(1, {1150, 600});
  c.frame();
  EXPECT_EQ(c.state.look, glm::vec2(0, 0));
  EXPECT_TRUE(pause.pressed());
}

}  // namespace
