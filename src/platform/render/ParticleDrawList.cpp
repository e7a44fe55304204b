/*
 * Gathers a frame's particles into a translucent and an additive list. The order is begin, then
 * the adds, then finish once, since depths are measured from the eye that begin stores.
 */
#include "platform/render/ParticleDrawList.h"

#include <algorithm>
#include <numeric>

#include "platform/render/ParticleEmitter.h"

namespace eng {

void ParticleDrawList::begin(const glm::vec3& eye, const glm::vec3& forward) {
  eye_ = eye;
  forward_ = forward;
  blended_.clear();
  depth_.clear();
  added_.clear();
}

void ParticleDrawList::add(const ParticleEmitter& emitter) {
  const bool additive = emitter.blend_mode() == ParticleBlend::Add;
  for (const Particle& p : emitter.particles()) add(ParticleQuad{p.position, emitter.size_of(p), emitter.color_of(p)}, additive);
}

// Depth is the distance along the view direction, not the straight-line distance to the eye.
void ParticleDrawList::add(const ParticleQuad& q, bool additive) {
  const float depth = glm::dot(q.position - eye_, forward_);
  if (depth <= 0.0f || q.color.w <= 0.0f) return;
  if (additive) {
    added_.push_back(q);
  } else {
    blended_.push_back(q);
    depth_.push_back(depth);
  }
}

// Sorts indices because depth_ runs parallel to blended_: depths 2, 5, 3 give the order 1, 2, 0.
// Swapping with scratch_ keeps both buffers' memory for the next frame.
void ParticleDrawList::finish() {
  order_.resize(blended_.size());
  std::iota(order_.begin(), order_.end(), std::size_t{0});
  std::sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) { return depth_[a] > depth_[b]; });
  scratch_.resize(blended_.size());
  for (std::size_t i = 0; i < order_.size(); ++i) scratch_[i] = blended_[order_[i]];
  blended_.swap(scratch_);
}

}  // namespace eng
