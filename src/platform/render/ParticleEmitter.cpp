/*
 * Runs a particle effect from birth to death. Creation checks the settings, switching on reseeds
 * the random numbers and emits the burst, and each update ages and moves the living before
 * emitting what the rate owes. Births go through emit(), which holds the count to maxParticles.
 * Size and colour are not stored but worked out from a particle's age when asked for.
 */
#include "platform/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace eng {

namespace {
constexpr int kHardCap = 10000;  // a typo of an extra zero must not eat the frame
}

// Repairs bad settings in place after logging them, so the later steps can rely on the cap and on
// a lifetime above zero.
void ParticleEmitter::on_create() {
  const std::string where = "ParticleEmitter on \"" + game_object().path() + "\": ";
  if (blend == "add") blend_ = 1;
  else if (blend != "alpha") program().log().error(where + "unknown blend \"" + blend + "\" (use alpha or add); drawn as alpha");
  if (maxParticles < 0 || maxParticles > kHardCap) {
    program().log().error(where + "maxParticles " + std::to_string(maxParticles) + " is outside 0.." +
                          std::to_string(kHardCap) + "; clamped");
    maxParticles = std::clamp(maxParticles, 0, kHardCap);
  }
  // Both sources of particles are zeroed, while lifetime is raised to at least 0.01 to stay a
  // usable length.
  if (rate < 0.0f || lifetime <= 0.0f) {
    program().log().error(where + "rate must be 0 or more and lifetime above 0; the effect emits nothing");
    rate = 0.0f;
    lifetime = std::max(lifetime, 0.01f);
    burst = 0;
  }
}

// Reserving up to the cap spares the list from growing while particles are being emitted.
void ParticleEmitter::on_enable() {
  particles_.clear();
  particles_.reserve(static_cast<std::size_t>(std::max(maxParticles, 0)));
  carry_ = 0.0f;
  // The same seed gives the same draws after each switch-on. The arithmetic is unsigned, so large
  // or negative seeds wrap with a defined result.
  rng_ = static_cast<std::uint32_t>(seed) * 2654435761u + 1u;
  emit(burst);
}

void ParticleEmitter::on_disable() { particles_.clear(); }

void ParticleEmitter::on_update() { simulate(world().time().delta); }

// Each call advances rng_, so adding, dropping or reordering draws changes how an existing seed
// plays.
float ParticleEmitter::random01() noexcept {
  // xorshift32: cheap, and the same sequence on every platform.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // Keeps the top 24 bits, which a float holds exactly, and divides by 2^24: the result is at
  // least 0 and below 1.
  return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleEmitter::emit(int count) {
  const Transform& t = transform();
  const glm::vec3 origin = t.position();
  const glm::quat frame = t.rotation();
  // A direction too short to normalize falls back to straight up.
  const glm::vec3 axis = glm::length(direction) > 1e-6f ? glm::normalize(direction) : glm::vec3(0, 1, 0);
  // Two directions across the axis, for the cone.
  const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  // The helper must not be near parallel to the axis, or this cross product would shrink to
  // nothing. An axis of (0, 1, 0) takes the X helper and gives the side (0, 0, -1).
  const glm::vec3 side = glm::normalize(glm::cross(axis, helper));
  const glm::vec3 other = glm::cross(axis, side);
  const float cone = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f));
  // At the cap the remaining births are dropped, not kept for later.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // Uniform over the cone's cap.
    const float cos_theta = 1.0f - random01() * (1.0f - std::cos(cone));
    // Rounding can push the difference just below zero, and the max keeps the root from giving
    // NaN.
    const float sin_theta = std::sqrt(std::max(0.0f, 1.0f - cos_theta * cos_theta));
    const float phi = random01() * 6.2831853f;
    const glm::vec3 local = axis * cos_theta + (side * std::cos(phi) + other * std::sin(phi)) * sin_theta;
    Particle p;
    p.position = origin;
    if (emitRadius > 0.0f) {
      const glm::vec3 r{random01() * 2 - 1, random01() * 2 - 1, random01() * 2 - 1};
      // The cube root spreads distances evenly by volume instead of crowding the centre: a draw of
      // 0.125 lands at half the radius.
      p.position += (glm::length(r) > 1e-4f ? glm::normalize(r) : glm::vec3(0)) * emitRadius * std::cbrt(random01());
    }
    // The draw is mapped to -1..1, so speed 2 with a spread of 0.25 gives 1.5 to 2.5. The object's
    // rotation is applied here once, so turning it later does not bend particles in flight.
    p.velocity = frame * local * (speed * (1.0f + speedSpread * (random01() * 2.0f - 1.0f)));
    // The floor keeps life above zero, since size_of and color_of divide by it.
    p.life = std::max(0.01f, lifetime * (1.0f + lifetimeSpread * (random01() * 2.0f - 1.0f)));
    particles_.push_back(p);
  }
}

// A step of zero or less changes nothing, not even the carry.
void ParticleEmitter::simulate(float dt) {
  if (dt <= 0.0f) return;
  // Age and move; the dead are swapped out (order does not matter: drawing sorts).
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.life) {
      // The last particle moves into this slot and i stays put, so it gets its own step on the
      // next pass.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    // Velocity is updated before position, so a particle moves with this step's acceleration
    // already included.
    p.velocity += acceleration * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  // At a rate of 20 and steps of 0.016 s each step owes 0.32; the fourth reaches 1.28, emits one
  // and carries 0.28.
  carry_ += rate * dt;
  const int due = static_cast<int>(carry_);
  carry_ -= static_cast<float>(due);
  // Emitting after the ageing loop leaves newborns at age 0 at their birth point until the next
  // step.
  emit(due);
}

// Halfway through its life a particle growing from 0.1 to 0.3 measures 0.2.
float ParticleEmitter::size_of(const Particle& p) const noexcept {
  const float f = std::clamp(p.age / p.life, 0.0f, 1.0f);
  return startSize + (endSize - startSize) * f;
}

glm::vec4 ParticleEmitter::color_of(const Particle& p) const noexcept {
  const float f = std::clamp(p.age / p.life, 0.0f, 1.0f);
  return startColor + (endColor - startColor) * f;
}

TypeInfo ParticleEmitter::describe() {
  return TypeBuilder<ParticleEmitter>("ParticleEmitter")
      .field("rate", &ParticleEmitter::rate)
      .field("burst", &ParticleEmitter::burst)
      .field("maxParticles", &ParticleEmitter::maxParticles)
      .field("lifetime", &ParticleEmitter::lifetime)
      .field("lifetimeSpread", &ParticleEmitter::lifetimeSpread)
      .field("speed", &ParticleEmitter::speed)
      .field("speedSpread", &ParticleEmitter::speedSpread)
      .field("direction", &ParticleEmitter::direction)
      .field("coneAngle", &ParticleEmitter::coneAngle)
      .field("emitRadius", &ParticleEmitter::emitRadius)
      .field("acceleration", &ParticleEmitter::acceleration)
      .field("startSize", &ParticleEmitter::startSize)
      .field("endSize", &ParticleEmitter::endSize)
      .field("startColor", &ParticleEmitter::startColor)
      .field("endColor", &ParticleEmitter::endColor)
      .field("blend", &ParticleEmitter::blend)
      .field("seed", &ParticleEmitter::seed)
      .property("alive", [](const ParticleEmitter& e) { return static_cast<int>(e.alive()); })
      // Switched on with a rate: new particles keep coming (a burst alone is over at once).
      .property("emitting", [](const ParticleEmitter& e) { return e.is_active_and_enabled() && e.rate > 0.0f; })
      .build();
}

}  // namespace eng
