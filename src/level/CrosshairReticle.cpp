/*
 * Turns what lies under the centre of the view into what the two buttons do. While there is a main
 * camera, an update casts one ray: a known tag raises a target flag and may show a button, and a
 * miss lowers the flags. PickUp and PerformAction read those flags, largely through tables of
 * member pointers, to carry an item to its spot and schedule the step that follows. Trigger
 * contacts decide whether the player is caught, hidden or done. The main door's progress is kept
 * in the store under kMainDoorUnlock: 0 locked, 1 key held, 2 open.
 */
#include "level/CrosshairReticle.h"

#include <array>
#include <string>
#include <unordered_map>

#include "flow/SavedKeys.h"
#include "level/LevelStatics.h"
#include "level/Level_Manager.h"
#include "level/RequiredComponent.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioCodecs.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/DataReport.h"
#include "platform/core/Log.h"
#include "platform/core/MissingReference.h"
#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/store/Store.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

using Flag = bool CrosshairReticle::*;
using Object = eng::Ref<eng::SceneObject> CrosshairReticle::*;

// Entry i is the flag of door i + 1. aim_rows and PerformAction both build the door's tag from
// this index, so kDoors[0] goes with "door1" and kDoors[24] with "door25".
constexpr std::array<Flag, 25> kDoors = {
    &CrosshairReticle::Door1,
    &CrosshairReticle::Door2,
    &CrosshairReticle::Door3,
    &CrosshairReticle::Door4,
    &CrosshairReticle::Door5,
    &CrosshairReticle::Door6,
    &CrosshairReticle::Door7,
    &CrosshairReticle::Door8,
    &CrosshairReticle::Door9,
    &CrosshairReticle::Door10,
    &CrosshairReticle::Door11,
    &CrosshairReticle::Door12,
    &CrosshairReticle::Door13,
    &CrosshairReticle::Door14,
    &CrosshairReticle::Door15,
    &CrosshairReticle::Door16,
    &CrosshairReticle::Door17,
    &CrosshairReticle::Door18,
    &CrosshairReticle::Door19,
    &CrosshairReticle::Door20,
    &CrosshairReticle::Door21,
    &CrosshairReticle::Door22,
    &CrosshairReticle::Door23,
    &CrosshairReticle::Door24,
    &CrosshairReticle::Door25};

// Every target flag (PlayerKey is not one: the aim step never clears it).
constexpr std::array<Flag, 54> kTargetFlags = [] {
  // The size 54 is the 29 flags listed here plus the 25 doors. One flag too many writes past the
  // end, which a constant expression refuses to compile; a size too large leaves null member
  // pointers at the end, which clear_target_flags would then go through. A new flag therefore
  // needs an entry and a larger size.
  std::array<Flag, 54> all{};
  const Flag head[] = {
      &CrosshairReticle::PickKey,          &CrosshairReticle::MainDoorAnim,   &CrosshairReticle::OnlyMainDoor,
      &CrosshairReticle::TableChiliBottle, &CrosshairReticle::DropChiliBottle, &CrosshairReticle::PWire,
      &CrosshairReticle::DWire,            &CrosshairReticle::PTrap,          &CrosshairReticle::DTrap,
      &CrosshairReticle::PressRing,        &CrosshairReticle::PScissor,       &CrosshairReticle::DScissor,
      &CrosshairReticle::PBombCylinder,    &CrosshairReticle::DBombCylinder,  &CrosshairReticle::PGasButton,
      &CrosshairReticle::POil,             &CrosshairReticle::DOil,           &CrosshairReticle::PLighter,
      &CrosshairReticle::DLighter,         &CrosshairReticle::PJelli,         &CrosshairReticle::DJelli,
      &CrosshairReticle::PShempo,          &CrosshairReticle::DShempo,        &CrosshairReticle::PSaw,
      &CrosshairReticle::DSaw,             &CrosshairReticle::Maindoor,       &CrosshairReticle::MainDoorFront,
      &CrosshairReticle::KichtanDoor,      &CrosshairReticle::cupboarddoor};
  std::size_t n = 0;
  for (Flag f : head) all[n++] = f;
  for (Flag f : kDoors) all[n++] = f;
  return all;
}();

// Which button a row brings up. None still switches to the "use" crosshair but leaves both buttons
// as they are.
enum class Shows { None, PickUp, Action };
struct AimRow {
  Shows button;
  Flag flag;
};

// The aim rows of every tag but the main door's halves, whose rows read the door's state.
const std::unordered_map<std::string_view, AimRow>& aim_rows() {
  // Built once, on the first call. Keys match exactly, so "MainDoorLeft" here and the lower-case
  // "maindoorleft" handled in aim_at_tag are two different tags.
  static const auto rows = [] {
    std::unordered_map<std::string_view, AimRow> r = {
        {"key", {Shows::PickUp, &CrosshairReticle::PickKey}},
        {" Kichtan", {Shows::None, &CrosshairReticle::KichtanDoor}},
        {"MainDoor", {Shows::Action, &CrosshairReticle::Maindoor}},
        {"cupboarddoor", {Shows::None, &CrosshairReticle::cupboarddoor}},
        {"PickChiliBottle", {Shows::PickUp, &CrosshairReticle::TableChiliBottle}},
        {"DropChiliBottle", {Shows::Action, &CrosshairReticle::DropChiliBottle}},
        {"PickWire", {Shows::PickUp, &CrosshairReticle::PWire}},
        {"DropWire", {Shows::Action, &CrosshairReticle::DWire}},
        {"PickTrap", {Shows::PickUp, &CrosshairReticle::PTrap}},
        {"DropTrap", {Shows::Action, &CrosshairReticle::DTrap}},
        {"PRing", {Shows::PickUp, &CrosshairReticle::PressRing}},
        {"PickScissor", {Shows::PickUp, &CrosshairReticle::PScissor}},
        {"DropScissor", {Shows::Action, &CrosshairReticle::DScissor}},
        {"PickBombCylinder", {Shows::PickUp, &CrosshairReticle::PBombCylinder}},
        {"DropBombCylinder", {Shows::Action, &CrosshairReticle::DBombCylinder}},
        {"GasButton", {Shows::PickUp, &CrosshairReticle::PGasButton}},
        {"PickOil", {Shows::PickUp, &CrosshairReticle::POil}},
        {"DropOil", {Shows::Action, &CrosshairReticle::DOil}},
        {"PickLighter", {Shows::PickUp, &CrosshairReticle::PLighter}},
        {"DropLighter", {Shows::Action, &CrosshairReticle::DLighter}},
        {"PickJelli", {Shows::PickUp, &CrosshairReticle::PJelli}},
        {"DropJelli", {Shows::Action, &CrosshairReticle::DJelli}},
        {"PickShempo", {Shows::PickUp, &CrosshairReticle::PShempo}},
        {"DropShempo", {Shows::Action, &CrosshairReticle::DShempo}},
        {"PickSaw", {Shows::PickUp, &CrosshairReticle::PSaw}},
        {"DropSaw", {Shows::Action, &CrosshairReticle::DSaw}},
        {"MainDoorLeft", {Shows::Action, &CrosshairReticle::MainDoorFront}},
        {"MainDoorRight", {Shows::Action, &CrosshairReticle::MainDoorFront}},
    };
    // The map's keys are views that own no characters. The built tags therefore live in a static
    // array, which outlasts the map; views of temporary strings would dangle.
    static const std::array<std::string, 25> door_tags = [] {
      std::array<std::string, 25> t;
      for (int i = 0; i < 25; ++i) t[static_cast<std::size_t>(i)] = "door" + std::to_string(i + 1);
      return t;
    }();
    for (std::size_t i = 0; i < kDoors.size(); ++i) r.emplace(door_tags[i], AimRow{Shows::Action, kDoors[i]});
    return r;
  }();
  return rows;
}

// An item carried to its spot: picked up in the house, shown in the hand, placed at the spot.
struct CarryRow {
  // Up while the item in the house is the target; carry does nothing without it.
  Flag pick;
  // carry switches house off and hand and spot on; place later switches hand and spot off again.
  Object house, hand, spot;
  const char* hint;
  // Index into InventoryImage. Icon 0 belongs to the key, which PickUp handles itself, so the rows
  // use 1 to 9.
  int icon;  // -1: none
};
// Traced through: aiming at "PickChiliBottle" raises TableChiliBottle; the pick-up button then
// hides PickTableChiliBottle, shows PlayerChiiliBottle and DropChiliTrigger, writes this hint and
// shows icon 1.
constexpr CarryRow kChili{&CrosshairReticle::TableChiliBottle, &CrosshairReticle::PickTableChiliBottle,
                          &CrosshairReticle::PlayerChiiliBottle, &CrosshairReticle::DropChiliTrigger,
                          "Go Find the spot on the table on top Floor where teacher drop her yami pizza.", 1};
constexpr CarryRow kWire{&CrosshairReticle::PWire, &CrosshairReticle::PickWire, &CrosshairReticle::PlayerHnadWire,
                         &CrosshairReticle::DropWireTrigger, "Go Find the Tv Lanch Room and Place it Wire", 2};
constexpr CarryRow kTrap{&CrosshairReticle::PTrap, &CrosshairReticle::PickTrap, &CrosshairReticle::PlayerHnadTrap,
                         &CrosshairReticle::DropTrapTrigger,
                         "Go Find the place on main door Where you drop the Mouse Trap", 3};
constexpr CarryRow kScissor{&CrosshairReticle::PScissor, &CrosshairReticle::PickScissor,
                            &CrosshairReticle::PlayerHnadScissor, &CrosshairReticle::DropScissorTrigger,
                            "Go Find the place on where teacher place her party dress in ground floor room", 4};
constexpr CarryRow kBomb{&CrosshairReticle::PBombCylinder, &CrosshairReticle::PickBombCylinder,
                         &CrosshairReticle::PlayerHnadBombCylinder, &CrosshairReticle::DropBombCylinderTrigger,
                         "Drop The Danger Probs into the Kitchen near Gas", 5};
constexpr CarryRow kOil{&CrosshairReticle::POil, &CrosshairReticle::PickOil, &CrosshairReticle::PlayerHnadOil,
                        &CrosshairReticle::DropOilTrigger,
                        "Go Find the Spot where you Drop the oil before teacher coming", 6};
constexpr CarryRow kLighter{&CrosshairReticle::PLighter, &CrosshairReticle::PickLighter,
                            &CrosshairReticle::PlayerHnadLighter, &CrosshairReticle::DropLighterTrigger,
                            "Go Find the Spot where Teacher place her Quiz paper", 7};
// The -1 keeps carry from indexing InventoryImage, so picking this item up shows no icon.
constexpr CarryRow kJelli{&CrosshairReticle::PJelli, &CrosshairReticle::PickJelli, &CrosshairReticle::PlayerHnadJelli,
                          &CrosshairReticle::DropJelliTrigger, "Drop the jelli into the Tub!", -1};
constexpr CarryRow kShempo{&CrosshairReticle::PShempo, &CrosshairReticle::PickShempo,
                           &CrosshairReticle::PlayerHnadShempo, &CrosshairReticle::DropShempoTrigger,
                           "Drop the Shempo into the Tub!", 8};
constexpr CarryRow kSaw{&CrosshairReticle::PSaw, &CrosshairReticle::PickSaw, &CrosshairReticle::PlayerHnadSaw,
                        &CrosshairReticle::DropSawTrigger, "Go Find the Spot where teacher place the ladder", 9};

// Placing: the drop flag, the placed copy, the item's carry row (hand and spot), the step's own
// further effects, and the prank step it schedules.
struct PlaceRow {
  Flag drop;
  Object placed;
  // Points at the row used for picking up, so the hand and spot objects are named once and stay
  // the same in both halves.
  const CarryRow* item;
  // Runs after the hand and spot are off and before the prank is scheduled. Null when the common
  // effects are enough, as for the oil.
  void (*further)(CrosshairReticle&);
  const char* prank;  // null: none
  float delay;
};

constexpr const char* kHideNow = "Hurry Up Now Hide Your Self in Room before teacher come";
constexpr const char* kHideBoy = "Hurry Up boy hide your self before teacher Come";
constexpr const char* kHideRing = "Now Hide Your Self Before Techer Come";

}  // namespace

// The handful of effects the tables refer to by pointer need the private helpers.
struct CrosshairSteps {
  static void hint_off(CrosshairReticle& c) { c.hint_box(false); }
  static void wire(CrosshairReticle& c) {
    // The wire needs no delayed step: its hide trigger comes on as soon as it is placed.
    c.HideObejctTrigger3->set_active(true);
    c.write_hint("Hurry Up Now Hide Your Self behind the Sofa before teacher come");
  }
  // The trap leads to the bell, not straight to a hide trigger. Aiming at tag "PRing" raises
  // PressRing, and it is the pick-up button that rings. Clearing DTrap keeps another press from
  // placing the trap again until the ray raises the flag anew.
  static void trap(CrosshairReticle& c) {
    c.write_hint("Hurry Up Now press the bell");
    c.DoorBellObject->set_active(true);
    c.DTrap = false;
  }
  // As with the trap, a second object takes over: GasButtonTrigger comes on here and goes off when
  // PickUp handles PGasButton, which then switches on HideObejctTrigger6.
  static void bomb(CrosshairReticle& c) {
    c.GasButtonTrigger->set_active(true);
    c.write_hint("Hurry Up Now Open Gas using Gas Button!");
    c.DBombCylinder = false;
  }
  static void lighter(CrosshairReticle& c) { c.FireEffect->set_active(true); }
  static void jelli(CrosshairReticle& c) { c.JelliEffect->set_active(true); }
  static void shempo(CrosshairReticle& c) {
    c.ShempoEffect->set_active(true);
    c.hint_box(false);
  }
  // The animator and the sound start with the placing, while the hide trigger waits for SawPrank,
  // which the table schedules with a delay of 3.
  static void saw(CrosshairReticle& c) {
    CrosshairReticle::switch_on_animator(*c.DropSawAnim);
    required<eng::AudioSource>(*c.SawSound, "SawSound", "AudioSource").play();
    c.DSaw = false;
  }
  // Does nothing unless the row's flag is up, so PickUp can call it for one item after another
  // without choosing. The hint box is switched on here because an earlier step may have left it
  // off.
  static void carry(CrosshairReticle& c, const CarryRow& row) {
    if (!(c.*row.pick)) return;
    c.play(c.PickupSFX);
    (c.*row.house)->set_active(false);
    (c.*row.hand)->set_active(true);
    (c.*row.spot)->set_active(true);
    c.hint_box(true);
    c.write_hint(row.hint);
    if (row.icon >= 0) c.InventoryImage[row.icon]->set_active(true);
  }
  // The counterpart of carry: the item leaves the hand, its placed copy appears and the spot is
  // switched off. For the chili bottle, hint_off then hides the hint box and ChiliBottlePrank is
  // scheduled with a delay of 3.
  static void place(CrosshairReticle& c, const PlaceRow& row) {
    if (!(c.*row.drop)) return;
    c.play(c.PickupSFX);
    (c.*row.placed)->set_active(true);
    (c.*row.item->hand)->set_active(false);
    (c.*row.item->spot)->set_active(false);
    if (row.further != nullptr) row.further(c);
    // The step is passed by name. Keep the string equal to the one registered in describe(), where
    // each prank of kPlacing is listed.
    if (row.prank != nullptr) c.invoke(row.prank, row.delay);
  }
};

namespace {
// Wire, trap and bomb schedule nothing, as their further effects already lead on: to a hide
// trigger, the bell and the gas button. The other rows leave the follow-up to a delayed step. The
// table stands after CrosshairSteps because it takes the addresses of its functions.
const std::array<PlaceRow, 10> kPlacing = {{
    {&CrosshairReticle::DropChiliBottle, &CrosshairReticle::DropTableChiliBottle, &kChili, CrosshairSteps::hint_off,
     "ChiliBottlePrank", 3.0f},
    {&CrosshairReticle::DWire, &CrosshairReticle::DropWire, &kWire, CrosshairSteps::wire, nullptr, 0.0f},
    {&CrosshairReticle::DTrap, &CrosshairReticle::DropTrap, &kTrap, CrosshairSteps::trap, nullptr, 0.0f},
    {&CrosshairReticle::DScissor, &CrosshairReticle::DropScissor, &kScissor, CrosshairSteps::hint_off,
     "ScissorAnimation", 2.0f},
    {&CrosshairReticle::DBombCylinder, &CrosshairReticle::DropBombCylinder, &kBomb, CrosshairSteps::bomb, nullptr,
     0.0f},
    {&CrosshairReticle::DOil, &CrosshairReticle::DropOil, &kOil, nullptr, "OilBottlePrank", 3.0f},
    {&CrosshairReticle::DLighter, &CrosshairReticle::DropLighter, &kLighter, CrosshairSteps::lighter,
     "QuizPaperPrank", 3.0f},
    {&CrosshairReticle::DJelli, &CrosshairReticle::DropJelli, &kJelli, CrosshairSteps::jelli, "JelliPrank", 3.0f},
    {&CrosshairReticle::DShempo, &CrosshairReticle::DropShempo, &kShempo, CrosshairSteps::shempo, "ShempoPrank",
     3.0f},
    {&CrosshairReticle::DSaw, &CrosshairReticle::DropSaw, &kSaw, CrosshairSteps::saw, "SawPrank", 3.0f},
}};

// By saved level index: the end cut scene switched on and the walking teacher switched off when the
// player hides (level 1, index 0, has no hide zone).
struct HideRow {
  Object cut_scene;
  Object teacher;
};
// Saved index 1 picks the Level2 pair and index 9 the Level10 pair. Row 0 holds null member
// pointers and only keeps index and row equal; hide() returns before it would use them.
constexpr std::array<HideRow, 10> kHiding = {{
    {nullptr, nullptr},
    {&CrosshairReticle::Level2CutScene, &CrosshairReticle::Level2TeacherWalking},
    {&CrosshairReticle::Level3CutScene, &CrosshairReticle::Level3TeacherWalking},
    {&CrosshairReticle::Level4CutScene, &CrosshairReticle::Level4TeacherWalking},
    {&CrosshairReticle::Level5CutScene, &CrosshairReticle::Level5TeacherWalking},
    {&CrosshairReticle::Level6CutScene, &CrosshairReticle::Level6TeacherWalking},
    {&CrosshairReticle::Level7CutScene, &CrosshairReticle::Level7TeacherWalking},
    {&CrosshairReticle::Level8CutScene, &CrosshairReticle::Level8TeacherWalking},
    {&CrosshairReticle::Level9CutScene, &CrosshairReticle::Level9TeacherWalking},
    {&CrosshairReticle::Level10CutScene, &CrosshairReticle::Level10TeacherWalking},
}};

}  // namespace

// Kept in the level statics, not in the object; it names the reticle whose on_start ran last.
eng::Ref<CrosshairReticle>& CrosshairReticle::Intance() { return level_statics().Intance; }
// While true, aiming at the locked main door brings up the hint box; PickUp clears it when the key
// is taken.
bool& CrosshairReticle::MainDoorText() { return level_statics().MainDoorText; }

// [SECTION] creation, start, aim and drawing

eng::Rect CrosshairReticle::centred_rect(int screen_width, int screen_height, int texture_width, int texture_height) {
  // Integer division truncates toward zero: a picture 3 px wider than the screen sits at x = -1.
  const int x = (screen_width - texture_width) / 2;
  const int y = (screen_height - texture_height) / 2;
  // The rectangle keeps the picture's own size. On a 1920 x 1080 screen a 64 x 64 picture lands at
  // x = (1920 - 64) / 2 = 928 and y = (1080 - 64) / 2 = 508.
  return eng::Rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(texture_width),
                   static_cast<float>(texture_height)};
}

// Reports the references and components that the steps below need, so a gap in the scene shows
// here and not first when a button is pressed in the middle of a level.
void CrosshairReticle::on_check(eng::DataReport& report) const {
  report.set("m_crosshairTexture", m_crosshairTexture.valid(), "the default crosshair is not drawn");
  report.set("m_useTexture", m_useTexture.valid(), "the \"use\" crosshair is not drawn");
  report.positive("RayLength", RayLength, "nothing can be targeted");
  // These three are filled at run time, AS and Intance by on_start and playerCam by aim, so being
  // unset in the data is normal for them.
  report_unset_references(*this, report, {"playerCam", "AS", "Intance"});
  report.entries("InventoryImage", InventoryImage.size(), 10, "one icon per item");
  report.all_set("InventoryImage", InventoryImage);
  for (auto [field, clip] : {std::pair{"DoorSFX", &DoorSFX}, std::pair{"PopUpSFX", &PopUpSFX},
                             std::pair{"PickupSFX", &PickupSFX}, std::pair{"DoorBell", &DoorBell}})
    report.set(field, *clip != nullptr, "that moment stays silent");
  if (get_component<eng::AudioSource>() == nullptr) report.problem("AS", "no AudioSource on the player object");
  report_missing_component<CrosshairReticle>(report, "Player", Player.get(), "CrosshairReticle");
  // This check and those after it cover components that later steps demand through required<>,
  // such as the chain's PhysicsBody when the main door is unlocked.
  report_missing_component<eng::AudioSource>(report, "CaughtSound", CaughtSound.get(), "AudioSource");
  report_missing_component<eng::PhysicsBody>(report, "ChainLock", ChainLock.get(), "PhysicsBody");
  report_missing_component<eng::AudioSource>(report, "SawSound", SawSound.get(), "AudioSource");
  for (auto [field, object] : {std::pair{"ScissorAnim", &CrosshairReticle::ScissorAnim},
                               std::pair{"GasButton", &CrosshairReticle::GasButton},
                               std::pair{"DropSawAnim", &CrosshairReticle::DropSawAnim}})
    report_missing_component<eng::Animator>(report, field, (this->*object).get(), "Animator");
}

void CrosshairReticle::on_create() {
  // The picture of the initial flags sizes the rectangle for good; both pictures are drawn into it.
  if (m_DefaultReticle) rect_picture_ = {m_crosshairTexture.width(), m_crosshairTexture.height()};
  // If both flags start set, the size of m_useTexture wins because it is assigned last.
  if (m_UseReticle) rect_picture_ = {m_useTexture.width(), m_useTexture.height()};
  // With neither flag set there is no picture size to centre, and follow_screen then leaves
  // m_crosshairRect alone.
  rect_sized_ = m_DefaultReticle || m_UseReticle;
  // Zero differs from a real screen size, so the call below sees a change and places the rectangle
  // at once.
  rect_screen_ = glm::ivec2(0);
  follow_screen();
}

// Called once from on_create and then from on_gui before drawing, so after a resize the crosshair
// is already in its new place when it is next drawn.
void CrosshairReticle::follow_screen() {
  if (!rect_sized_) return;
  // The aim ray goes through the centre of the whole view, which safe-area insets do not move, so
  // only the screen's size places the crosshair. A window resized or a phone turned mid-level
  // changes it; every other frame this is one comparison.
  const glm::ivec2 screen = eng::Screen::size_of(program());
  if (screen == rect_screen_) return;
  rect_screen_ = screen;
  m_crosshairRect = centred_rect(screen.x, screen.y, rect_picture_.x, rect_picture_.y);
}

void CrosshairReticle::on_start() {
  // play() goes through AS without testing it, so this has to run before the first sound.
  AS = get_component<eng::AudioSource>();
  eng::Store& store = program().store();
  const int level = store.get_int(keys::kLevels);
  // Saved index 0 starts with the main door locked, any other index with it open. The store
  // outlives the level, so without this write a replay of the first level would find the 2 left by
  // its last completion.
  store.set_int(keys::kMainDoorUnlock, level == 0 ? 0 : 2);
  if (level == 0) store.set_int(keys::kHammer, 0);
  // At other indexes these two keys keep their saved values here.
  if (level == 6) {
    store.set_int(keys::kBathroomDoorUnlock, 0);
    store.set_int(keys::kLighter, 0);
  }
  Intance() = this;
}

void CrosshairReticle::on_update() { aim(); }

// The camera is looked up on every call, so a change of main camera takes effect by itself.
// Without one the method returns early, and flags, crosshair and buttons stay as the last aim left
// them.
void CrosshairReticle::aim() {
  eng::Camera* cam = eng::Camera::main(program());
  playerCam = cam;
  if (cam == nullptr) {
    // One message per gap: the flag silences the following frames, and finding a camera again
    // re-arms it.
    if (!camera_reported_)
      program().log().error("CrosshairReticle on \"" + game_object().path() +
                            "\": no main camera (an active camera on an object tagged \"MainCamera\"); nothing to aim with");
    camera_reported_ = true;
    return;
  }
  camera_reported_ = false;
  const auto hit = aim_hit(*cam);
  if (!hit) {
    // A miss switches both buttons off and lowers the target flags. A hit adds its own flag to
    // those already up, and a hit on a tag without a row changes nothing.
    m_DefaultReticle = true;
    m_UseReticle = false;
    PickupButton->set_active(false);
    ActionPerformButton->set_active(false);
    clear_target_flags();
    return;
  }
  aim_at_tag(hit->object->tag());
}

// The viewport point (0.5, 0.5) is the centre of the view, where the crosshair is drawn too, so
// the ray meets what the player sees under it. RayLength is the reach: an object farther away
// counts as a miss.
std::optional<eng::RaycastHit> CrosshairReticle::aim_hit(const eng::Camera& cam) const {
  const eng::Ray ray = cam.ray_through_viewport({0.5f, 0.5f});
  return eng::PhysicsWorld::of(program()).raycast(ray.origin, ray.direction, RayLength);
}

// Switches on only; the buttons go off in aim's miss branch. With Button::None just the crosshair
// picture changes.
void CrosshairReticle::use(Button button) {
  m_DefaultReticle = false;
  m_UseReticle = true;
  if (button == Button::PickUp) PickupButton->set_active(true);
  if (button == Button::Action) ActionPerformButton->set_active(true);
}

// Read from the store on each call, so a state written earlier in the same button press is seen by
// the tests after it.
int CrosshairReticle::saved_door_state() const { return program().store().get_int(keys::kMainDoorUnlock); }

// The lower-case main door tags are handled apart because the outcome depends on the saved state.
// At 0 without the key, only OnlyMainDoor goes up, which PerformAction ignores until the state is
// 2. At 1, MainDoorAnim goes up as well and the action button unlocks the door. At 2 both go up
// and the button just opens the leaves.
void CrosshairReticle::aim_at_tag(std::string_view tag) {
  if (tag == "maindoorleft" || tag == "maindoorright") {
    if (PlayerKey) {
      use(Button::Action);
      hint_box(false);
      MainDoorAnim = true;
    }
    use(Button::None);
    if (saved_door_state() == 1) {
      MainDoorAnim = true;
    } else if (MainDoorText() && saved_door_state() != 2) {
      hint_box(true);
      // Started anew every frame the ray rests on the locked door.
      play(PopUpSFX);
    }
    // The action button shows even at a locked door; whether a press has an effect is decided in
    // PerformAction.
    use(Button::Action);
    OnlyMainDoor = true;
    if (saved_door_state() == 2) MainDoorAnim = true;
    return;
  }
  const auto& rows = aim_rows();
  const auto row = rows.find(tag);
  if (row == rows.end()) return;
  use(row->second.button == Shows::PickUp ? Button::PickUp
      : row->second.button == Shows::Action ? Button::Action
                                            : Button::None);
  // The flag is reached through the row, so a new target needs a flag, a row in aim_rows and an
  // entry in kTargetFlags. Without the last, a miss would not lower it.
  this->*(row->second.flag) = true;
}

void CrosshairReticle::clear_target_flags() {
  for (Flag f : kTargetFlags) this->*f = false;
}

bool CrosshairReticle::any_target_flag() const {
  for (Flag f : kTargetFlags)
    if (this->*f) return true;
  return false;
}

void CrosshairReticle::on_gui() {
  if (caught_) return;
  follow_screen();
  // m_bIsCrosshairVisible hides the default picture only; the "use" picture depends on its own
  // flag.
  if (m_bIsCrosshairVisible && m_DefaultReticle) eng::Gui::draw_texture(program(), m_crosshairRect, m_crosshairTexture);
  if (m_UseReticle) eng::Gui::draw_texture(program(), m_crosshairRect, m_useTexture);
}

// [SECTION] helpers of the buttons and steps

void CrosshairReticle::play(const eng::AudioClipPtr& clip) { AS->play_one_shot(clip); }

// One box serves the hints of all the steps, not just those about the main door.
void CrosshairReticle::hint_box(bool on) { MainDoorTextBox->set_active(on); }

void CrosshairReticle::write_hint(const std::string& text) {
  // Changes the words only; whether they can be seen is up to hint_box.
  child_text(*MainDoorTextBox, "the hint box").set_text(text);
}

// Throws where the arrow's tag lookups return null: the button steps cannot go on without the
// object, so the rest of the step is abandoned at that point.
eng::SceneObject& CrosshairReticle::tagged(std::string_view tag) const {
  eng::SceneObject* o = world().find_with_tag(tag);
  if (o == nullptr) throw eng::MissingReference("no active object is tagged \"" + std::string(tag) + "\"");
  return *o;
}

// Only sets the Animator's "IsOpen" parameter; how the door moves is up to the animator's own
// states.
void CrosshairReticle::set_open(std::string_view tag, bool open) {
  required<eng::Animator>(tagged(tag), "the door", "Animator").set_bool("IsOpen", open);
}

void CrosshairReticle::switch_on_animator(eng::SceneObject& object) {
  required<eng::Animator>(object, "the animated object", "Animator").set_enabled(true);
}

// [SECTION] the pick-up button

void CrosshairReticle::PickUp() {
  // The hand is shown on each press. Every block after this tests its own flag, so a press with
  // nothing targeted changes nothing else.
  Playerhand->set_active(true);
  if (PickKey) {
    play(PickupSFX);
    KeyToFind->set_active(false);
    PlayerHandKey->set_active(true);
    PlayerKey = true;
    MainDoorText() = false;
    // State 1 stands for "key held, door still shut". aim_at_tag then raises MainDoorAnim at the
    // door, and PerformAction takes the state on to 2.
    program().store().set_int(keys::kMainDoorUnlock, 1);
    InventoryImage[0]->set_active(true);
  }
  CrosshairSteps::carry(*this, kChili);
  CrosshairSteps::carry(*this, kWire);
  CrosshairSteps::carry(*this, kTrap);
  // The bell exists as a target only after CrosshairSteps::trap has switched DoorBellObject on.
  // Ringing shuts both leaves of the main door and switches on HideObejctTrigger4, so the order is
  // carry, place, ring, hide.
  if (PressRing) {
    play(DoorBell);
    write_hint(kHideRing);
    HideObejctTrigger4->set_active(true);
    set_open("maindoorleft", false);
    set_open("maindoorright", false);
    PressRing = false;
  }
  CrosshairSteps::carry(*this, kScissor);
  CrosshairSteps::carry(*this, kBomb);
  // The gas button is pressed, not carried, so it has no CarryRow. Its trigger was switched on by
  // placing the bomb cylinder.
  if (PGasButton) {
    play(PickupSFX);
    write_hint(kHideRing);
    HideObejctTrigger6->set_active(true);
    GasButtonTrigger->set_active(false);
    switch_on_animator(*GasButton);
    PGasButton = false;
  }
  // These items need nothing beyond their rows. The shempo follows the jelli, since JelliPrank is
  // what switches PickShempo on.
  for (const CarryRow* row : {&kOil, &kLighter, &kJelli, &kShempo, &kSaw}) CrosshairSteps::carry(*this, *row);
}

// [SECTION] the action button

void CrosshairReticle::PerformAction() {
  // Unlocking needs both the aim flag and state 1, which PickUp writes along with the key. Writing
  // 2 below keeps a second press out of this block, so the chain is not released and OnComplete
  // not scheduled again.
  if (MainDoorAnim && saved_door_state() == 1) {
    set_open("maindoorleft", true);
    set_open("maindoorright", true);
    play(DoorSFX);
    required<eng::PhysicsBody>(*ChainLock, "ChainLock", "PhysicsBody").gravityOn = true;
    program().store().set_int(keys::kMainDoorUnlock, 2);
    PlayerHandKey->set_active(false);
    // OnComplete takes the controls away; the delay leaves time to see the door and the chain move
    // first.
    invoke("OnComplete", 1.5f);
  }
  // The state is read again, so the press that has just written 2 passes this test too if
  // OnlyMainDoor is up.
  if (saved_door_state() == 2 && OnlyMainDoor) {
    set_open("maindoorleft", true);
    set_open("maindoorright", true);
    play(DoorSFX);
  }
  // Each row tests its own drop flag, so walking the whole table is how the targeted spot is
  // found; rows whose flag is down do nothing.
  for (const PlaceRow& row : kPlacing) CrosshairSteps::place(*this, row);
  if (KichtanDoor) {
    play(PickupSFX);
    switch_on_animator(tagged("Kichtan"));
  }
  if (cupboarddoor) {
    play(PickupSFX);
    switch_on_animator(tagged("cupboarddoor"));
  }
  if (Maindoor) {
    // These two leaves are moved by playing a named animator state on each, not through the
    // "IsOpen" parameter that set_open uses.
    for (auto [tag, state] : {std::pair{"MainDoor", "MainGateRight"}, std::pair{"MainDoor1", "MainGateLeft"}})
      required<eng::Animator>(tagged(tag), "the gate leaf", "Animator").play(state);
    play(DoorSFX);
  }
  // Index 9 is Door10, the last one that opens whatever the state; index 10 is Door11, the first
  // that needs state 2. Beyond the first level on_start has already written 2, so the test matters
  // while the first level's door is locked.
  for (std::size_t i = 0; i < kDoors.size(); ++i) {
    // Doors 11 to 25 lie behind the main door: shut until it is open.
    if (!(this->*kDoors[i]) || (i >= 10 && saved_door_state() != 2)) continue;
    set_open("door" + std::to_string(i + 1), true);
    play(DoorSFX);
  }
  // The capitalised tags are not the lower-case pair opened above, and the saved door state plays
  // no part in opening them.
  if (MainDoorFront) {
    set_open("MainDoorLeft", true);
    set_open("MainDoorRight", true);
    play(DoorSFX);
  }
}

// [SECTION] prank steps

void CrosshairReticle::ChiliBottlePrank() {
  // Placing the bottle hid the hint box through hint_off, so the box must be switched on again for
  // this text to be seen.
  DropTableChiliBottle->set_active(false);
  HideObjectTrigger2->set_active(true);
  hint_box(true);
  write_hint(kHideNow);
}

void CrosshairReticle::ScissorAnimation() {
  switch_on_animator(*ScissorAnim);
  // The hide trigger comes on together with the animation, without waiting for it to end.
  HideObejctTrigger5->set_active(true);
  hint_box(true);
  write_hint(kHideNow);
}

void CrosshairReticle::OilBottlePrank() {
  // There is no hint_box call because the oil's row has no further effect: the box that carry
  // switched on was not hidden by the placing.
  OilDropEffect->set_active(true);
  HideObejctTrigger7->set_active(true);
  DropOil->set_active(false);
  write_hint(kHideBoy);
}

void CrosshairReticle::QuizPaperPrank() {
  // The fire effect already came on when the lighter was placed; what waits for this step is the
  // hide trigger.
  HideObejctTrigger8->set_active(true);
  write_hint(kHideBoy);
}

void CrosshairReticle::JelliPrank() {
  // A hand-over rather than an end: the placed jelli goes and the shempo becomes available.
  // Carrying and placing that leads to ShempoPrank, which switches on the hide trigger.
  DropJelli->set_active(false);
  PickShempo->set_active(true);
  write_hint("Now Collect the Shoap Bottle and using this Hide jelli Effect");
}

void CrosshairReticle::ShempoPrank() {
  // CrosshairSteps::shempo hid the box when the item was placed, so it is switched on again here.
  hint_box(true);
  write_hint(kHideBoy);
  DropShempo->set_active(false);
  HideObejctTrigger9->set_active(true);
}

void CrosshairReticle::SawPrank() {
  // The text is changed in place: placing the saw leaves the hint box as carry set it.
  write_hint("Hurry Up! hide your self before teacher Come");
  HideObejctTrigger10->set_active(true);
}

// Reached after a delay from the unlocked main door and from the two finish zones. The door route
// has already saved state 2; writing it here gives the zone route the same result. The level
// manager is told last, once the controls and the reticle are off.
void CrosshairReticle::OnComplete() {
  PlayerControls->set_active(false);
  required<CrosshairReticle>(*Player, "Player", "CrosshairReticle").set_enabled(false);
  program().store().set_int(keys::kMainDoorUnlock, 2);
  Level_Manager::instance()->Complete();
}

// [SECTION] trigger contacts

void CrosshairReticle::on_trigger_enter(eng::Collider& other) {
  eng::SceneObject& zone = other.game_object();
  // A zone already used is on its way out; a contact reported again before it goes acts no more.
  if (zone.destroy_pending()) return;
  const std::string& tag = zone.tag();
  if (tag == "AI") {
    // Once the player has hidden, or the level is won or lost, the teacher can't catch him any more.
    if (Level_Manager::current_level_can_fail()) caught();
  } else if (tag == "throwmobile" || tag == "homeoutpoint") {
    invoke("OnComplete", 1.0f);
  } else if (tag == "HideObject") {
    hide(zone);
  }
}

void CrosshairReticle::caught() {
  TeacherFail->set_active(true);
  // The lookup finds active objects only. With one teacher in the scene, a repeated call after she
  // has been switched off ends at the test below, and the sound is not started again.
  eng::SceneObject* teacher = world().find_with_tag("AI");
  if (teacher == nullptr) return;
  teacher->set_active(false);
  PlayerControls->set_active(false);
  // The crosshair goes with the controls: nothing is aimed at while she scolds him.
  caught_ = true;
  required<eng::AudioSource>(*CaughtSound, "CaughtSound", "AudioSource").play();
}

void CrosshairReticle::hide(eng::SceneObject& zone) {
  const int level = program().store().get_int(keys::kLevels);
  // Keeps out index 0, whose row is null, and values outside the table such as -1 or 10. The zone
  // is then left in place.
  if (level < 1 || level >= static_cast<int>(kHiding.size())) return;
  const HideRow& row = kHiding[static_cast<std::size_t>(level)];
  // Destroying comes first: on_trigger_enter turns away a zone whose destruction is pending, so a
  // repeated contact cannot run the hiding twice.
  world().destroy(zone);
  // The manager is optional here; without one the cut scene still starts.
  if (Level_Manager* manager = Level_Manager::instance().get()) manager->PlayerHidden();
  (this->*row.cut_scene)->set_active(true);
  Player->set_active(false);
  PlayerControls->set_active(false);
  if (level == 1) DropChiliTrigger->set_active(true);
  (this->*row.teacher)->set_active(false);
  hint_box(false);
}

// [SECTION] self-description

eng::TypeInfo CrosshairReticle::describe() {
  eng::TypeBuilder<CrosshairReticle> b("CrosshairReticle");
// The macro takes the registered name from the member's own spelling, so renaming a member, even
// to mend a misspelling, also renames the field that data refers to.
#define PH_FIELD(name) b.field(#name, &CrosshairReticle::name)
  PH_FIELD(m_crosshairTexture); PH_FIELD(m_useTexture); PH_FIELD(RayLength); PH_FIELD(m_DefaultReticle);
  PH_FIELD(m_UseReticle); PH_FIELD(m_bIsCrosshairVisible);
  // Given through a getter because on_create and follow_screen work it out; playerCam and AS below
  // are likewise set at run time.
  b.property("m_crosshairRect", [](const CrosshairReticle& c) { return c.m_crosshairRect; });
  b.property("playerCam", [](const CrosshairReticle& c) { return c.playerCam; });
  PH_FIELD(Player); PH_FIELD(PlayerControls); PH_FIELD(Playerhand); PH_FIELD(PickupButton);
  PH_FIELD(ActionPerformButton); PH_FIELD(MainDoorTextBox); PH_FIELD(InventoryImage); PH_FIELD(FadeImage);
  PH_FIELD(TeacherFail); PH_FIELD(CaughtSound);
  b.property("AS", [](const CrosshairReticle& c) { return c.AS; });
  PH_FIELD(DoorSFX); PH_FIELD(PopUpSFX); PH_FIELD(PickupSFX); PH_FIELD(DoorBell);
  PH_FIELD(PickKey); PH_FIELD(PlayerKey); PH_FIELD(MainDoorAnim); PH_FIELD(OnlyMainDoor);
  // Statics have no member pointer to register, so they are shown through a function that reads
  // the level statics.
  b.shown("MainDoorText", [] { return MainDoorText(); });
  b.shown("Intance", [] { return Intance(); });
  PH_FIELD(ChainLock); PH_FIELD(KeyToFind); PH_FIELD(PlayerHandKey);
  PH_FIELD(TableChiliBottle); PH_FIELD(DropChiliBottle); PH_FIELD(PWire); PH_FIELD(DWire); PH_FIELD(PTrap);
  PH_FIELD(DTrap); PH_FIELD(PressRing); PH_FIELD(PScissor); PH_FIELD(DScissor); PH_FIELD(PBombCylinder);
  PH_FIELD(DBombCylinder); PH_FIELD(PGasButton); PH_FIELD(POil); PH_FIELD(DOil); PH_FIELD(PLighter);
  PH_FIELD(DLighter); PH_FIELD(PJelli); PH_FIELD(DJelli); PH_FIELD(PShempo); PH_FIELD(DShempo); PH_FIELD(PSaw);
  PH_FIELD(DSaw);
  PH_FIELD(PickTableChiliBottle); PH_FIELD(PlayerChiiliBottle); PH_FIELD(DropTableChiliBottle);
  PH_FIELD(DropChiliTrigger);
  PH_FIELD(PickWire); PH_FIELD(PlayerHnadWire); PH_FIELD(DropWire); PH_FIELD(DropWireTrigger);
  PH_FIELD(PickTrap); PH_FIELD(PlayerHnadTrap); PH_FIELD(DropTrap); PH_FIELD(DropTrapTrigger); PH_FIELD(DoorBellObject);
  PH_FIELD(PickScissor); PH_FIELD(PlayerHnadScissor); PH_FIELD(DropScissor); PH_FIELD(DropScissorTrigger);
  PH_FIELD(ScissorAnim);
  PH_FIELD(PickBombCylinder); PH_FIELD(PlayerHnadBombCylinder); PH_FIELD(DropBombCylinder);
  PH_FIELD(DropBombCylinderTrigger); PH_FIELD(GasButton); PH_FIELD(GasButtonTrigger);
  PH_FIELD(PickOil); PH_FIELD(PlayerHnadOil); PH_FIELD(DropOil); PH_FIELD(DropOilTrigger); PH_FIELD(OilDropEffect);
  PH_FIELD(PickLighter); PH_FIELD(PlayerHnadLighter); PH_FIELD(DropLighter); PH_FIELD(DropLighterTrigger);
  PH_FIELD(FireEffect);
  PH_FIELD(PickJelli); PH_FIELD(PickShempo); PH_FIELD(PlayerHnadJelli); PH_FIELD(PlayerHnadShempo);
  PH_FIELD(DropJelli); PH_FIELD(DropShempo); PH_FIELD(DropJelliTrigger); PH_FIELD(DropShempoTrigger);
  PH_FIELD(JelliEffect); PH_FIELD(ShempoEffect);
  PH_FIELD(PickSaw); PH_FIELD(PlayerHnadSaw); PH_FIELD(DropSaw); PH_FIELD(DropSawTrigger); PH_FIELD(DropSawAnim);
  PH_FIELD(SawSound);
  PH_FIELD(HideObjectTrigger2); PH_FIELD(HideObejctTrigger3); PH_FIELD(HideObejctTrigger4);
  PH_FIELD(HideObejctTrigger5); PH_FIELD(HideObejctTrigger6); PH_FIELD(HideObejctTrigger7);
  PH_FIELD(HideObejctTrigger8); PH_FIELD(HideObejctTrigger9); PH_FIELD(HideObejctTrigger10);
  PH_FIELD(Level2CutScene); PH_FIELD(Level3CutScene); PH_FIELD(Level4CutScene); PH_FIELD(Level5CutScene);
  PH_FIELD(Level6CutScene); PH_FIELD(Level7CutScene); PH_FIELD(Level8CutScene); PH_FIELD(Level9CutScene);
  PH_FIELD(Level10CutScene);
  PH_FIELD(Level2TeacherWalking); PH_FIELD(Level3TeacherWalking); PH_FIELD(Level4TeacherWalking);
  PH_FIELD(Level5TeacherWalking); PH_FIELD(Level6TeacherWalking); PH_FIELD(Level7TeacherWalking);
  PH_FIELD(Level8TeacherWalking); PH_FIELD(Level9TeacherWalking); PH_FIELD(Level10TeacherWalking);
  PH_FIELD(Door1); PH_FIELD(Door2); PH_FIELD(Door3); PH_FIELD(Door4); PH_FIELD(Door5); PH_FIELD(Door6);
  PH_FIELD(Door7); PH_FIELD(Door8); PH_FIELD(Door9); PH_FIELD(Door10); PH_FIELD(Door11); PH_FIELD(Door12);
  PH_FIELD(Door13); PH_FIELD(Door14); PH_FIELD(Door15); PH_FIELD(Door16); PH_FIELD(Door17); PH_FIELD(Door18);
  PH_FIELD(Door19); PH_FIELD(Door20); PH_FIELD(Door21); PH_FIELD(Door22); PH_FIELD(Door23); PH_FIELD(Door24);
  PH_FIELD(Door25);
  PH_FIELD(Maindoor); PH_FIELD(MainDoorFront); PH_FIELD(KichtanDoor); PH_FIELD(cupboarddoor);
#undef PH_FIELD
  b.method("PickUp", &CrosshairReticle::PickUp);
  b.method("PerformAction", &CrosshairReticle::PerformAction);
  // The names from here to OnComplete are the strings handed to invoke, so a rename has to be made
  // in kPlacing or at the invoke calls as well.
  b.method("ChiliBottlePrank", &CrosshairReticle::ChiliBottlePrank);
  b.method("ScissorAnimation", &CrosshairReticle::ScissorAnimation);
  b.method("OilBottlePrank", &CrosshairReticle::OilBottlePrank);
  b.method("QuizPaperPrank", &CrosshairReticle::QuizPaperPrank);
  b.method("JelliPrank", &CrosshairReticle::JelliPrank);
  b.method("ShempoPrank", &CrosshairReticle::ShempoPrank);
  b.method("SawPrank", &CrosshairReticle::SawPrank);
  b.method("OnComplete", &CrosshairReticle::OnComplete);
  return b.build();
}

}  // namespace game
