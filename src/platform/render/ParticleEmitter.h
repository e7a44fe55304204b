#pragma once
// A small particle effect (fire, smoke, sparks, drops, foam): particles born at a steady rate from
// the object, flying out in a cone, slowed or pulled by a constant acceleration, growing or shrinking
// and changing colour over their life. Simulated on game time, so pause freezes an effect mid-air.
// Particles live in world space once born: a moving emitter leaves a trail.
//
// The desktop draws each particle as a camera-facing soft disc ("blend": "alpha", sorted back to
// front with the other translucent particles) or as a glow that adds light ("blend": "add", order
// free). Headless runs simulate the same particles and draw nothing.
//
// Switching the object or the component off clears its particles; switching it on starts over
// (with `burst` particles at once).
//
// Designer keys (defaults): rate (20 per second), burst (0), maxParticles (256), lifetime (1.5 s),
// lifetimeSpread (0.25: each life is lifetime x 1 +- that fraction), speed (1 m/s), speedSpread
// (0.25), direction ([0, 1, 0], in the object's frame), coneAngle (20 degrees either side),
// emitRadius (0 m: a point; else a sphere), acceleration ([0, 0, 0] m/s^2, world), startSize
// (0.1 m), endSize (0.3 m), startColor ([1, 1, 1, 1]), endColor ([1, 1, 1, 0]), blend ("alpha" or
// "add"), seed (1: the same effect plays the same way every run).
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"

namespace eng {

struct TypeInfo;

struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float life = 1.0f;
};

enum class ParticleBlend { Alpha, Add };

class ParticleEmitter : public Behaviour {
 public:
  float rate = 20.0f;
  int burst = 0;
  int maxParticles = 256;
  float lifetime = 1.5f;
  float lifetimeSpread = 0.25f;
  float speed = 1.0f;
  float speedSpread = 0.25f;
  glm::vec3 direction{0.0f, 1.0f, 0.0f};
  float coneAngle = 20.0f;
  float emitRadius = 0.0f;
  glm::vec3 acceleration{0.0f};
  float startSize = 0.1f;
  float endSize = 0.3f;
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
  std::string blend = "alpha";
  int seed = 1;

  void on_create() override;
  void on_enable() override;
  void on_disable() override;
  void on_update() override;

  // Advances the effect by dt seconds (what the per-frame handler does with the frame's game time).
  void simulate(float dt);

  [[nodiscard]] const std::vector<Particle>& particles() const noexcept { return particles_; }
  [[nodiscard]] std::size_t alive() const noexcept { return particles_.size(); }
  [[nodiscard]] ParticleBlend blend_mode() const noexcept { return blend_ == 1 ? ParticleBlend::Add : ParticleBlend::Alpha; }
  // Size and colour of a particle at its age.
  [[nodiscard]] float size_of(const Particle& p) const noexcept;
  [[nodiscard]] glm::vec4 color_of(const Particle& p) const noexcept;

  static TypeInfo describe();

 private:
  void emit(int count);
  [[nodiscard]] float random01() noexcept;

  std::vector<Particle> particles_;
  float carry_ = 0.0f;  // fraction of a particle owed from earlier frames
  std::uint32_t rng_ = 1;
  int blend_ = 0;       // 0 alpha, 1 add (checked once at creation)
};

}  // namespace eng
