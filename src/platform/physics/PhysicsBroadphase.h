#pragma once
// The physics world's broadphase: Bullet's two box trees (proxies that moved lately, and those
// at rest), kept balanced when many proxies come at once.
//
// Bullet inserts a proxy by walking down to the leaf nearest to it and pairing with that leaf.
// Proxies that arrive in a row of neighbours (a level's walls and pillars, switched on together)
// each land next to the one before, so the tree grows into a chain as long as the row, and every
// later insert and query walks the chain. A batch inserted in balanced_order() (the median along
// the widest axis first, then the medians of both halves, and so on) keeps the tree about
// log2(n) deep instead. Bullet also moves proxies that stayed still for two steps into the
// resting tree one by one, in the order they came: a batch of those is moved here first, in the
// same order.
#include <cstddef>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace eng::physics_detail {

class PhysicsBroadphase final : public btDbvtBroadphase {
 public:
  // Below this many proxies at once the order they came in is kept (it cannot make a deep chain).
  static constexpr std::size_t kBalancedBatch = 64;

  // The indices of `centres` in an order that keeps a tree balanced when inserted one by one.
  [[nodiscard]] static std::vector<std::size_t> balanced_order(const std::vector<btVector3>& centres);

  void calculateOverlappingPairs(btDispatcher* dispatcher) override;

 private:
  // Moves the proxies that Bullet's next pass would move into the resting tree, when they are many.
  void rest_next_stage();
};

}  // namespace eng::physics_detail
