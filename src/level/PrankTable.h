#pragma once
// The pranks of levels 2 to 10, one row each (PrankTable.cpp): what the player picks up and where
// it goes, the hints, the icon, the prank step and its delay, the hide zone, the end cut scene and
// the walking teacher. CrosshairReticle keeps the mechanism (the aim step, the two buttons, the
// doors and the trigger contacts) and reads these rows; it holds the rows' flags and objects in
// tables, one entry per name a row gives, and describes each under that name (PWire, PickWire...),
// so scene data and `expect field` reach them as before.
//
// A row names its objects by their scene id ("PickWire" is the object with "id": "PickWire"): the
// scene load finds them, and one that is missing is one warning naming the file, the object and
// the field. Adding a prank: its row (with its hooks and, if it has one, its prank step) in
// PrankTable.cpp, its objects with those ids in the level's sheet. Nothing else lists them.
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace eng {
class DataReport;
}  // namespace eng

namespace game {

class CrosshairReticle;

namespace prank {

// What a row does beyond the common steps (the bell, the gas button, the saw's sound ...), and a
// prank step run after its delay.
using Hook = void (*)(CrosshairReticle&);

// A tag the aim ray reacts to and the target flag it sets.
struct Target {
  const char* tag = nullptr;
  const char* flag = nullptr;
};

// A step with the method name it is described (and called by a scenario) under.
struct Step {
  const char* name = nullptr;
  Hook run = nullptr;
};

// An item carried from the house to its spot. Picking it up (pick tag, pick-up button): the item
// in the house off, the hand copy and the spot on, the hint box on with the hint, the icon on.
// Placing it (drop tag, action button): the placed copy on, the hand copy and the spot off, then
// on_place, then the prank step after its delay.
struct Item {
  Target pick{}, drop{};
  const char *house = nullptr, *hand = nullptr, *placed = nullptr, *spot = nullptr;
  const char* hint = nullptr;
  int icon = -1;  // the InventoryImage entry; -1: none
  Hook on_place = nullptr;
  Step prank{};  // none: the placing itself sets the prank off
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
  std::vector<const char*> further{};  // the level's other objects the hooks and steps switch
  const char *hide_zone = nullptr, *cut_scene = nullptr, *teacher = nullptr;
  // When the player hides, after the player and the controls went off (level 2: the chili spot on
  // again, for the pizza cut scene).
  Hook on_hide = nullptr;
};

// Every row, by level.
[[nodiscard]] std::span<const Row> rows();
// The row of a level as the player counts it; null for level 1 and any other without a prank.
[[nodiscard]] const Row* of_level(int level);

// The rows' flag and object names, each once, in the order the controller describes them (the
// flags; then each row's house, hand, placed and spot objects and its further ones; then every
// row's hide zone, cut scene and teacher). A name's entry is its index in the controller's table.
[[nodiscard]] std::span<const std::string_view> flag_names();
[[nodiscard]] std::span<const std::string_view> object_names();
// The entry of a name the rows give; a name no row gives ends the handler (missing reference).
[[nodiscard]] std::size_t flag_entry(std::string_view name);
[[nodiscard]] std::size_t object_entry(std::string_view name);

// The load check of the components the rows' hooks and steps use on their objects.
void check_required(const CrosshairReticle& c, eng::DataReport& report);

}  // namespace prank
}  // namespace game
