/*
 * Keeps the pranks as constant data, with the functions that data points at, and numbers the names
 * it uses. A row does nothing by itself: its hooks and steps are plain functions that receive the
 * controller and switch its objects, flags and hints by name, keeping no state of their own. In a
 * level the control runs from placing an item, through its hook and delayed step or a pressed
 * target, to the step that switches on the hide zone. The name lists are built from the rows on
 * first use, so the order of rows and columns decides each name's index.
 */
#include "level/PrankTable.h"

#include <stdexcept>
#include <string>
#include <unordered_map>

#include "level/CrosshairReticle.h"
#include "level/RequiredComponent.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/DataReport.h"
#include "platform/core/MissingReference.h"
#include "platform/core/SceneObject.h"

namespace game {

using C = CrosshairReticle;

namespace {

// These texts are shared, so an edit shows in several levels: kHideNow in 2 and 5, kHideBoy in 7,
// 8 and 9, kHideRing in 4 and 6.
constexpr const char* kHideNow = "Hurry Up Now Hide Your Self in Room before teacher come";
constexpr const char* kHideBoy = "Hurry Up boy hide your self before teacher Come";
constexpr const char* kHideRing = "Now Hide Your Self Before Techer Come";

// A row object's component the hooks and steps use, declared once for the load check and the use.
template <class Comp>
struct RowRequired {
  const char* object;
  const char* component;
  // Throws MissingReference when the object lacks the component, which ends the calling hook at
  // that point; whatever the hook switched before it stays switched.
  [[nodiscard]] Comp& of(const C& c) const { return required<Comp>(*c.prank_object(object), object, component); }
  // Passes a null object on as null, which the report function skips, so an object that was not
  // found gets no second message here.
  void check(const C& c, eng::DataReport& report) const {
    report_missing_component<Comp>(report, object, c.prank_object(object).get(), component);
  }
};

// Each object named here must also stand in a row, because the controller only holds objects the
// rows name; these four are in the `further` lists of levels 5, 6 and 10.
constexpr RowRequired<eng::Animator> kScissorAnim{"ScissorAnim", "Animator"};
constexpr RowRequired<eng::Animator> kGasButton{"GasButton", "Animator"};
constexpr RowRequired<eng::Animator> kDropSawAnim{"DropSawAnim", "Animator"};
constexpr RowRequired<eng::AudioSource> kSawSound{"SawSound", "AudioSource"};

}  // namespace

// What rows do beyond the common steps, and the prank steps each scheduled by its row's placing;
// they use the controller's private helpers.
struct PrankHooks {
  static eng::Ref<eng::SceneObject>& o(C& c, std::string_view name) { return c.prank_object(name); }
  static void on(C& c, std::string_view name, bool active = true) { o(c, name)->set_active(active); }

  // Clears the screen for the wait between placing and the prank step. The steps that follow it (3
  // s later in level 2, 2 s in level 5) must therefore switch the box on again themselves.
  static void hint_off(C& c) { c.hint_box(false); }
  static void chili_spot_on_again(C& c) { on(c, "DropChiliTrigger"); }
  // Level 3 has no prank step, so the hide zone and the hint to hide come straight from the
  // placing.
  static void wire_placed(C& c) {
    on(c, "HideObejctTrigger3");
    c.write_hint("Hurry Up Now Hide Your Self behind the Sofa before teacher come");
  }
  // Leads to the bell and not to hiding: the hide zone stays untouched until bell_rung, which
  // gives the order trap, bell, hide.
  static void trap_placed(C& c) {
    c.write_hint("Hurry Up Now press the bell");
    on(c, "DoorBellObject");
    c.prank_flag("DTrap") = false;
  }
  // The bell closes the main door on the trap.
  static void bell_rung(C& c) {
    c.play(c.DoorBell);
    c.write_hint(kHideRing);
    on(c, "HideObejctTrigger4");
    // Both leaves are closed by name; leaving one out would keep half of the doorway open.
    c.set_open("maindoorleft", false);
    c.set_open("maindoorright", false);
    c.prank_flag("PressRing") = false;
  }
  // The first half of level 6: it switches on the trigger for the gas button, and gas_opened then
  // switches on the hide zone.
  static void cylinder_placed(C& c) {
    on(c, "GasButtonTrigger");
    c.write_hint("Hurry Up Now Open Gas using Gas Button!");
    c.prank_flag("DBombCylinder") = false;
  }
  static void gas_opened(C& c) {
    c.play(c.PickupSFX);
    c.write_hint(kHideRing);
    on(c, "HideObejctTrigger6");
    // Takes back what cylinder_placed switched on, now that the button has done its work.
    on(c, "GasButtonTrigger", false);
    // No state is named: enabling the animator is what sets the animation going, so the scene has
    // to keep it disabled until this moment.
    kGasButton.of(c).set_enabled(true);
    c.prank_flag("PGasButton") = false;
  }
  static void lighter_placed(C& c) { on(c, "FireEffect"); }
  static void jelli_placed(C& c) { on(c, "JelliEffect"); }
  // Hides the hint during the 3 s until ShempoPrank, which switches the box back on.
  static void shempo_placed(C& c) {
    on(c, "ShempoEffect");
    c.hint_box(false);
  }
  // Animation and sound start at the placing, while the hint and the hide zone wait for SawPrank 3
  // s later. Either `of` call throws if its component is absent, and the lines below it are then
  // not reached.
  static void saw_placed(C& c) {
    kDropSawAnim.of(c).set_enabled(true);
    kSawSound.of(c).play();
    c.prank_flag("DSaw") = false;
  }

  // [SECTION] the prank steps

  static void ChiliBottlePrank(C& c) {
    // The placed copy that the placing switched on goes away again after the 3 s delay.
    on(c, "DropTableChiliBottle", false);
    on(c, "HideObjectTrigger2");
    c.hint_box(true);
    c.write_hint(kHideNow);
  }
  static void ScissorAnimation(C& c) {
    kScissorAnim.of(c).set_enabled(true);
    on(c, "HideObejctTrigger5");
    c.hint_box(true);
    c.write_hint(kHideNow);
  }
  // Level 7 has no on_place hook, so nothing has hidden the hint box since the pick-up and only
  // its text is replaced.
  static void OilBottlePrank(C& c) {
    on(c, "OilDropEffect");
    on(c, "HideObejctTrigger7");
    on(c, "DropOil", false);
    c.write_hint(kHideBoy);
  }
  static void QuizPaperPrank(C& c) {
    on(c, "HideObejctTrigger8");
    c.write_hint(kHideBoy);
  }
  // Opens no hide zone, since level 9 is only half done: it puts the second item into the house,
  // and that item's own step, ShempoPrank, opens the zone.
  static void JelliPrank(C& c) {
    on(c, "DropJelli", false);
    on(c, "PickShempo");
    c.write_hint("Now Collect the Shoap Bottle and using this Hide jelli Effect");
  }
  // Switches the box on before writing because shempo_placed hid it.
  static void ShempoPrank(C& c) {
    c.hint_box(true);
    c.write_hint(kHideBoy);
    on(c, "DropShempo", false);
    on(c, "HideObejctTrigger9");
  }
  static void SawPrank(C& c) {
    c.write_hint("Hurry Up! hide your self before teacher Come");
    on(c, "HideObejctTrigger10");
  }
};

namespace prank {

namespace {

using H = PrankHooks;

// A prank step under its method name.
#define S(name) Step{#name, &H::name}

// Built on the first call and never changed, so pointers to rows and views of their names stay
// valid for the rest of the run. The fields of a row must be written in the order the struct
// declares them. S(SawPrank) expands to the text "SawPrank" and the function of that name, so the
// two can't differ.
const std::vector<Row>& table() {
  static const std::vector<Row> rows = {
      {.level = 2,  // chili into the pizza
       .items = {{.pick = {"PickChiliBottle", "TableChiliBottle"}, .drop = {"DropChiliBottle", "DropChiliBottle"},
                  .house = "PickTableChiliBottle", .hand = "PlayerChiiliBottle", .placed = "DropTableChiliBottle",
                  .spot = "DropChiliTrigger",
                  .hint = "Go Find the spot on the table on top Floor where teacher drop her yami pizza.", .icon = 1,
                  .on_place = H::hint_off, .prank = S(ChiliBottlePrank), .delay = 3.0f}},
       .hide_zone = "HideObjectTrigger2", .cut_scene = "Level2CutScene", .teacher = "Level2TeacherWalking",
       .on_hide = H::chili_spot_on_again},

      {.level = 3,  // the wire at the tv: placing it is the prank
       .items = {{.pick = {"PickWire", "PWire"}, .drop = {"DropWire", "DWire"},
                  .house = "PickWire", .hand = "PlayerHnadWire", .placed = "DropWire", .spot = "DropWireTrigger",
                  .hint = "Go Find the Tv Lanch Room and Place it Wire", .icon = 2, .on_place = H::wire_placed}},
       .hide_zone = "HideObejctTrigger3", .cut_scene = "Level3CutScene", .teacher = "Level3TeacherWalking"},

      {.level = 4,  // the mouse trap inside the main door, then the bell
       .items = {{.pick = {"PickTrap", "PTrap"}, .drop = {"DropTrap", "DTrap"},
                  .house = "PickTrap", .hand = "PlayerHnadTrap", .placed = "DropTrap", .spot = "DropTrapTrigger",
                  .hint = "Go Find the place on main door Where you drop the Mouse Trap", .icon = 3,
                  .on_place = H::trap_placed}},
       .press = Press{{"PRing", "PressRing"}, H::bell_rung},
       .further = {"DoorBellObject"},
       .hide_zone = "HideObejctTrigger4", .cut_scene = "Level4CutScene", .teacher = "Level4TeacherWalking"},

      {.level = 5,  // scissors to the party dress
       .items = {{.pick = {"PickScissor", "PScissor"}, .drop = {"DropScissor", "DScissor"},
                  .house = "PickScissor", .hand = "PlayerHnadScissor", .placed = "DropScissor",
                  .spot = "DropScissorTrigger",
                  .hint = "Go Find the place on where teacher place her party dress in ground floor room", .icon = 4,
                  .on_place = H::hint_off, .prank = S(ScissorAnimation), .delay = 2.0f}},
       .further = {"ScissorAnim"},
       .hide_zone = "HideObejctTrigger5", .cut_scene = "Level5CutScene", .teacher = "Level5TeacherWalking"},

      {.level = 6,  // the gas cylinder by the stove, then the gas button
       .items = {{.pick = {"PickBombCylinder", "PBombCylinder"}, .drop = {"DropBombCylinder", "DBombCylinder"},
                  .house = "PickBombCylinder", .hand = "PlayerHnadBombCylinder", .placed = "DropBombCylinder",
                  .spot = "DropBombCylinderTrigger", .hint = "Drop The Danger Probs into the Kitchen near Gas",
                  .icon = 5, .on_place = H::cylinder_placed}},
       .press = Press{{"GasButton", "PGasButton"}, H::gas_opened},
       .further = {"GasButton", "GasButtonTrigger"},
       .hide_zone = "HideObejctTrigger6", .cut_scene = "Level6CutScene", .teacher = "Level6TeacherWalking"},

      {.level = 7,  // oil on the garden path
       .items = {{.pick = {"PickOil", "POil"}, .drop = {"DropOil", "DOil"},
                  .house = "PickOil", .hand = "PlayerHnadOil", .placed = "DropOil", .spot = "DropOilTrigger",
                  .hint = "Go Find the Spot where you Drop the oil before teacher coming", .icon = 6,
                  .prank = S(OilBottlePrank), .delay = 3.0f}},
       .further = {"OilDropEffect"},
       .hide_zone = "HideObejctTrigger7", .cut_scene = "Level7CutScene", .teacher = "Level7TeacherWalking"},

      {.level = 8,  // the lighter to the quiz papers
       .items = {{.pick = {"PickLighter", "PLighter"}, .drop = {"DropLighter", "DLighter"},
                  .house = "PickLighter", .hand = "PlayerHnadLighter", .placed = "DropLighter",
                  .spot = "DropLighterTrigger", .hint = "Go Find the Spot where Teacher place her Quiz paper",
                  .icon = 7, .on_place = H::lighter_placed, .prank = S(QuizPaperPrank), .delay = 3.0f}},
       .further = {"FireEffect"},
       .hide_zone = "HideObejctTrigger8", .cut_scene = "Level8CutScene", .teacher = "Level8TeacherWalking"},

      {.level = 9,  // jelli into the tub; its step puts the shempo in the house, which goes in after it
       .items = {{.pick = {"PickJelli", "PJelli"}, .drop = {"DropJelli", "DJelli"},
                  .house = "PickJelli", .hand = "PlayerHnadJelli", .placed = "DropJelli", .spot = "DropJelliTrigger",
                  .hint = "Drop the jelli into the Tub!", .icon = -1, .on_place = H::jelli_placed,
                  .prank = S(JelliPrank), .delay = 3.0f},
                 {.pick = {"PickShempo", "PShempo"}, .drop = {"DropShempo", "DShempo"},
                  .house = "PickShempo", .hand = "PlayerHnadShempo", .placed = "DropShempo",
                  .spot = "DropShempoTrigger", .hint = "Drop the Shempo into the Tub!", .icon = 8,
                  .on_place = H::shempo_placed, .prank = S(ShempoPrank), .delay = 3.0f}},
       .further = {"JelliEffect", "ShempoEffect"},
       .hide_zone = "HideObejctTrigger9", .cut_scene = "Level9CutScene", .teacher = "Level9TeacherWalking"},

      {.level = 10,  // saw the ladder
       .items = {{.pick = {"PickSaw", "PSaw"}, .drop = {"DropSaw", "DSaw"},
                  .house = "PickSaw", .hand = "PlayerHnadSaw", .placed = "DropSaw", .spot = "DropSawTrigger",
                  .hint = "Go Find the Spot where teacher place the ladder", .icon = 9, .on_place = H::saw_placed,
                  .prank = S(SawPrank), .delay = 3.0f}},
       .further = {"DropSawAnim", "SawSound"},
       .hide_zone = "HideObejctTrigger10", .cut_scene = "Level10CutScene", .teacher = "Level10TeacherWalking"},
  };
  return rows;
}

#undef S

}  // namespace

std::span<const Row> rows() { return table(); }

// Expects the player's count, not the saved index: saved index 1 is level 2 and finds the chili
// row, while passing the 1 itself finds nothing.
const Row* of_level(int level) {
  for (const Row& r : table())
    if (r.level == level) return &r;
  return nullptr;
}

namespace {

// A two-way numbering: list[i] is a name and entry[name] is its i. The views point at the string
// literals of the rows, so no text is copied.
struct Names {
  std::vector<std::string_view> list;
  std::unordered_map<std::string_view, std::size_t> entry;
  // The name must not be null, so every item needs its four objects and every row its zone, cut
  // scene and teacher.
  void add(const char* name) {
    // The size before the append is the new index, so the first name gets 0. A duplicate is
    // refused before the list grows; as this runs while a static is being built, the static stays
    // unbuilt and the next call throws again.
    if (!entry.emplace(name, list.size()).second)
      throw std::logic_error(std::string("two prank rows give the name \"") + name + "\"");
    list.emplace_back(name);
  }
  [[nodiscard]] std::size_t of(std::string_view name, const char* what) const {
    const auto it = entry.find(name);
    if (it == entry.end())
      throw eng::MissingReference(std::string("no prank row gives the ") + what + " \"" + std::string(name) + "\"");
    return it->second;
  }
};

// Goes row by row, pick before drop, then the pressed target. Level 2 takes 0 and 1, level 3 takes
// 2 and 3, and level 4 takes PTrap 4, DTrap 5 and PressRing 6.
const Names& flags() {
  static const Names n = [] {
    Names f;
    for (const Row& row : table()) {
      for (const Item& item : row.items) {
        f.add(item.pick.flag);
        f.add(item.drop.flag);
      }
      if (row.press) f.add(row.press->target.flag);
    }
    return f;
  }();
  return n;
}

const Names& objects() {
  static const Names n = [] {
    Names o;
    for (const Row& row : table()) {
      // The column loop is the outer one, so a row with two items lists both houses before the
      // first hand: PickJelli, PickShempo, PlayerHnadJelli, and so on.
      for (auto column : {&Item::house, &Item::hand, &Item::placed, &Item::spot})
        for (const Item& item : row.items) o.add(item.*column);
      for (const char* further : row.further) o.add(further);
    }
    // These follow all the item and further objects, one column at a time. With 40 item objects
    // and 10 further ones, the nine hide zones take 50 to 58, the cut scenes 59 to 67 and the
    // teachers 68 to 76.
    for (auto column : {&Row::hide_zone, &Row::cut_scene, &Row::teacher})
      for (const Row& row : table()) o.add(row.*column);
    return o;
  }();
  return n;
}

}  // namespace

std::span<const std::string_view> flag_names() { return flags().list; }
std::span<const std::string_view> object_names() { return objects().list; }
std::size_t flag_entry(std::string_view name) { return flags().of(name, "flag"); }
std::size_t object_entry(std::string_view name) { return objects().of(name, "object"); }

// The sound is checked apart because its component type differs and can't share a list with the
// animators. A new RowRequired constant must be added here, or its missing component shows only
// when the hook runs.
void check_required(const CrosshairReticle& c, eng::DataReport& report) {
  kSawSound.check(c, report);
  for (const auto* animated : {&kScissorAnim, &kGasButton, &kDropSawAnim}) animated->check(c, report);
}

}  // namespace prank

}  // namespace game
