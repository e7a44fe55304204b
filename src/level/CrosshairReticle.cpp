/*
 * Aims a ray through the middle of the view each frame and turns the tag of what it hits into a
 * target flag and an on-screen button. PickUp() and PerformAction() then act on the flags that are
 * set, so aiming has to come before a press. The main door's progress is kept in the store and
 * read back at each step, while the pranks' items, objects and steps come from the prank rows.
 * Trigger contacts take the other way through: they get the player caught, hide him behind a cut
 * scene, or finish the level.
 */
#include "level/CrosshairReticle.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

#include "flow/SavedKeys.h"
#include "level/LevelStatics.h"
#include "level/Level_Manager.h"
#include "level/PrankTable.h"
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

// The order counts: entry i is door i + 1. aim_rows() pairs it with the tag "door" + (i + 1), and
// PerformAction() uses the index to tell which doors lie behind the main one.
constexpr std::array<Flag, 25> kDoors = {
    &CrosshairReticle::Door1,  &CrosshairReticle::Door2,  &CrosshairReticle::Door3,  &CrosshairReticle::Door4,
    &CrosshairReticle::Door5,  &CrosshairReticle::Door6,  &CrosshairReticle::Door7,  &CrosshairReticle::Door8,
    &CrosshairReticle::Door9,  &CrosshairReticle::Door10, &CrosshairReticle::Door11, &CrosshairReticle::Door12,
    &CrosshairReticle::Door13, &CrosshairReticle::Door14, &CrosshairReticle::Door15, &CrosshairReticle::Door16,
    &CrosshairReticle::Door17, &CrosshairReticle::Door18, &CrosshairReticle::Door19, &CrosshairReticle::Door20,
    &CrosshairReticle::Door21, &CrosshairReticle::Door22, &CrosshairReticle::Door23, &CrosshairReticle::Door24,
    &CrosshairReticle::Door25};

// The target flags of the key, the main door and the other doors; the pranks' come from their rows.
constexpr std::array<Flag, 7> kOwnFlags = {&CrosshairReticle::PickKey,  &CrosshairReticle::MainDoorAnim,
                                           &CrosshairReticle::OnlyMainDoor, &CrosshairReticle::Maindoor,
                                           &CrosshairReticle::MainDoorFront, &CrosshairReticle::KichtanDoor,
                                           &CrosshairReticle::cupboarddoor};

// The controller's own target flags (PlayerKey is not one: the aim step never clears it); the
// prank rows' are the entries of its flag table.
const std::vector<Flag>& own_target_flags() {
  static const std::vector<Flag> all = [] {
    std::vector<Flag> f(kOwnFlags.begin(), kOwnFlags.end());
    f.insert(f.end(), kDoors.begin(), kDoors.end());
    return f;
  }();
  return all;
}

// What a tag brings up. None still changes the crosshair to the "use" picture, but shows neither
// button.
enum class Shows { None, PickUp, Action };
// A tag's flag: one of the controller's own, or else an entry of the prank rows' table.
struct AimRow {
  Shows button;
  Flag flag = nullptr;
  std::size_t entry = 0;
};

// The aim rows of every tag but the main door's halves, whose rows read the door's state.
const std::unordered_map<std::string_view, AimRow>& aim_rows() {
  static const auto rows = [] {
    // Tags are matched exactly, case and spaces included: "MainDoorLeft" here is another tag than
    // the "maindoorleft" that aim_at_tag() handles itself.
    std::unordered_map<std::string_view, AimRow> r = {
        {"key", {Shows::PickUp, &CrosshairReticle::PickKey}},
        {" Kichtan", {Shows::None, &CrosshairReticle::KichtanDoor}},
        {"MainDoor", {Shows::Action, &CrosshairReticle::Maindoor}},
        {"cupboarddoor", {Shows::None, &CrosshairReticle::cupboarddoor}},
        {"MainDoorLeft", {Shows::Action, &CrosshairReticle::MainDoorFront}},
        {"MainDoorRight", {Shows::Action, &CrosshairReticle::MainDoorFront}},
    };
    // emplace keeps the first row of a tag, so a prank row can't replace one of the tags above,
    // and a tag shared by two rows keeps the target met first.
    const auto row_target = [&r](const prank::Target& t, Shows button) {
      r.emplace(t.tag, AimRow{button, nullptr, prank::flag_entry(t.flag)});
    };
    for (const prank::Row& row : prank::rows()) {
      for (const prank::Item& item : row.items) {
        row_target(item.pick, Shows::PickUp);
        row_target(item.drop, Shows::Action);
      }
      if (row.press) row_target(row.press->target, Shows::PickUp);
    }
    // Static because the map's keys are only views: the door names must live as long as the map
    // does.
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

// The key's icon (0) and one past the rows' highest.
std::size_t icon_count() {
  // A negative icon means the item has none, and starting at 0 leaves it out. Icons 1, 4 and -1
  // give 4, so five entries, 0 to 4.
  int highest = 0;
  for (const prank::Row& row : prank::rows())
    for (const prank::Item& item : row.items) highest = std::max(highest, item.icon);
  return static_cast<std::size_t>(highest) + 1;
}

// The components that must sit on the objects these fields name. on_check() tests them in the
// scene data, and the methods below reach them through of().
constexpr RequiredOn<CrosshairReticle, CrosshairReticle> kPlayer{"Player", &CrosshairReticle::Player, "CrosshairReticle"};
constexpr RequiredOn<CrosshairReticle, eng::AudioSource> kCaughtSound{"CaughtSound", &CrosshairReticle::CaughtSound,
                                                                      "AudioSource"};
constexpr RequiredOn<CrosshairReticle, eng::PhysicsBody> kChainLock{"ChainLock", &CrosshairReticle::ChainLock,
                                                                    "PhysicsBody"};

}  // namespace

// Both tables take their size from the prank rows' name lists, and an entry number indexes them
// directly. make_unique starts every flag at false. The flags are a plain bool array because
// prank_flag() hands out a bool&, which std::vector<bool> can't give.
CrosshairReticle::CrosshairReticle()
    : prank_flags_(std::make_unique<bool[]>(prank::flag_names().size())),
      prank_objects_(prank::object_names().size()) {}

bool& CrosshairReticle::prank_flag(std::string_view name) { return prank_flags_[prank::flag_entry(name)]; }
bool CrosshairReticle::prank_flag(std::string_view name) const { return prank_flags_[prank::flag_entry(name)]; }
eng::Ref<eng::SceneObject>& CrosshairReticle::prank_object(std::string_view name) {
  return prank_objects_[prank::object_entry(name)];
}
const eng::Ref<eng::SceneObject>& CrosshairReticle::prank_object(std::string_view name) const {
  return prank_objects_[prank::object_entry(name)];
}

// These two live in the level's statics and not in the object, so a change through one controller
// is seen by all code that reads them.
eng::Ref<CrosshairReticle>& CrosshairReticle::Intance() { return level_statics().Intance; }
bool& CrosshairReticle::MainDoorText() { return level_statics().MainDoorText; }

// [SECTION] creation, start, aim and drawing

eng::Rect CrosshairReticle::centred_rect(int screen_width, int screen_height, int texture_width, int texture_height) {
  // Integer division truncates toward zero: a picture 3 px wider than the screen sits at x = -1.
  const int x = (screen_width - texture_width) / 2;
  const int y = (screen_height - texture_height) / 2;
  return eng::Rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(texture_width),
                   static_cast<float>(texture_height)};
}

void CrosshairReticle::on_check(eng::DataReport& report) const {
  report.set("m_crosshairTexture", m_crosshairTexture.valid(), "the default crosshair is not drawn");
  report.set("m_useTexture", m_useTexture.valid(), "the \"use\" crosshair is not drawn");
  report.positive("RayLength", RayLength, "nothing can be targeted");
  // These three are filled in at run time, playerCam by aim() and the other two by on_start(), so
  // they are empty in the scene data.
  report_unset_references(*this, report, {"playerCam", "AS", "Intance"});
  report.entries("InventoryImage", InventoryImage.size(), icon_count(), "one icon per item");
  report.all_set("InventoryImage", InventoryImage);
  for (auto [field, clip] : {std::pair{"DoorSFX", &DoorSFX}, std::pair{"PopUpSFX", &PopUpSFX},
                             std::pair{"PickupSFX", &PickupSFX}, std::pair{"DoorBell", &DoorBell}})
    report.set(field, *clip != nullptr, "that moment stays silent");
  if (get_component<eng::AudioSource>() == nullptr) report.problem("AS", "no AudioSource on the player object");
  kPlayer.check(*this, report);
  kCaughtSound.check(*this, report);
  kChainLock.check(*this, report);
  prank::check_required(*this, report);
}

void CrosshairReticle::on_create() {
  // The picture of the initial flags sizes the rectangle for good; both pictures are drawn into it.
  if (m_DefaultReticle) rect_picture_ = {m_crosshairTexture.width(), m_crosshairTexture.height()};
  // With both flags set, the "use" picture decides the size. With neither, rect_sized_ stays false
  // and follow_screen() leaves the rectangle alone.
  if (m_UseReticle) rect_picture_ = {m_useTexture.width(), m_useTexture.height()};
  rect_sized_ = m_DefaultReticle || m_UseReticle;
  // No real screen is 0 x 0, so the call below sees a change and places the rectangle for the
  // first time.
  rect_screen_ = glm::ivec2(0);
  follow_screen();
}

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
  AS = get_component<eng::AudioSource>();
  eng::Store& store = program().store();
  const int level = store.get_int(keys::kLevels);
  // The stored level counts from 0, so 0 is level 1, the one where the key has to be found.
  // Writing the state at every start keeps a key picked up in an earlier try from counting in this
  // one.
  save_door_state(level == 0 ? MainDoorState::Locked : MainDoorState::Open);
  if (level == 0) store.set_int(keys::kHammer, 0);
  // Stored 6 is level 7, which begins with these two cleared whatever an earlier try saved.
  if (level == 6) {
    store.set_int(keys::kBathroomDoorUnlock, 0);
    store.set_int(keys::kLighter, 0);
  }
  Intance() = this;
}

void CrosshairReticle::on_update() { aim(); }

void CrosshairReticle::aim() {
  eng::Camera* cam = eng::Camera::main(program());
  playerCam = cam;
  if (cam == nullptr) {
    // One error line each time the camera goes missing, not one a frame: the mark is taken back as
    // soon as a camera is found.
    if (!camera_reported_)
      program().log().error("CrosshairReticle on \"" + game_object().path() +
                            "\": no main camera (an active camera on an object tagged \"MainCamera\"); nothing to aim with");
    camera_reported_ = true;
    return;
  }
  camera_reported_ = false;
  const auto hit = aim_hit(*cam);
  // Nothing within RayLength: back to the default crosshair, with both buttons hidden and every
  // target flag cleared, so a later press can't act on something the player has looked away from.
  if (!hit) {
    m_DefaultReticle = true;
    m_UseReticle = false;
    PickupButton->set_active(false);
    ActionPerformButton->set_active(false);
    clear_target_flags();
    return;
  }
  aim_at_tag(hit->object->tag());
}

// Viewport (0.5, 0.5) is the middle of the view, where the crosshair is drawn. The result is empty
// when nothing is hit within RayLength.
std::optional<eng::RaycastHit> CrosshairReticle::aim_hit(const eng::Camera& cam) const {
  const eng::Ray ray = cam.ray_through_viewport({0.5f, 0.5f});
  return eng::PhysicsWorld::of(program()).raycast(ray.origin, ray.direction, RayLength);
}

// Only ever switches a button on; aim() hides both when the ray meets nothing.
void CrosshairReticle::use(Button button) {
  m_DefaultReticle = false;
  m_UseReticle = true;
  if (button == Button::PickUp) PickupButton->set_active(true);
  if (button == Button::Action) ActionPerformButton->set_active(true);
}

MainDoorState CrosshairReticle::saved_door_state() const {
  // Read afresh each time: a value outside the three stays what it is and matches none of them.
  return static_cast<MainDoorState>(program().store().get_int(keys::kMainDoorUnlock));
}

void CrosshairReticle::save_door_state(MainDoorState state) {
  program().store().set_int(keys::kMainDoorUnlock, static_cast<int>(state));
}

void CrosshairReticle::aim_at_tag(std::string_view tag) {
  // The main door's halves depend on how far the player has come. Locked, they show the hint while
  // MainDoorText is on; with the key picked up they set MainDoorAnim, which lets PerformAction()
  // unlock them; once open they need only OnlyMainDoor.
  if (tag == "maindoorleft" || tag == "maindoorright") {
    if (PlayerKey) {
      use(Button::Action);
      hint_box(false);
      MainDoorAnim = true;
    }
    use(Button::None);
    if (saved_door_state() == MainDoorState::KeyPickedUp) {
      MainDoorAnim = true;
    } else if (MainDoorText() && saved_door_state() != MainDoorState::Open) {
      hint_box(true);
      // Started anew every frame the ray rests on the locked door.
      play(PopUpSFX);
    }
    // The action button appears in every state, but on a locked door neither of the main door's
    // steps in PerformAction() accepts the press.
    use(Button::Action);
    OnlyMainDoor = true;
    if (saved_door_state() == MainDoorState::Open) MainDoorAnim = true;
    return;
  }
  const auto& rows = aim_rows();
  const auto row = rows.find(tag);
  // A tag without a row changes nothing: crosshair, buttons and flags stay as the last target left
  // them.
  if (row == rows.end()) return;
  use(row->second.button == Shows::PickUp ? Button::PickUp
      : row->second.button == Shows::Action ? Button::Action
                                            : Button::None);
  if (row->second.flag != nullptr)
    this->*(row->second.flag) = true;
  else
    prank_flags_[row->second.entry] = true;
}

void CrosshairReticle::clear_target_flags() {
  // PlayerKey is in neither table, so a key already picked up survives looking away.
  for (Flag f : own_target_flags()) this->*f = false;
  std::fill_n(prank_flags_.get(), prank::flag_names().size(), false);
}

bool CrosshairReticle::any_target_flag() const {
  for (Flag f : own_target_flags())
    if (this->*f) return true;
  return std::any_of(prank_flags_.get(), prank_flags_.get() + prank::flag_names().size(), [](bool on) { return on; });
}

void CrosshairReticle::on_gui() {
  if (caught_) return;
  follow_screen();
  // m_bIsCrosshairVisible governs the default picture alone; the "use" picture below is drawn
  // whatever it says.
  if (m_bIsCrosshairVisible && m_DefaultReticle) eng::Gui::draw_texture(program(), m_crosshairRect, m_crosshairTexture);
  if (m_UseReticle) eng::Gui::draw_texture(program(), m_crosshairRect, m_useTexture);
}

// [SECTION] helpers of the buttons and steps

void CrosshairReticle::play(const eng::AudioClipPtr& clip) { AS->play_one_shot(clip); }

void CrosshairReticle::hint_box(bool on) { MainDoorTextBox->set_active(on); }

void CrosshairReticle::write_hint(const std::string& text) {
  child_text(*MainDoorTextBox, "the hint box").set_text(text);
}

// Throws instead of returning null, so callers use the result unchecked. A missing door thus ends
// the button press there, and the steps after it don't run.
eng::SceneObject& CrosshairReticle::tagged(std::string_view tag) const {
  eng::SceneObject* o = world().find_with_tag(tag);
  if (o == nullptr) throw eng::MissingReference("no active object is tagged \"" + std::string(tag) + "\"");
  return *o;
}

void CrosshairReticle::set_open(std::string_view tag, bool open) {
  required<eng::Animator>(tagged(tag), "the door", "Animator").set_bool("IsOpen", open);
}

void CrosshairReticle::switch_on_animator(eng::SceneObject& object) {
  required<eng::Animator>(object, "the animated object", "Animator").set_enabled(true);
}

// [SECTION] the pick-up button

void CrosshairReticle::PickUp() {
  // The hand comes up at any press, whatever is aimed at; the flags decide what goes into it.
  Playerhand->set_active(true);
  if (PickKey) {
    play(PickupSFX);
    KeyToFind->set_active(false);
    PlayerHandKey->set_active(true);
    PlayerKey = true;
    // Ends the locked-door hint. Together with the state saved on the next line, it makes
    // aim_at_tag() offer the door for opening instead.
    MainDoorText() = false;
    save_door_state(MainDoorState::KeyPickedUp);
    InventoryImage[0]->set_active(true);
  }
  // Every row is tried, not only the current level's; the target flags pick out the items that
  // react.
  for (const prank::Row& row : prank::rows()) {
    for (const prank::Item& item : row.items) carry(item);
    if (row.press && prank_flag(row.press->target.flag)) row.press->on_pick(*this);
  }
}

// First half of an item's way: it vanishes from the house, appears in the hand, and the spot it
// belongs to is shown. place() does the second half.
void CrosshairReticle::carry(const prank::Item& item) {
  if (!prank_flag(item.pick.flag)) return;
  play(PickupSFX);
  prank_object(item.house)->set_active(false);
  prank_object(item.hand)->set_active(true);
  prank_object(item.spot)->set_active(true);
  hint_box(true);
  write_hint(item.hint);
  // A negative icon marks an item without an inventory picture and must not reach the index.
  if (item.icon >= 0) InventoryImage[item.icon]->set_active(true);
}

// Second half of an item's way: the placed object appears while the hand's copy and the spot go.
// It needs the drop target's flag, which aiming at that target sets.
void CrosshairReticle::place(const prank::Item& item) {
  if (!prank_flag(item.drop.flag)) return;
  play(PickupSFX);
  prank_object(item.placed)->set_active(true);
  prank_object(item.hand)->set_active(false);
  prank_object(item.spot)->set_active(false);
  // Both follow-ups are optional: on_place runs at once, the prank itself only after the item's
  // delay.
  if (item.on_place != nullptr) item.on_place(*this);
  if (item.prank.run != nullptr) invoke(item.prank.run, item.delay);
}

// [SECTION] the action button

void CrosshairReticle::PerformAction() {
  // Unlocking takes both the aim and the key: MainDoorAnim is also set on a door already open, and
  // the saved state keeps that case out of here.
  if (MainDoorAnim && saved_door_state() == MainDoorState::KeyPickedUp) {
    set_open("maindoorleft", true);
    set_open("maindoorright", true);
    play(DoorSFX);
    // With gravity on, the chain lock is free to drop off the door.
    kChainLock.of(*this).gravityOn = true;
    save_door_state(MainDoorState::Open);
    PlayerHandKey->set_active(false);
    // Opening the door with the key is what finishes the level; the delay leaves 1.5 s before the
    // end.
    invoke(&CrosshairReticle::OnComplete, 1.5f);
  }
  // The state is read again, so the press that has just unlocked the door passes here too. In
  // levels that start with the door open, this is the step that opens it.
  if (saved_door_state() == MainDoorState::Open && OnlyMainDoor) {
    set_open("maindoorleft", true);
    set_open("maindoorright", true);
    play(DoorSFX);
  }
  for (const prank::Row& row : prank::rows())
    for (const prank::Item& item : row.items) place(item);
  if (KichtanDoor) {
    play(PickupSFX);
    switch_on_animator(tagged("Kichtan"));
  }
  if (cupboarddoor) {
    play(PickupSFX);
    switch_on_animator(tagged("cupboarddoor"));
  }
  if (Maindoor) {
    // The gate's two leaves have their own tags, and each plays an animation state by name instead
    // of setting "IsOpen" as the other doors do.
    for (auto [tag, state] : {std::pair{"MainDoor", "MainGateRight"}, std::pair{"MainDoor1", "MainGateLeft"}})
      required<eng::Animator>(tagged(tag), "the gate leaf", "Animator").play(state);
    play(DoorSFX);
  }
  // Entry 10 is Door11, the first that needs the main door open; entries 0 to 9 open in any state.
  for (std::size_t i = 0; i < kDoors.size(); ++i) {
    // Doors 11 to 25 lie behind the main door: shut until it is open.
    if (!(this->*kDoors[i]) || (i >= 10 && saved_door_state() != MainDoorState::Open)) continue;
    set_open("door" + std::to_string(i + 1), true);
    play(DoorSFX);
  }
  if (MainDoorFront) {
    set_open("MainDoorLeft", true);
    set_open("MainDoorRight", true);
    play(DoorSFX);
  }
}

// [SECTION] the level's end without a cut scene

void CrosshairReticle::OnComplete() {
  // Reached by delay from the main door (1.5 s) or from an exit zone (1 s). Controls and crosshair
  // controller go off before the manager completes the level, and the door is saved as open
  // because an exit zone can lead here without the key step.
  PlayerControls->set_active(false);
  kPlayer.of(*this).set_enabled(false);
  save_door_state(MainDoorState::Open);
  Level_Manager::instance()->Complete();
}

// [SECTION] trigger contacts

void CrosshairReticle::on_trigger_enter(eng::Collider& other) {
  eng::SceneObject& zone = other.game_object();
  // A zone already used is on its way out; a contact reported again before it goes acts no more.
  if (zone.destroy_pending()) return;
  // The tag alone decides what a contact does; other tags are ignored.
  const std::string& tag = zone.tag();
  if (tag == "AI") {
    // Once the player has hidden, or the level is won or lost, the teacher can't catch him any more.
    if (Level_Manager::current_level_can_fail()) caught();
  } else if (tag == "throwmobile" || tag == "homeoutpoint") {
    invoke(&CrosshairReticle::OnComplete, 1.0f);
  } else if (tag == "HideObject") {
    hide(zone);
  }
}

void CrosshairReticle::caught() {
  TeacherFail->set_active(true);
  // Only an active teacher is found. Without one, the fail object is shown and nothing else
  // happens; with one, she is switched off so that she can't touch him again.
  eng::SceneObject* teacher = world().find_with_tag("AI");
  if (teacher == nullptr) return;
  teacher->set_active(false);
  PlayerControls->set_active(false);
  // The crosshair goes with the controls: nothing is aimed at while she scolds him.
  caught_ = true;
  kCaughtSound.of(*this).play();
}

void CrosshairReticle::hide(eng::SceneObject& zone) {
  // Level 1 has no hide zone of its own: one entered there stays.
  const prank::Row* row = prank::of_level(program().store().get_int(keys::kLevels) + 1);
  if (row == nullptr) return;
  // Marks the zone as going, which is what on_trigger_enter() tests to ignore a repeated contact.
  world().destroy(zone);
  // The manager hears of the hiding before the cut scene starts. It may be absent here, and the
  // scene then plays without it.
  if (Level_Manager* manager = Level_Manager::instance().get()) manager->PlayerHidden();
  prank_object(row->cut_scene)->set_active(true);
  Player->set_active(false);
  PlayerControls->set_active(false);
  // An optional extra step for rows that need more than the common switch to the cut scene.
  if (row->on_hide != nullptr) row->on_hide(*this);
  prank_object(row->teacher)->set_active(false);
  hint_box(false);
}

// [SECTION] self-description

eng::TypeInfo CrosshairReticle::describe() {
  eng::TypeBuilder<CrosshairReticle> b("CrosshairReticle");
// The member's own name becomes the field's name, so renaming a member also renames it for the
// scene data.
#define PH_FIELD(name) b.field(#name, &CrosshairReticle::name)
  PH_FIELD(m_crosshairTexture); PH_FIELD(m_useTexture); PH_FIELD(RayLength); PH_FIELD(m_DefaultReticle);
  PH_FIELD(m_UseReticle); PH_FIELD(m_bIsCrosshairVisible);
  // Values worked out at run time are given as read-only properties, here and for playerCam and AS
  // below.
  b.property("m_crosshairRect", [](const CrosshairReticle& c) { return c.m_crosshairRect; });
  b.property("playerCam", [](const CrosshairReticle& c) { return c.playerCam; });
  PH_FIELD(Player); PH_FIELD(PlayerControls); PH_FIELD(Playerhand); PH_FIELD(PickupButton);
  PH_FIELD(ActionPerformButton); PH_FIELD(MainDoorTextBox); PH_FIELD(InventoryImage); PH_FIELD(FadeImage);
  PH_FIELD(TeacherFail); PH_FIELD(CaughtSound);
  b.property("AS", [](const CrosshairReticle& c) { return c.AS; });
  PH_FIELD(DoorSFX); PH_FIELD(PopUpSFX); PH_FIELD(PickupSFX); PH_FIELD(DoorBell);
  PH_FIELD(PickKey); PH_FIELD(PlayerKey); PH_FIELD(MainDoorAnim); PH_FIELD(OnlyMainDoor);
  b.shown("MainDoorText", [] { return MainDoorText(); });
  b.shown("Intance", [] { return Intance(); });
  PH_FIELD(ChainLock); PH_FIELD(KeyToFind); PH_FIELD(PlayerHandKey);
  // The prank rows' flags, then their objects, each under the name its row gives; an object is
  // the one with that id unless the scene data points the field elsewhere.
  const std::span<const std::string_view> flags = prank::flag_names();
  // The index is captured by value, because the accessor is kept after the loop variable has gone.
  // The order of the names is the order of the entries in prank_flags_.
  for (std::size_t i = 0; i < flags.size(); ++i)
    b.field_in<bool>(std::string(flags[i]), [i](auto& c) -> auto& { return c.prank_flags_[i]; });
  const std::span<const std::string_view> objects = prank::object_names();
  for (std::size_t i = 0; i < objects.size(); ++i)
    b.field_in<eng::Ref<eng::SceneObject>>(std::string(objects[i]),
                                           [i](auto& c) -> auto& { return c.prank_objects_[i]; })
        .fallback("#" + std::string(objects[i]));
  PH_FIELD(Door1); PH_FIELD(Door2); PH_FIELD(Door3); PH_FIELD(Door4); PH_FIELD(Door5); PH_FIELD(Door6);
  PH_FIELD(Door7); PH_FIELD(Door8); PH_FIELD(Door9); PH_FIELD(Door10); PH_FIELD(Door11); PH_FIELD(Door12);
  PH_FIELD(Door13); PH_FIELD(Door14); PH_FIELD(Door15); PH_FIELD(Door16); PH_FIELD(Door17); PH_FIELD(Door18);
  PH_FIELD(Door19); PH_FIELD(Door20); PH_FIELD(Door21); PH_FIELD(Door22); PH_FIELD(Door23); PH_FIELD(Door24);
  PH_FIELD(Door25);
  PH_FIELD(Maindoor); PH_FIELD(MainDoorFront); PH_FIELD(KichtanDoor); PH_FIELD(cupboarddoor);
#undef PH_FIELD
  b.method("PickUp", &CrosshairReticle::PickUp);
  b.method("PerformAction", &CrosshairReticle::PerformAction);
  // Each prank step is listed under the name its item gives; items without a step have no method
  // to list.
  for (const prank::Row& row : prank::rows())
    for (const prank::Item& item : row.items)
      if (item.prank.run != nullptr) b.method(item.prank.name, item.prank.run);
  b.method("OnComplete", &CrosshairReticle::OnComplete);
  return b.build();
}

}  // namespace game
