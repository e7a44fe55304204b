// The small scene dressing behaviours: spins, the footprint trail, the sliding panel, the horn and
// the orbit camera.
#include <cmath>

#include <glm/glm.hpp>

#include "cutscenes/CameraMove2.h"
#include "cutscenes/ColorChange.h"
#include "cutscenes/CutSceneTestSupport.h"
#include "cutscenes/Rotate.h"
#include "cutscenes/Rotate1.h"
#include "cutscenes/UI_SlideIn.h"
#include "cutscenes/playhorn.h"
#include "cutscenes/tyrerotate.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshVisual.h"
#include "platform/ui/WidgetRect.h"
#include "support/TestWorld.h"

namespace cutscene_test {
namespace {

using Dressing = CodeSceneFixture;

// Angle of p around the centre in the ground plane, in degrees: 0 along +z, growing towards +x.
// {1,0,3} about {1,0,1} gives atan2(0, 2) = 0. The result lies within -180 to 180, so an expected
// 63 needs no unwrapping.
float yaw_about(const glm::vec3& centre, const glm::vec3& p) {
  return glm::degrees(std::atan2(p.x - centre.x, p.z - centre.z));
}

TEST_F(Dressing, RotateOrbitsTheStartCentreFacingItAtTheSameRateAtAnyFrameRate) {
  // One second is 60 frames at the first step and 20 at the second. A frame's worth of turn is
  // 1.05 or 3.15 degrees, which is why the yaw tolerance below grows with the step. Each rate gets
  // a fresh world.
  for (double step : {1.0 / 60.0, 1.0 / 20.0}) {
    testing_support::TestWorld t(options());
    eng::Program& p = t.program;
    eng::World& w = t.world;
    const eng::SceneId s = t.scene;
    eng::SceneObject& centre = w.create_object("Centre", s);
    centre.transform().set_position({1, 0, 1});
    eng::SceneObject& fan = w.create_object("Blade", s);
    fan.transform().set_position({1, 0, 3});  // 2 m in front of the centre: yaw 0 about it
    auto& r = t.add<game::Rotate>(fan);
    r.target = eng::Ref<eng::SceneObject>(centre);
    w.activate_scene(s);
    p.frame(step);  // start: looks at the centre
    centre.transform().set_position({50, 0, 50});  // a moving target is not followed
    // Adding 0.5 before the cast rounds to the nearest frame count; a quotient just under 20 would
    // otherwise lose a frame.
    for (int i = 0; i < static_cast<int>(1.0 / step + 0.5); ++i) p.frame(step);
    const glm::vec3 c{1, 0, 1};
    // 63 degrees per second (default 0.9 x 70), one frame's worth either side.
    EXPECT_NEAR(yaw_about(c, fan.transform().position()), 63.0f, 63.0f * static_cast<float>(step) + 0.01f) << step;
    EXPECT_NEAR(glm::distance(fan.transform().position(), c), 2.0f, 1e-3f);
    const glm::vec3 towards = glm::normalize(c - fan.transform().position());
    EXPECT_NEAR(glm::dot(fan.transform().forward(), towards), 1.0f, 1e-3f) << "keeps facing the centre";
  }
}

TEST_F(Dressing, Rotate1SpinsHundredDegreesPerSecondHoldingPitchAndRoll) {
  eng::SceneObject& fan = object("Fan");
  // A pitch other than zero shows whether the spin, which changes only yaw, preserves the other
  // angles.
  fan.transform().set_euler_angles({10, 0, 0});
  add<game::Rotate1>(fan, "Rotate1");
  start();
  frames(1);
  // The baseline is read after the first frame, so whatever start does stays out of the
  // measurement: 100 degrees per second over 0.5 s leaves 50.
  const float before = fan.transform().euler_angles().y;
  seconds(0.5);
  const glm::vec3 e = fan.transform().euler_angles();
  EXPECT_NEAR(e.y - before, 50.0f, 0.01f);
  EXPECT_NEAR(e.x, 10.0f, 0.01f);
}

TEST_F(Dressing, TyreTurnsFiveDegreesAFrameWhateverTheFrameTimeEvenPaused) {
  eng::SceneObject& wheel = object("Wheel");
  add<game::tyrerotate>(wheel, "tyrerotate");
  start();
  frames(3, 1.0 / 60.0);
  // Game time stands still from here while the frames get six times longer. A turn scaled by time
  // would miss the 30 degrees; a fixed step per frame doesn't.
  world.time().scale = 0.0f;
  frames(3, 1.0 / 10.0);
  // Six frames of 5 degrees about its own x: the wheel's up leans 30 degrees.
  EXPECT_NEAR(glm::degrees(std::acos(glm::dot(wheel.transform().up(), glm::vec3(0, 1, 0)))), 30.0f, 0.01f);
}

// Builds a trail of n prints under one root and reads its state back as a short string, one
// character per print in list order.
class FootprintTrail : public CodeSceneFixture {
 protected:
  std::vector<eng::MeshVisual*> feet;
  game::ColorChange* trail = nullptr;
  void make(int n) {
    eng::SceneObject& root = object("Trail");
    trail = &add<game::ColorChange>(root, "ColorChange");
    for (int i = 0; i < n; ++i) {
      eng::SceneObject& f = object("Foot" + std::to_string(i), &root);
      feet.push_back(&add<eng::MeshVisual>(f, "MeshVisual"));
      trail->Feet.emplace_back(f);
    }
    // The prints are all in the list before the scene is activated, because the trail starts its
    // work from that list.
    start();
    frames(1);  // start: every print off
  }
  // Being off wins over colour, so a hidden print reads "-" whatever its colour. "cww" means all
  // three are on and only the first is lit.
  [[nodiscard]] std::string look() const {  // "c" cyan and on, "w" white and on, "-" off
    std::string s;
    for (const eng::MeshVisual* m : feet)
      s += !m->game_object().active_self() ? '-' : m->color == game::ColorChange::kLit ? 'c' : 'w';
    return s;
  }
};

TEST_F(FootprintTrail, LightsOnePrintEveryHalfSecondThenStartsOverInWhite) {
  make(3);
  EXPECT_EQ(look(), "---");
  // The prints are still dark at 0.95 s; the first one lights in the following half second, by
  // 1.45 s.
  seconds(0.95);
  EXPECT_EQ(look(), "---");
  // The first pass switches prints on one by one. After "ccc" the prints stay on: the restart
  // turns the others white and relights the first, so "---" doesn't come back and the pattern
  // repeats every three steps.
  const char* expected[] = {"c--", "cc-", "ccc", "cww", "ccw", "ccc", "cww"};
  for (const char* e : expected) {
    seconds(0.5);
    EXPECT_EQ(look(), e);
  }
}

// With a single print, the first is also the last, so each restart lights the same one again and
// the routine keeps running. An empty list has to end its routine without logging an error.
TEST_F(FootprintTrail, OnePrintStaysCyanAndNoPrintsJustStop) {
  make(1);
  seconds(3.0);
  EXPECT_EQ(look(), "c");
  EXPECT_EQ(world.routine_count(), 1u);

  // A second world keeps the first trail's running routine out of the count of 0 expected below.
  testing_support::TestWorld t(options());
  eng::Program& p = t.program;
  eng::World& w = t.world;
  const eng::SceneId s = t.scene;
  w.add_component(w.create_object("Trail", s), *p.registry().find("ColorChange"));
  w.activate_scene(s);
  for (int i = 0; i < 70; ++i) p.frame(kStep);
  EXPECT_EQ(w.routine_count(), 0u);
  EXPECT_EQ(p.log().error_count(), 0u);
}

TEST_F(FootprintTrail, PrintWithoutALookEndsTheTrailWithOneLine) {
  make(2);
  eng::SceneObject& bare = object("Bare", &trail->game_object());
  // Swapped in while every print is still dark, so the trail meets the object without a MeshVisual
  // on its second step, due by 1.95 s. The feet vector still points at the old print, so look() no
  // longer matches the trail.
  trail->Feet[1] = eng::Ref<eng::SceneObject>(bare);
  seconds(2.0);
  EXPECT_EQ(errors(), 1u);
  EXPECT_EQ(world.routine_count(), 0u);
}

class SlidingPanel : public CodeSceneFixture {
 protected:
  game::UI_SlideIn* make(game::SlideType type, float smooth) {
    eng::SceneObject& o = object("Hint");
    // The panel stays inactive while its rest offset, direction and smoothing are set, and
    // activating the scene leaves it closed. Switching it on at the end of make() is what opens
    // it, with all values in place.
    o.set_active(false);
    auto& rect = add<eng::WidgetRect>(o, "WidgetRect");
    rect.anchorOffset = {10, 20};
    auto& s = add<game::UI_SlideIn>(o, "UI_SlideIn");
    s.slideType = type;
    s.smooth = smooth;
    start();
    o.set_active(true);
    return &s;
  }
  [[nodiscard]] glm::vec2 at() { return world.find_path("Hint")->get_component<eng::WidgetRect>()->anchorOffset; }
};

TEST_F(SlidingPanel, StartsOneScreenAwayAndClosesUpwardsOnlyOnTheVerticalAxis) {
  struct Case {
    game::SlideType type;
    glm::vec2 opened;
  };
  // The offsets are one 1280 x 720 screen from the rest position {10, 20}: from the bottom, y
  // starts at 20 - 720 = -700; from the right, x starts at 10 + 1280 = 1290.
  for (const Case& c : {Case{game::SlideType::FromBottom, {10, 20 - 720}}, Case{game::SlideType::FromTop, {10, 20 + 720}},
                        Case{game::SlideType::FromLeft, {10 - 1280, 20}}, Case{game::SlideType::FromRight, {10 + 1280, 20}}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    testing_support::TestWorld t(options());
    eng::Program& p = t.program;
    eng::World& w = t.world;
    const eng::SceneId s = t.scene;
    eng::SceneObject& o = w.create_object("Hint", s);
    auto& rect = t.add<eng::WidgetRect>(o);
    rect.anchorOffset = {10, 20};
    auto& slide = t.add<game::UI_SlideIn>(o);
    slide.slideType = c.type;
    slide.smooth = 0.0f;
    w.activate_scene(s);
    EXPECT_EQ(rect.anchorOffset, c.opened);
    for (int i = 0; i < 10; ++i) p.frame(kStep);
    EXPECT_EQ(rect.anchorOffset, c.opened) << "smooth 0 never moves";
    slide.smooth = 1.0f;
    p.frame(kStep);
    EXPECT_EQ(rect.anchorOffset, glm::vec2(10, 20)) << "smooth 1 arrives in one frame";
    slide.CloseWindow();
    p.frame(kStep);
    const bool vertical = c.type == game::SlideType::FromBottom || c.type == game::SlideType::FromTop;
    // Closing sends both vertical types to y = 1.25 x 720 = 900, an absolute offset that doesn't
    // add the resting 20. Horizontal types stay at rest.
    EXPECT_EQ(rect.anchorOffset, vertical ? glm::vec2(10, 1.25f * 720) : glm::vec2(10, 20));
  }
}

// Half of the remaining way is covered each frame: from -700 the gap to 20 shrinks from 720 to 360
// and then 180, giving y = -340 and -160.
TEST_F(SlidingPanel, EachFrameCoversTheSameFractionAndAReopenedPanelComesBackToRest) {
  game::UI_SlideIn* s = make(game::SlideType::FromBottom, 0.5f);  // smoothstep(0.5) = 0.5
  frames(1);
  EXPECT_NEAR(at().y, 20 - 360, 1e-3f);
  frames(1);
  EXPECT_NEAR(at().y, 20 - 180, 1e-3f);
  s->CloseWindow();
  // Thirty halvings reduce the gap of 1060 between -160 and 900 to about a millionth, well inside
  // the tolerance.
  frames(30);
  EXPECT_NEAR(at().y, 900, 1e-2f);
  world.find_path("Hint")->set_active(false);
  world.find_path("Hint")->set_active(true);
  // Reopening must start from the remembered rest position. Taking the closed 900 as rest would
  // put the panel at 180 instead of -700.
  EXPECT_NEAR(at().y, 20 - 720, 1e-3f);
  frames(30);
  EXPECT_NEAR(at().y, 20, 1e-2f);
}

TEST_F(Dressing, HornPlaysItsClipOnceAtSevenTenthsOverWhatPlays) {
  eng::SceneObject& car = object("Car");
  auto& src = add<eng::AudioSource>(car, "AudioSource");
  auto& horn = add<game::playhorn>(car, "playhorn");
  horn.audio = eng::Ref<eng::AudioSource>(&src);
  std::string why;
  horn.impact = eng::AudioClipLibrary::find(program_, "blip", why);
  ASSERT_TRUE(horn.impact);
  start();
  // Two calls with no frame between them must give two recorded starts; the second isn't swallowed
  // because the first has only just begun.
  horn.playhorn1();
  horn.playhorn1();
  const auto& rec = eng::AudioSystem::of(program_).recording();
  ASSERT_EQ(rec.count("blip"), 2u);
  EXPECT_TRUE(rec.last()->one_shot);
  EXPECT_FLOAT_EQ(rec.last()->volume_scale, 0.7f);
}

TEST_F(Dressing, OrbitCameraDriftsWithoutFingersAndFollowsOneDraggingFinger) {
  eng::SceneObject& cam = object("View");
  cam.set_tag("MainCamera");
  auto& camera = add<eng::Camera>(cam, "Camera");
  camera.viewAngle = 60.0f;
  cam.transform().set_position({0, 1, -5});
  eng::SceneObject& car = object("Car");
  auto& orbit = add<game::CameraMove2>(cam, "CameraMove2");
  orbit.vehicleRoot = eng::Ref<eng::SceneObject>(car);
  start();
  seconds(3);
  EXPECT_NEAR(orbit.x, 0.1f, 0.01f) << "drifts towards 5 x 0.02 degrees a frame";
  // The drift changes the direction but not the horizontal distance: the camera began 5 units from
  // the origin and stays on that circle.
  EXPECT_NEAR(glm::length(glm::vec2(cam.transform().position().x, cam.transform().position().z)), 5.0f, 1e-3f);

  eng::Input& in = eng::Input::of(program_);
  in.begin_touch(1, {600, 300});
  frames(1);
  glm::vec2 pos{600, 300};
  for (int i = 0; i < 120; ++i) {
    pos.x += 9.0f;  // clamped to 2 px
    in.move_touch(1, pos);
    frames(1);
  }
  // The 9 px moves count as 2, so x settles near 5 x 2 = 10; unclamped, it would head for 45. It
  // approaches this value and doesn't add up the 120 moves.
  EXPECT_NEAR(orbit.x, 10.0f, 0.2f);
  // Dragging also narrows the view from 60 degrees, but not below 50.
  EXPECT_LT(camera.viewAngle, 59.0f);
  EXPECT_GE(camera.viewAngle, 50.0f);
  const float held = orbit.x;
  // The finger is still down but hasn't moved, so x neither goes on changing nor falls back to the
  // drift value of 0.1.
  frames(1);  // resting finger: nothing changes
  EXPECT_FLOAT_EQ(orbit.x, held);
}

}  // namespace
}  // namespace cutscene_test
