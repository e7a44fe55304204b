#pragma once
// The particles of a frame as the renderer wants them: translucent ones sorted back to front along
// the view (so nearer smoke covers farther smoke), additive ones in any order. Kept apart from the
// GL code so the order can be checked without a window.
#include <vector>

#include <glm/glm.hpp>

namespace eng {

class ParticleEmitter;

struct ParticleQuad {
  glm::vec3 position{0.0f};
  float size = 0.1f;
  glm::vec4 color{1.0f};
};

class ParticleDrawList {
 public:
  // Starts a frame seen from `eye` looking along `forward` (unit length).
  void begin(const glm::vec3& eye, const glm::vec3& forward);
  // Adds an emitter's live particles; those behind the eye, or fully faded, are left out.
  void add(const ParticleEmitter& emitter);
  void add(const ParticleQuad& quad, bool additive);
  // Sorts the translucent particles back to front.
  void finish();

  [[nodiscard]] const std::vector<ParticleQuad>& blended() const noexcept { return blended_; }
  [[nodiscard]] const std::vector<ParticleQuad>& added() const noexcept { return added_; }

 private:
  glm::vec3 eye_{0.0f};
  glm::vec3 forward_{0.0f, 0.0f, 1.0f};
  std::vector<ParticleQuad> blended_;
  std::vector<float> depth_;
  std::vector<ParticleQuad> added_;
  std::vector<std::size_t> order_;
  std::vector<ParticleQuad> scratch_;
};

}  // namespace eng
