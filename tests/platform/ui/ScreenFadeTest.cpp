// The screen fade rises when switched on and clears when switched off, on game time.
#include <gtest/gtest.h>

#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenFade.h"
#include "support/TestWorld.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

TEST(ScreenFade, RisesClearsAndPicksUpWhereItWasPausedOrNot) {
  testing_support::TestWorld t;
  eng::Program& p = t.program;
  eng::World& w = t.world;
  const eng::SceneId s = t.scene;
  eng::SceneObject& obj = w.create_object("Fade", s);
  auto& image = t.add<eng::Image>(obj);
  image.color = {0.1f, 0.0f, 0.0f, 0.0f};
  auto& fade = t.add<eng::ScreenFade>(obj);
  fade.fadeIn = 0.5f;
  fade.fadeOut = 1.0f;
  obj.set_active(false);
  w.activate_scene(s);
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) p.frame(kStep);
  };

  obj.set_active(true);
  EXPECT_FLOAT_EQ(image.color.w, 0.0f);
  run(15);
  EXPECT_NEAR(image.color.w, 0.5f, 0.02f);
  w.time().scale = 0.0f;  // paused: it holds
  run(30);
  EXPECT_NEAR(image.color.w, 0.5f, 0.02f);
  w.time().scale = 1.0f;
  run(30);
  EXPECT_FLOAT_EQ(image.color.w, 1.0f);

  obj.set_active(false);  // the screen stays dark and clears over a second
  EXPECT_NEAR(eng::ScreenFade::lingering(p).w, 1.0f, 1e-5f);
  EXPECT_NEAR(eng::ScreenFade::lingering(p).x, 0.1f, 1e-5f) << "in the image's colour";
  run(30);
  EXPECT_NEAR(eng::ScreenFade::lingering(p).w, 0.5f, 0.02f);
  obj.set_active(true);  // on again mid-way: rises from there, the clearing one is gone
  EXPECT_NEAR(image.color.w, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(eng::ScreenFade::lingering(p).w, 0.0f);
  run(60);
  obj.set_active(false);
  run(61);
  EXPECT_FLOAT_EQ(eng::ScreenFade::lingering(p).w, 0.0f);
}

// A veiled fade dims the view instead of holding it black, and is black only where the view changes:
// at a cut made while it is on (then back to the veil), or as it goes off (the cut made with it).
TEST(ScreenFade, AVeilDimsTheViewAndGoesBlackOnlyAtACut) {
  testing_support::TestWorld t;
  eng::Program& p = t.program;
  eng::World& w = t.world;
  const eng::SceneId s = t.scene;
  eng::SceneObject& view1 = w.create_object("View1", s);
  t.add<eng::Camera>(view1).depth = 1.0f;
  eng::SceneObject& view2 = w.create_object("View2", s);
  t.add<eng::Camera>(view2).depth = 2.0f;
  view2.set_active(false);
  eng::SceneObject& obj = w.create_object("Fade", s);
  auto& image = t.add<eng::Image>(obj);
  auto& fade = t.add<eng::ScreenFade>(obj);
  fade.fadeIn = 0.5f;
  fade.fadeOut = 0.5f;
  fade.veil = 0.5f;
  obj.set_active(false);
  w.activate_scene(s);
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) p.frame(kStep);
  };

  obj.set_active(true);
  run(15);
  EXPECT_NEAR(image.color.w, 0.25f, 0.02f);
  run(120);
  EXPECT_FLOAT_EQ(image.color.w, 0.5f) << "it rests at the veil, never black";
  // Off without a cut under it: it clears from black, so what was switched with it stays hidden.
  obj.set_active(false);
  EXPECT_FLOAT_EQ(eng::ScreenFade::lingering(p).w, 1.0f);
  run(31);
  EXPECT_FLOAT_EQ(eng::ScreenFade::lingering(p).w, 0.0f);

  obj.set_active(true);
  run(60);
  view2.set_active(true);  // a cut while it is on: black at once, then back to the veil
  run(1);
  EXPECT_NEAR(image.color.w, 1.0f, 0.04f);
  run(15);
  EXPECT_NEAR(image.color.w, 0.75f, 0.04f);
  run(30);
  EXPECT_FLOAT_EQ(image.color.w, 0.5f);
  obj.set_active(false);  // that cut is behind it: it clears from the veil
  EXPECT_FLOAT_EQ(eng::ScreenFade::lingering(p).w, 0.5f);
}

}  // namespace
