#include "level/PrankTable.h"

#include <string>

#include "level/CrosshairReticle.h"
#include "level/RequiredComponent.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/DataReport.h"
#include "platform/core/SceneObject.h"

namespace game {

using C = CrosshairReticle;

namespace {

constexpr const char* kHideNow = "Hurry Up Now Hide Your Self in Room before teacher come";
constexpr const char* kHideBoy = "Hurry Up boy hide your self before teacher Come";
constexpr const char* kHideRing = "Now Hide Your Self Before Techer Come";

// The components the hooks and steps use on the rows' objects.
constexpr RequiredOn<C, eng::Animator> kScissorAnim{"ScissorAnim", &C::ScissorAnim, "Animator"};
constexpr RequiredOn<C, eng::Animator> kGasButton{"GasButton", &C::GasButton, "Animator"};
constexpr RequiredOn<C, eng::Animator> kDropSawAnim{"DropSawAnim", &C::DropSawAnim, "Animator"};
constexpr RequiredOn<C, eng::AudioSource> kSawSound{"SawSound", &C::SawSound, "AudioSource"};

}  // namespace

// What rows do beyond the common steps; they use the controller's private helpers.
struct PrankHooks {
  static void hint_off(C& c) { c.hint_box(false); }
  static void chili_spot_on_again(C& c) { c.DropChiliTrigger->set_active(true); }
  static void wire_placed(C& c) {
    c.HideObejctTrigger3->set_active(true);
    c.write_hint("Hurry Up Now Hide Your Self behind the Sofa before teacher come");
  }
  static void trap_placed(C& c) {
    c.write_hint("Hurry Up Now press the bell");
    c.DoorBellObject->set_active(true);
    c.DTrap = false;
  }
  // The bell closes the main door on the trap.
  static void bell_rung(C& c) {
    c.play(c.DoorBell);
    c.write_hint(kHideRing);
    c.HideObejctTrigger4->set_active(true);
    c.set_open("maindoorleft", false);
    c.set_open("maindoorright", false);
    c.PressRing = false;
  }
  static void cylinder_placed(C& c) {
    c.GasButtonTrigger->set_active(true);
    c.write_hint("Hurry Up Now Open Gas using Gas Button!");
    c.DBombCylinder = false;
  }
  static void gas_opened(C& c) {
    c.play(c.PickupSFX);
    c.write_hint(kHideRing);
    c.HideObejctTrigger6->set_active(true);
    c.GasButtonTrigger->set_active(false);
    kGasButton.of(c).set_enabled(true);
    c.PGasButton = false;
  }
  static void lighter_placed(C& c) { c.FireEffect->set_active(true); }
  static void jelli_placed(C& c) { c.JelliEffect->set_active(true); }
  static void shempo_placed(C& c) {
    c.ShempoEffect->set_active(true);
    c.hint_box(false);
  }
  static void saw_placed(C& c) {
    kDropSawAnim.of(c).set_enabled(true);
    kSawSound.of(c).play();
    c.DSaw = false;
  }
};

namespace prank {

namespace {

using H = PrankHooks;

// A field with its scene-data name: F for flags, O for objects, S for prank steps.
#define F(name) Named<Flag>{#name, &C::name}
#define O(name) Named<Object>{#name, &C::name}
#define S(name) Named<Step>{#name, &C::name}

const std::vector<Row>& table() {
  static const std::vector<Row> rows = {
      {.level = 2,  // chili into the pizza
       .items = {{.pick = {"PickChiliBottle", F(TableChiliBottle)}, .drop = {"DropChiliBottle", F(DropChiliBottle)},
                  .house = O(PickTableChiliBottle), .hand = O(PlayerChiiliBottle), .placed = O(DropTableChiliBottle),
                  .spot = O(DropChiliTrigger),
                  .hint = "Go Find the spot on the table on top Floor where teacher drop her yami pizza.", .icon = 1,
                  .on_place = H::hint_off, .prank = S(ChiliBottlePrank), .delay = 3.0f}},
       .hide_zone = O(HideObjectTrigger2), .cut_scene = O(Level2CutScene), .teacher = O(Level2TeacherWalking),
       .on_hide = H::chili_spot_on_again},

      {.level = 3,  // the wire at the tv: placing it is the prank
       .items = {{.pick = {"PickWire", F(PWire)}, .drop = {"DropWire", F(DWire)},
                  .house = O(PickWire), .hand = O(PlayerHnadWire), .placed = O(DropWire), .spot = O(DropWireTrigger),
                  .hint = "Go Find the Tv Lanch Room and Place it Wire", .icon = 2, .on_place = H::wire_placed}},
       .hide_zone = O(HideObejctTrigger3), .cut_scene = O(Level3CutScene), .teacher = O(Level3TeacherWalking)},

      {.level = 4,  // the mouse trap inside the main door, then the bell
       .items = {{.pick = {"PickTrap", F(PTrap)}, .drop = {"DropTrap", F(DTrap)},
                  .house = O(PickTrap), .hand = O(PlayerHnadTrap), .placed = O(DropTrap), .spot = O(DropTrapTrigger),
                  .hint = "Go Find the place on main door Where you drop the Mouse Trap", .icon = 3,
                  .on_place = H::trap_placed}},
       .press = Press{{"PRing", F(PressRing)}, H::bell_rung},
       .further = {O(DoorBellObject)},
       .hide_zone = O(HideObejctTrigger4), .cut_scene = O(Level4CutScene), .teacher = O(Level4TeacherWalking)},

      {.level = 5,  // scissors to the party dress
       .items = {{.pick = {"PickScissor", F(PScissor)}, .drop = {"DropScissor", F(DScissor)},
                  .house = O(PickScissor), .hand = O(PlayerHnadScissor), .placed = O(DropScissor),
                  .spot = O(DropScissorTrigger),
                  .hint = "Go Find the place on where teacher place her party dress in ground floor room", .icon = 4,
                  .on_place = H::hint_off, .prank = S(ScissorAnimation), .delay = 2.0f}},
       .further = {O(ScissorAnim)},
       .hide_zone = O(HideObejctTrigger5), .cut_scene = O(Level5CutScene), .teacher = O(Level5TeacherWalking)},

      {.level = 6,  // the gas cylinder by the stove, then the gas button
       .items = {{.pick = {"PickBombCylinder", F(PBombCylinder)}, .drop = {"DropBombCylinder", F(DBombCylinder)},
                  .house = O(PickBombCylinder), .hand = O(PlayerHnadBombCylinder), .placed = O(DropBombCylinder),
                  .spot = O(DropBombCylinderTrigger), .hint = "Drop The Danger Probs into the Kitchen near Gas",
                  .icon = 5, .on_place = H::cylinder_placed}},
       .press = Press{{"GasButton", F(PGasButton)}, H::gas_opened},
       .further = {O(GasButton), O(GasButtonTrigger)},
       .hide_zone = O(HideObejctTrigger6), .cut_scene = O(Level6CutScene), .teacher = O(Level6TeacherWalking)},

      {.level = 7,  // oil on the garden path
       .items = {{.pick = {"PickOil", F(POil)}, .drop = {"DropOil", F(DOil)},
                  .house = O(PickOil), .hand = O(PlayerHnadOil), .placed = O(DropOil), .spot = O(DropOilTrigger),
                  .hint = "Go Find the Spot where you Drop the oil before teacher coming", .icon = 6,
                  .prank = S(OilBottlePrank), .delay = 3.0f}},
       .further = {O(OilDropEffect)},
       .hide_zone = O(HideObejctTrigger7), .cut_scene = O(Level7CutScene), .teacher = O(Level7TeacherWalking)},

      {.level = 8,  // the lighter to the quiz papers
       .items = {{.pick = {"PickLighter", F(PLighter)}, .drop = {"DropLighter", F(DLighter)},
                  .house = O(PickLighter), .hand = O(PlayerHnadLighter), .placed = O(DropLighter),
                  .spot = O(DropLighterTrigger), .hint = "Go Find the Spot where Teacher place her Quiz paper",
                  .icon = 7, .on_place = H::lighter_placed, .prank = S(QuizPaperPrank), .delay = 3.0f}},
       .further = {O(FireEffect)},
       .hide_zone = O(HideObejctTrigger8), .cut_scene = O(Level8CutScene), .teacher = O(Level8TeacherWalking)},

      {.level = 9,  // jelli into the tub; its step puts the shempo in the house, which goes in after it
       .items = {{.pick = {"PickJelli", F(PJelli)}, .drop = {"DropJelli", F(DJelli)},
                  .house = O(PickJelli), .hand = O(PlayerHnadJelli), .placed = O(DropJelli), .spot = O(DropJelliTrigger),
                  .hint = "Drop the jelli into the Tub!", .icon = -1, .on_place = H::jelli_placed,
                  .prank = S(JelliPrank), .delay = 3.0f},
                 {.pick = {"PickShempo", F(PShempo)}, .drop = {"DropShempo", F(DShempo)},
                  .house = O(PickShempo), .hand = O(PlayerHnadShempo), .placed = O(DropShempo),
                  .spot = O(DropShempoTrigger), .hint = "Drop the Shempo into the Tub!", .icon = 8,
                  .on_place = H::shempo_placed, .prank = S(ShempoPrank), .delay = 3.0f}},
       .further = {O(JelliEffect), O(ShempoEffect)},
       .hide_zone = O(HideObejctTrigger9), .cut_scene = O(Level9CutScene), .teacher = O(Level9TeacherWalking)},

      {.level = 10,  // saw the ladder
       .items = {{.pick = {"PickSaw", F(PSaw)}, .drop = {"DropSaw", F(DSaw)},
                  .house = O(PickSaw), .hand = O(PlayerHnadSaw), .placed = O(DropSaw), .spot = O(DropSawTrigger),
                  .hint = "Go Find the Spot where teacher place the ladder", .icon = 9, .on_place = H::saw_placed,
                  .prank = S(SawPrank), .delay = 3.0f}},
       .further = {O(DropSawAnim), O(SawSound)},
       .hide_zone = O(HideObejctTrigger10), .cut_scene = O(Level10CutScene), .teacher = O(Level10TeacherWalking)},
  };
  return rows;
}

#undef F
#undef O
#undef S

}  // namespace

std::span<const Row> rows() { return table(); }

const Row* of_level(int level) {
  for (const Row& r : table())
    if (r.level == level) return &r;
  return nullptr;
}

void check_required(const CrosshairReticle& c, eng::DataReport& report) {
  kSawSound.check(c, report);
  for (const auto* animated : {&kScissorAnim, &kGasButton, &kDropSawAnim}) animated->check(c, report);
}

}  // namespace prank

// [SECTION] the prank steps, each scheduled by its row's placing

void CrosshairReticle::ChiliBottlePrank() {
  DropTableChiliBottle->set_active(false);
  HideObjectTrigger2->set_active(true);
  hint_box(true);
  write_hint(kHideNow);
}

void CrosshairReticle::ScissorAnimation() {
  kScissorAnim.of(*this).set_enabled(true);
  HideObejctTrigger5->set_active(true);
  hint_box(true);
  write_hint(kHideNow);
}

void CrosshairReticle::OilBottlePrank() {
  OilDropEffect->set_active(true);
  HideObejctTrigger7->set_active(true);
  DropOil->set_active(false);
  write_hint(kHideBoy);
}

void CrosshairReticle::QuizPaperPrank() {
  HideObejctTrigger8->set_active(true);
  write_hint(kHideBoy);
}

void CrosshairReticle::JelliPrank() {
  DropJelli->set_active(false);
  PickShempo->set_active(true);
  write_hint("Now Collect the Shoap Bottle and using this Hide jelli Effect");
}

void CrosshairReticle::ShempoPrank() {
  hint_box(true);
  write_hint(kHideBoy);
  DropShempo->set_active(false);
  HideObejctTrigger9->set_active(true);
}

void CrosshairReticle::SawPrank() {
  write_hint("Hurry Up! hide your self before teacher Come");
  HideObejctTrigger10->set_active(true);
}

}  // namespace game
