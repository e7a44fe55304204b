#pragma once
// The read-only state every end cut scene shows (for `dump` and `expect field`).
#include "cutscenes/CutSceneChain.h"
#include "platform/core/TypeBuilder.h"

namespace game {

template <class T>
eng::TypeBuilder<T> chain_type(const char* name) {
  eng::TypeBuilder<T> b(name);
  b.property("started", [](const T& c) { return c.chain_started(); });
  b.property("lastStep", [](const T& c) { return c.last_step(); });
  return b;
}

}  // namespace game
