#pragma once
// The flow's program-wide state: the one live instance of each component that others call. Kept in
// eng::program().state<FlowStatics>() so every run (and every test) starts empty, and a Ref to an
// earlier scene's component reads as gone.
#include "platform/core/Ref.h"

namespace game {

class LoadingManager;
class Shopping;

struct FlowStatics {
  eng::Ref<LoadingManager> loadingManager;
  eng::Ref<Shopping> shopping;
};

}  // namespace game
