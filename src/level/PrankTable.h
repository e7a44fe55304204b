#pragma once
// The pranks of levels 2 to 10, one row each (PrankTable.cpp): what the player picks up and where
// it goes, the hints, the icon, the prank step and its delay, the hide zone, the end cut scene and
// the walking teacher. CrosshairReticle holds the fields (under the names the scene data uses) and
// the mechanism: the aim step, the two buttons, the doors and the trigger contacts read these rows,
// and its target flags and self-description are derived from them.
//
// Adding a prank: its fields in CrosshairReticle.h, its row (and, if it has one, its prank step)
// in PrankTable.cpp. Nothing else lists them.
#include <optional>
#include <span>
#include <vector>

#include "platform/core/Ref.h"

namespace eng {
class DataReport;
class SceneObject;
}  // namespace eng

namespace game {

class CrosshairReticle;

namespace prank {

using Flag = bool CrosshairReticle::*;
using Object = eng::Ref<eng::SceneObject> CrosshairReticle::*;
using Step = void (CrosshairReticle::*)();
// What a row does beyond the common steps (the bell, the gas button, the saw's sound ...).
using Hook = void (*)(CrosshairReticle&);

// A field with the name it has in scene data.
template <class Member>
struct Named {
  const char* name = nullptr;
  Member member = nullptr;
};

// A tag the aim ray reacts to and the target flag it sets.
struct Target {
  const char* tag = nullptr;
  Named<Flag> flag{};
};

// An item carried from the house to its spot. Picking it up (pick tag, pick-up button): the item
// in the house off, the hand copy and the spot on, the hint box on with the hint, the icon on.
// Placing it (drop tag, action button): the placed copy on, the hand copy and the spot off, then
// on_place, then the prank step after its delay.
struct Item {
  Target pick{}, drop{};
  Named<Object> house{}, hand{}, placed{}, spot{};
  const char* hint = nullptr;
  int icon = -1;  // the InventoryImage entry; -1: none
  Hook on_place = nullptr;
  Named<Step> prank{};  // none: the placing itself sets the prank off
  float delay = 0.0f;
};

// A second target of the level that is pressed, not carried (the bell, the gas button): the
// pick-up button runs on_pick, right after the level's items.
struct Press {
  Target target{};
  Hook on_pick = nullptr;
};

struct Row {
  int level = 0;  // as the player counts (saved index + 1)
  std::vector<Item> items{};
  std::optional<Press> press{};
  std::vector<Named<Object>> further{};  // the level's other objects the hooks and steps switch
  Named<Object> hide_zone{}, cut_scene{}, teacher{};
  // When the player hides, after the player and the controls went off (level 2: the chili spot on
  // again, for the pizza cut scene).
  Hook on_hide = nullptr;
};

// Every row, by level.
[[nodiscard]] std::span<const Row> rows();
// The row of a level as the player counts it; null for level 1 and any other without a prank.
[[nodiscard]] const Row* of_level(int level);
// The load check of the components the rows' hooks and steps use on their objects.
void check_required(const CrosshairReticle& c, eng::DataReport& report);

}  // namespace prank
}  // namespace game
