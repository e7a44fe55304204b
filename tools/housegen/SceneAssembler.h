#pragma once
// The whole play scene from the authoring folder: the house, the levels, the player, then the
// hand-written scene fragments (authoring/scene/*.json) with their patches, and the text of the
// scene file. The same source always gives the same bytes.
//
// A fragment file: {"objects": [scene objects, as they stand], "patches": [patch, ...]}
//   - objects are appended at the scene's top level, in file order;
//   - a patch {"target": "PickWire" | "Levels/Level3/PickWire", "components": [...], "children": [...],
//     other keys} merges into a generated object as a template instance does: components by type
//     (field by field), children by name, other keys replace;
//   - a string "$levels.KEY" anywhere in them becomes the table of KEY over the ten levels
//     (LevelBuilder::table).
// A level sheet's "finale" holds patches of the same form on that level's own objects
// (Levels/LevelN/...); they are applied first, level by level, then the fragments' in file order.
// Every generated object whose name is unique in the scene gets that name as its id ("#PickWire").
#include <filesystem>
#include <string>

#include "Json.h"
#include "PlanModel.h"

namespace housegen {

struct Generated {
  Json scene;
  PlanModel plan;
};

[[nodiscard]] Generated generate(const std::filesystem::path& authoring_root);
// The scene file's text: one object per line, children indented under it, so a change shows as a
// small diff.
[[nodiscard]] std::string scene_text(const Json& scene);

}  // namespace housegen
