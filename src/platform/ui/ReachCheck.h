#pragma once
// Can a player reach every control of a panel? For each active, enabled and interactable pointer
// target (Button, Slider, on-screen control) at or below `root`:
//  - its whole rectangle must lie inside the screen's safe area (Screen.h), and
//  - a touch at its centre and at four points around it (30 % of its size out from the centre)
//    must reach it, not something drawn over it.
// A target that one blocking widget covers completely (a lock over a level button, a dialog over
// the panel below) is covered on purpose and is not a fault; a partial cover is.
#include <string>
#include <vector>

namespace eng {

class SceneObject;
class World;

// One line per fault ("Canvas/Shop/Close lies outside the safe area ..."); empty: all reachable.
[[nodiscard]] std::vector<std::string> reach_faults(World& world, const SceneObject& root);

}  // namespace eng
