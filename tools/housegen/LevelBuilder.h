#pragma once
// The ten level sheets (authoring/levels/*.json) as scene objects. A sheet holds one level's data:
//
//   {"level": 3, "title": "...", "timeLimit": 150, "dialogue": "...", "note": "...",
//    "start": {"at": [x, y, z], "yaw": 180, "room": "Garden"},
//    "content": [things],   under Levels/Level3, switched on when play begins
//    "hand":    [things],   under the player's hand, each switched off until carried
//    "opening": [things],   under Levels/Opening/OpeningCutScene3, switched on while it plays
//    "finale":  [patches]}  what makes the end cut scene play: patches (as in a scene fragment) on
//                           objects under Levels/Level3, applied before the fragments' patches
//
// A sheet may be split across files with the same "level": their lists are joined.
#include <map>
#include <string>
#include <vector>

#include "Json.h"
#include "PlanModel.h"
#include "ThingBuilder.h"

namespace housegen {

struct BuiltLevels {
  Json levels;                 // the "Levels" root
  std::vector<Json> hand;      // children of the player's hand
};

class LevelBuilder {
 public:
  static constexpr int kLevels = 10;

  LevelBuilder(const std::map<int, Json>& sheets, const std::map<int, std::string>& files);

  [[nodiscard]] BuiltLevels build(const ThingBuilder& things, PlanModel& plan) const;

  // What "$levels.KEY" stands for in a scene fragment: one entry per level index 0..9.
  //  root, start, opening: references "#Level1"..., "#StartPosition1"..., "#OpeningCutScene1"...
  //  any other key: that key of each sheet (every sheet must have it).
  [[nodiscard]] Json table(const std::string& key, const std::string& where) const;

 private:
  const std::map<int, Json>& sheets_;
  const std::map<int, std::string>& files_;
};

}  // namespace housegen
