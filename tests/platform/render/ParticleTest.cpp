// The particle emitter: birth rate, life, size and colour over life, pause, switching, bad data,
// and the draw order the window front-end uses.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/ParticleDrawList.h"
#include "platform/render/ParticleEmitter.h"
#include "support/TestWorld.h"

namespace {

// One frame at 60 Hz. seconds() turns a span into whole frames of this length, so no test depends
// on the wall clock.
constexpr double kStep = 1.0 / 60.0;

class Particles : public ::testing::Test {
 protected:
  // Declared first because members are built in this order and the three below are taken from it.
  testing_support::TestWorld built_;
  eng::Program& program_ = built_.program;
  eng::World& world = built_.world;
  eng::SceneId scene = built_.scene;

  // Builds the component by its registered name, as the registry knows it. The tests fill in the
  // fields afterwards and only then activate the scene, because a burst is born during activation
  // with the values found there.
  eng::ParticleEmitter& emitter(const std::string& name = "Smoke") {
    eng::SceneObject& o = world.create_object(name, scene);
    return dynamic_cast<eng::ParticleEmitter&>(world.add_component(o, *program_.registry().find("ParticleEmitter")));
  }
  // Rounds to the nearest frame, so a quotient a hair under a whole number doesn't lose one: 0.9 s
  // gives 54 frames, 2.05 s gives 123.
  void seconds(double s) {
    for (int i = 0; i < static_cast<int>(s / kStep + 0.5); ++i) program_.frame(kStep);
  }
};

TEST_F(Particles, BornAtTheRateUpToTheCapAndGoneAfterTheirLife) {
  eng::ParticleEmitter& e = emitter();
  e.rate = 30.0f;
  e.lifetime = 2.0f;
  e.lifetimeSpread = 0.0f;
  // After 1.9 s at 30 a second there would be 57, and none has reached its 2 s of life, so 45 can
  // only come from the cap.
  e.maxParticles = 45;
  world.activate_scene(scene);
  seconds(1.0);
  EXPECT_NEAR(static_cast<double>(e.alive()), 30.0, 1.0);
  seconds(0.9);
  EXPECT_EQ(e.alive(), 45u) << "capped";
  e.rate = 0.0f;
  // Just over one lifetime, so even the particle born last before the rate went to 0 has gone.
  seconds(2.05);
  EXPECT_EQ(e.alive(), 0u);
}

TEST_F(Particles, SizeAndColourFollowTheirLifeAndFlightFollowsAcceleration) {
  eng::ParticleEmitter& e = emitter();
  e.rate = 0.0f;
  e.burst = 1;
  e.lifetime = 1.0f;
  e.lifetimeSpread = 0.0f;
  e.speed = 2.0f;
  e.speedSpread = 0.0f;
  e.coneAngle = 0.0f;
  e.acceleration = {0.0f, -2.0f, 0.0f};
  e.startSize = 0.2f;
  e.endSize = 0.6f;
  e.startColor = {1, 0.5f, 0, 1};
  e.endColor = {0, 0, 0, 0};
  world.activate_scene(scene);
  ASSERT_EQ(e.alive(), 1u);
  // One single step to half of the 1 s life: size is halfway from 0.2 to 0.6, alpha halfway from 1
  // to 0. Many small steps would bring the height near 0.75 instead of 0.5.
  e.simulate(0.5f);
  const eng::Particle& p = e.particles().front();
  EXPECT_NEAR(e.size_of(p), 0.4f, 1e-5f);
  EXPECT_NEAR(e.color_of(p).w, 0.5f, 1e-5f);
  EXPECT_NEAR(p.velocity.y, 1.0f, 1e-5f);   // 2 up, slowed by 2 m/s^2 for half a second
  EXPECT_NEAR(p.position.y, 0.5f, 1e-5f);   // one step of 0.5 s at the new speed
}

TEST_F(Particles, PauseFreezesThemAndSwitchingOffClearsThem) {
  eng::ParticleEmitter& e = emitter();
  e.rate = 40.0f;
  world.activate_scene(scene);
  seconds(0.5);
  const std::size_t n = e.alive();
  const glm::vec3 first = e.particles().front().position;
  world.time().scale = 0.0f;
  seconds(1.0);
  EXPECT_EQ(e.alive(), n);
  EXPECT_EQ(e.particles().front().position, first);
  world.time().scale = 1.0f;
  const auto emitting = [&] { return e.type().find_field("emitting")->to_text(e); };  // as dump shows it
  EXPECT_EQ(emitting(), "true");
  // No frame runs between the switch and the checks: clearing happens in the switch itself.
  e.game_object().set_active(false);
  EXPECT_EQ(e.alive(), 0u);
  EXPECT_EQ(emitting(), "false");
  e.burst = 5;
  e.game_object().set_active(true);
  EXPECT_EQ(e.alive(), 5u) << "switched on again: the burst comes at once";
}

TEST_F(Particles, BadDataIsReportedAndMadeSafe) {
  eng::ParticleEmitter& e = emitter();
  e.blend = "glow";
  e.maxParticles = 1000000;
  world.activate_scene(scene);
  EXPECT_EQ(e.blend_mode(), eng::ParticleBlend::Alpha);
  EXPECT_EQ(e.maxParticles, 10000);
  // One error for each bad field, blend and maxParticles.
  EXPECT_EQ(program_.log().error_count(), 2u);
}

TEST(ParticleDrawList, SortsTranslucentBackToFrontAndKeepsGlowApart) {
  eng::ParticleDrawList list;
  // The eye is at the origin looking along +z, so z is the depth and -2 lies behind it.
  list.begin({0, 0, 0}, {0, 0, 1});
  for (float z : {3.0f, 9.0f, 5.0f, -2.0f}) list.add(eng::ParticleQuad{{0.1f * z, 0, z}, 0.2f, {1, 1, 1, 0.5f}}, false);
  list.add(eng::ParticleQuad{{0, 0, 4}, 0.2f, {1, 0.5f, 0, 1}}, true);
  list.add(eng::ParticleQuad{{0, 0, 6}, 0.2f, {1, 1, 1, 0}}, false);  // faded out: nothing to draw
  list.finish();
  ASSERT_EQ(list.blended().size(), 3u) << "the one behind the eye is left out";
  EXPECT_FLOAT_EQ(list.blended()[0].position.z, 9.0f);
  EXPECT_FLOAT_EQ(list.blended()[1].position.z, 5.0f);
  EXPECT_FLOAT_EQ(list.blended()[2].position.z, 3.0f);
  EXPECT_EQ(list.added().size(), 1u);
}

TEST_F(Particles, AnEmittersBlendDecidesItsList) {
  eng::ParticleEmitter& fire = emitter("Fire");
  fire.blend = "add";
  fire.rate = 0.0f;
  fire.burst = 4;
  // In front of the eye; behind it the particles would be left out of both lists.
  fire.game_object().transform().set_position({0, 0, 2});
  world.activate_scene(scene);
  eng::ParticleDrawList list;
  list.begin({0, 0, 0}, {0, 0, 1});
  list.add(fire);
  list.finish();
  EXPECT_EQ(list.added().size(), 4u);
  EXPECT_TRUE(list.blended().empty());
}

}  // namespace
