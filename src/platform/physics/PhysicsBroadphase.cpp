#include "platform/physics/PhysicsBroadphase.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace eng::physics_detail {

std::vector<std::size_t> PhysicsBroadphase::balanced_order(const std::vector<btVector3>& centres) {
  const std::size_t n = centres.size();
  std::vector<std::size_t> idx(n);
  std::iota(idx.begin(), idx.end(), std::size_t{0});
  std::vector<std::size_t> out;
  out.reserve(n);
  // Breadth first: every median of one depth goes in before any of the next, so the first
  // inserts spread over the whole batch and the later ones find a shallow spot near them.
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
  ranges.reserve(n);
  ranges.emplace_back(0, n);
  for (std::size_t head = 0; head < ranges.size(); ++head) {
    const auto [a, b] = ranges[head];
    btVector3 lo = centres[idx[a]], hi = lo;
    for (std::size_t i = a + 1; i < b; ++i) {
      lo.setMin(centres[idx[i]]);
      hi.setMax(centres[idx[i]]);
    }
    const int axis = (hi - lo).maxAxis();
    const std::size_t m = a + (b - a) / 2;
    std::nth_element(idx.begin() + static_cast<std::ptrdiff_t>(a), idx.begin() + static_cast<std::ptrdiff_t>(m),
                     idx.begin() + static_cast<std::ptrdiff_t>(b), [&](std::size_t x, std::size_t y) {
                       const btScalar cx = centres[x][axis], cy = centres[y][axis];
                       return cx != cy ? cx < cy : x < y;
                     });
    out.push_back(idx[m]);
    if (a < m) ranges.emplace_back(a, m);
    if (m + 1 < b) ranges.emplace_back(m + 1, b);
  }
  return out;
}

void PhysicsBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  rest_next_stage();
  btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
}

void PhysicsBroadphase::rest_next_stage() {
  // The stage Bullet's collide() moves next; it finds it empty afterwards and moves nothing.
  const int next = (m_stageCurrent + 1) % STAGECOUNT;
  btDbvtProxy* first = m_stageRoots[next];
  std::vector<btDbvtProxy*> batch;
  for (btDbvtProxy* p = first; p != nullptr && batch.size() <= kBalancedBatch; p = p->links[1]) batch.push_back(p);
  if (batch.size() <= kBalancedBatch) return;
  for (btDbvtProxy* p = batch.back()->links[1]; p != nullptr; p = p->links[1]) batch.push_back(p);

  std::vector<btVector3> centres;
  centres.reserve(batch.size());
  for (btDbvtProxy* p : batch) {
    centres.push_back((p->m_aabbMin + p->m_aabbMax) * btScalar(0.5));
    m_sets[DYNAMIC_SET].remove(p->leaf);
  }
  for (const std::size_t i : balanced_order(centres)) {
    btDbvtProxy* p = batch[i];
    p->leaf = m_sets[FIXED_SET].insert(btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax), p);
    p->stage = STAGECOUNT;
  }
  // The whole stage list goes in front of the resting list as it stands.
  btDbvtProxy* last = batch.back();
  last->links[1] = m_stageRoots[STAGECOUNT];
  if (m_stageRoots[STAGECOUNT] != nullptr) m_stageRoots[STAGECOUNT]->links[0] = last;
  m_stageRoots[STAGECOUNT] = first;
  m_stageRoots[next] = nullptr;
  m_fixedleft = m_sets[FIXED_SET].m_leaves;
  m_needcleanup = true;
}

}  // namespace eng::physics_detail
