// The interaction controller on the fixture's play scene: the aim table and its persistence, the
// crosshair rectangle and drawing, the pick-up and placing tables, the prank and door steps, the
// failure rule and the trigger contacts.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/PhysicsScenarioDriver.h"
#include "level/LevelFixture.h"
#include "level/PrankTable.h"
#include "platform/core/MissingReference.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/physics/BoxShape.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

namespace {

using level_test::Play;

// Builds the list once, on the first call, and hands out the same vector afterwards. set_flags
// looks at no other names, so a target flag missing here would stay invisible to the set
// comparisons below. The clearing test compares this list's size with the controller's own
// description to catch such a gap.
const std::vector<std::string>& all_flags() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n = {"PickKey", "MainDoorAnim", "OnlyMainDoor", "TableChiliBottle", "DropChiliBottle",
                                  "PWire", "DWire", "PTrap", "DTrap", "PressRing", "PScissor", "DScissor",
                                  "PBombCylinder", "DBombCylinder", "PGasButton", "POil", "DOil", "PLighter",
                                  "DLighter", "PJelli", "DJelli", "PShempo", "DShempo", "PSaw", "DSaw", "Maindoor",
                                  "MainDoorFront", "KichtanDoor", "cupboarddoor"};
    // Adds "Door1" to "Door25" to the 29 names above, which makes 54.
    for (int i = 1; i <= 25; ++i) n.push_back("Door" + std::to_string(i));
    return n;
  }();
  return names;
}

// Collects the names of the flags that are on. Comparing the whole set with an expected one checks
// both sides at once: the wanted flag is on, and no other listed flag came on with it.
std::set<std::string> set_flags(Play& play) {
  std::set<std::string> on;
  for (const auto& f : all_flags())
    if (play.flag(f)) on.insert(f);
  return on;
}

std::string hint(Play& play) { return play.at("Canvas/InGame/HintBox/Text").get_component<eng::Text>()->text; }

// [SECTION] aim table

enum class Btn { None, Pick, Action };
// One tag and the complete outcome of aiming at it. The tag is a borrowed pointer, so the string
// behind it must outlive the case; flags is the exact set expected, and an empty set means the tag
// is no target.
struct AimCase {
  const char* tag;
  Btn button;
  std::set<std::string> flags;
  bool use = true;  // the crosshair turns to "use"
};

TEST(AimTable, EachTagShowsItsButtonSetsItsFlagAndTurnsTheCrosshair) {
  // Tags match by exact spelling, with case and blanks included. " Kichtan" with a leading blank
  // sets KichtanDoor while "Kichtan" does nothing, and "DropChiliBottle" is a target while
  // "dropchilibottle" is not. The rows with use set to false also expect no button and no flag.
  std::vector<AimCase> cases = {
      {"key", Btn::Pick, {"PickKey"}},
      {" Kichtan", Btn::None, {"KichtanDoor"}},
      {"Kichtan", Btn::None, {}, false},  // the action's tag is no ray target
      {"MainDoor", Btn::Action, {"Maindoor"}},
      {"MainDoor1", Btn::None, {}, false},
      {"cupboarddoor", Btn::None, {"cupboarddoor"}},
      {"PickChiliBottle", Btn::Pick, {"TableChiliBottle"}},
      {"DropChiliBottle", Btn::Action, {"DropChiliBottle"}},
      {"PRing", Btn::Pick, {"PressRing"}},
      {"GasButton", Btn::Pick, {"PGasButton"}},
      {"MainDoorLeft", Btn::Action, {"MainDoorFront"}},
      {"MainDoorRight", Btn::Action, {"MainDoorFront"}},
      {"Untagged", Btn::None, {}, false},
      {"HideObject", Btn::None, {}, false},
      {"dropchilibottle", Btn::None, {}, false},
      {"Door1", Btn::None, {}, false},
  };
  // Each entry holds an item's base name, the flag its "Pick" tag sets and the flag its "Drop" tag
  // sets. "Wire" becomes the tag "PickWire" with PWire and the pick-up button, then "DropWire"
  // with DWire and the action button.
  const char* items[][3] = {{"Wire", "PWire", "DWire"},         {"Trap", "PTrap", "DTrap"},
                            {"Scissor", "PScissor", "DScissor"}, {"BombCylinder", "PBombCylinder", "DBombCylinder"},
                            {"Oil", "POil", "DOil"},             {"Lighter", "PLighter", "DLighter"},
                            {"Jelli", "PJelli", "DJelli"},       {"Shempo", "PShempo", "DShempo"},
                            {"Saw", "PSaw", "DSaw"}};
  std::vector<std::string> tags;  // keeps the generated tags alive
  // The cases keep c_str() pointers into this vector, so it must not reallocate: moving a short
  // string can move its characters too and leave the pointer dangling. 9 items give 18 tags and
  // the doors 25 more, 43 in all, which fits in 64. Raise the number if the lists grow past it.
  tags.reserve(64);
  for (auto& item : items) {
    tags.push_back(std::string("Pick") + item[0]);
    cases.push_back({tags.back().c_str(), Btn::Pick, {item[1]}});
    tags.push_back(std::string("Drop") + item[0]);
    cases.push_back({tags.back().c_str(), Btn::Action, {item[2]}});
  }
  // The tag starts with a small letter and the flag with a capital: "door7" sets "Door7". The
  // table above has "Door1" as a tag that does nothing.
  for (int i = 1; i <= 25; ++i) {
    tags.push_back("door" + std::to_string(i));
    cases.push_back({tags.back().c_str(), Btn::Action, {"Door" + std::to_string(i)}});
  }
  Play play(1);
  game::CrosshairReticle& c = play.controller();
  for (const AimCase& k : cases) {
    SCOPED_TRACE(std::string("tag \"") + k.tag + "\"");
    // All cases share one scene, and what aiming sets stays until it is cleared. Flags, crosshair
    // pair and both buttons are therefore put back by hand; otherwise a tag that does nothing
    // would show the state left by the case before it.
    c.clear_target_flags();
    c.m_DefaultReticle = true;
    c.m_UseReticle = false;
    play.at("Canvas/InGame/PickUp").set_active(false);
    play.at("Canvas/InGame/Action").set_active(false);
    // Feeds the tag straight into the aim table, without a ray, so no object carrying the tag has
    // to exist in the scene.
    c.aim_at_tag(k.tag);
    EXPECT_EQ(play.active("Canvas/InGame/PickUp"), k.button == Btn::Pick);
    EXPECT_EQ(play.active("Canvas/InGame/Action"), k.button == Btn::Action);
    EXPECT_EQ(set_flags(play), k.flags);
    // The two crosshair fields must end up opposite to each other. For a tag that is no target
    // this is simply the pair set before the call.
    EXPECT_EQ(c.m_UseReticle, k.use);
    EXPECT_EQ(c.m_DefaultReticle, !k.use);
  }
  EXPECT_EQ(play.program().log().error_count(), 0u);
}

// A state of the main door and what aiming at either half gives. The level is an index from zero,
// so 0 is level 1; popups is the number of pop-up sounds one aim starts.
struct MainDoorCase {
  const char* name;
  int level;
  bool key;        // the key was picked up (PlayerKey, "maindoorunlock" 1)
  bool hint_text;  // MainDoorText
  std::set<std::string> flags;
  bool hint_box;
  int popups;
};

TEST(AimTable, MainDoorHalvesFollowTheDoorState) {
  // OnlyMainDoor is set in all four states; MainDoorAnim joins it when the key is in hand or the
  // level is not the first. The hint box and its sound need both the locked door of level 1 and a
  // hint that is not used up, which is why the last row stays silent although its hint_text is
  // true.
  const MainDoorCase cases[] = {
      {"level 1, locked", 0, false, true, {"OnlyMainDoor"}, true, 1},
      {"level 1, locked, hint already used up", 0, false, false, {"OnlyMainDoor"}, false, 0},
      {"level 1, key in hand", 0, true, false, {"OnlyMainDoor", "MainDoorAnim"}, false, 0},
      {"level 2, never locked", 1, false, true, {"OnlyMainDoor", "MainDoorAnim"}, false, 0},
  };
  for (const MainDoorCase& k : cases) {
    // Both halves must behave alike, so each of the four states runs twice, in a new scene each
    // time.
    for (const char* tag : {"maindoorleft", "maindoorright"}) {
      SCOPED_TRACE(std::string(k.name) + ", " + tag);
      Play play(k.level);
      game::CrosshairReticle& c = play.controller();
      // MainDoorText is reached through the class and not through this controller, so its value is
      // not tied to one scene. Each run writes it explicitly and does not depend on what an
      // earlier run left.
      game::CrosshairReticle::MainDoorText() = k.hint_text;
      // Puts the scene in the state after the key was taken, without going through the pick-up.
      // The hint box is lit first so that the expected "off" proves that aiming at the unlocked
      // door hides it.
      if (k.key) {
        c.PlayerKey = true;
        play.store().set_int("maindoorunlock", 1);
        play.at("Canvas/InGame/HintBox").set_active(true);
      }
      const std::size_t before = Play::played("popup");
      c.aim_at_tag(tag);
      EXPECT_TRUE(play.active("Canvas/InGame/Action"));
      EXPECT_FALSE(play.active("Canvas/InGame/PickUp"));
      EXPECT_EQ(set_flags(play), k.flags);
      EXPECT_EQ(play.active("Canvas/InGame/HintBox"), k.hint_box);
      EXPECT_EQ(Play::played("popup") - before, static_cast<std::size_t>(k.popups));
      EXPECT_TRUE(c.m_UseReticle);
    }
  }
}

// Through the real ray: the player stands before door 3, then turns to things around it.
TEST(AimPersistence, FlagsAndButtonsStayUntilTheRayHitsNothing) {
  Play play(1);
  ASSERT_EQ(app::PhysicsScenarioDriver::teleport_to(play.program(), play.at("Stands/Door3")), "");
  play.frame();
  // Turns the player to an object and runs one frame, in which the controller casts its ray. The
  // ASSERT inside ends only this lambda when it fails; the test itself goes on with the checks
  // that follow.
  auto look_at = [&](const char* path) {
    // Hands positions written to the transforms over to the physics world before aiming. The steps
    // below move a wall and a door between looks, and the ray has to meet them at their new
    // places.
    eng::PhysicsWorld::of(play.program()).sync_transforms();
    ASSERT_EQ(app::PhysicsScenarioDriver::aim_at(play.program(), &play.at(path)), "");
    play.frame();
  };
  look_at("House/Door3");
  EXPECT_EQ(set_flags(play), (std::set<std::string>{"Door3"}));
  // An untagged wall beside it: nothing changes.
  const glm::vec3 door3 = play.at("House/Door3").transform().position();
  play.at("House/Plain").transform().set_position(door3 + glm::vec3(1.5f, 0, 0));
  look_at("House/Plain");
  EXPECT_EQ(set_flags(play), (std::set<std::string>{"Door3"}));
  EXPECT_TRUE(play.active("Canvas/InGame/Action"));
  EXPECT_TRUE(play.controller().m_UseReticle);
  // Door 4, brought within reach, joins door 3.
  play.at("House/Door4").transform().set_position(door3 + glm::vec3(-1.2f, 0, 0));
  look_at("House/Door4");
  // Door 3 is no longer under the crosshair, yet its flag is still on: a new target adds its flag
  // and does not replace the earlier one. The single press below therefore opens both doors and
  // plays the door sound twice.
  EXPECT_EQ(set_flags(play), (std::set<std::string>{"Door3", "Door4"}));
  const std::size_t doors = Play::played("door");
  play.controller().PerformAction();
  EXPECT_TRUE(play.animator("House/Door3").get_bool("IsOpen"));
  EXPECT_TRUE(play.animator("House/Door4").get_bool("IsOpen"));
  EXPECT_EQ(Play::played("door") - doors, 2u);
  // Nothing within reach: everything clears.
  ASSERT_EQ(app::PhysicsScenarioDriver::aim_at(play.program(), nullptr), "");
  play.frame();
  EXPECT_TRUE(set_flags(play).empty());
  EXPECT_FALSE(play.active("Canvas/InGame/Action"));
  EXPECT_FALSE(play.active("Canvas/InGame/PickUp"));
  EXPECT_TRUE(play.controller().m_DefaultReticle);
  EXPECT_FALSE(play.controller().m_UseReticle);
}

TEST(AimPersistence, ClearingTakesEveryTargetFlagTheControllerDescribesAndNothingElse) {
  // Every bool the controller describes but PlayerKey and the crosshair's own is a target flag:
  // set them all, clear, and none may stay (nor may clearing touch anything else).
  Play play(1);
  game::CrosshairReticle& c = play.controller();
  // The bools that are no aim targets. A new bool on the controller that is not a target has to be
  // added here, or the count below no longer matches.
  const std::set<std::string> not_targets = {"PlayerKey", "m_DefaultReticle", "m_UseReticle", "m_bIsCrosshairVisible"};
  std::vector<std::string> targets;
  for (const eng::FieldInfo& f : c.type().fields)
    if (f.kind == eng::FieldKind::Data && f.type_name == "bool" && !not_targets.contains(f.name)) targets.push_back(f.name);
  // Ties the hand-written list to the controller's description. A target flag added to the
  // controller but not to all_flags makes the sizes differ here, before the other tests could
  // silently overlook it.
  EXPECT_EQ(targets.size(), all_flags().size());
  for (const std::string& f : targets) play.set_flag(f);
  // PlayerKey is the field that shows what clearing must leave alone: it is set before the clear
  // and has to be on after it. Losing it would take the key from the player as soon as the ray
  // hits nothing.
  play.set_flag("PlayerKey");
  EXPECT_TRUE(c.any_target_flag());
  c.clear_target_flags();
  for (const std::string& f : targets) EXPECT_FALSE(play.flag(f)) << f;
  EXPECT_FALSE(c.any_target_flag());
  EXPECT_TRUE(c.PlayerKey);
}

// The rows' flags and objects live in the controller's tables: each name a row gives is one field
// of the description, reading and writing its own entry; a name no row gives is a missing reference.
TEST(PrankRows, EachNameARowGivesIsOneFieldOfItsOwnEntry) {
  Play play(1);
  game::CrosshairReticle& c = play.controller();
  // Counts instead of searching, because a name described twice is as wrong as one that is absent;
  // the result has to be exactly 1.
  const auto fields_named = [&c](std::string_view name) {
    return std::count_if(c.type().fields.begin(), c.type().fields.end(),
                         [name](const eng::FieldInfo& f) { return f.name == name; });
  };
  for (std::string_view name : game::prank::flag_names()) {
    SCOPED_TRACE(std::string(name));
    EXPECT_EQ(fields_named(name), 1);
    c.clear_target_flags();
    // The flag is written through the description by name and read back through prank_flag, so
    // both ways must reach the same entry. The set comparison then shows that no other row's entry
    // changed with it.
    play.set_flag(name);
    EXPECT_TRUE(c.prank_flag(name));
    EXPECT_EQ(set_flags(play), std::set<std::string>{std::string(name)});
  }
  for (std::string_view name : game::prank::object_names()) {
    SCOPED_TRACE(std::string(name));
    EXPECT_EQ(fields_named(name), 1);
    // The reference may be empty at this point, so the pointer is tested before its path is read;
    // an empty one must read as "null" through the description.
    const eng::SceneObject* o = c.prank_object(name).get();
    EXPECT_EQ(Play::field(c, name), o == nullptr ? "null" : o->path());
  }
  // Checks the identity of the object, which the text comparison above cannot do.
  EXPECT_EQ(c.prank_object("PickWire").get(), &play.at("Levels/Level3/PickWire"));
  // Both names are misspelt on purpose. A lookup that returned a default instead of throwing would
  // hide such a slip in a row; the cast to void drops the result, since the throw alone matters.
  EXPECT_THROW((void)c.prank_flag("PWrie"), eng::MissingReference);
  EXPECT_THROW((void)c.prank_object("PickWrie"), eng::MissingReference);
}

TEST(AimPersistence, ThePopUpSoundStartsInEveryFrameAtTheLockedDoor) {
  Play play(0);
  ASSERT_EQ(app::PhysicsScenarioDriver::teleport_to(play.program(), play.at("Stands/Left")), "");
  play.frame();
  eng::PhysicsWorld::of(play.program()).sync_transforms();
  ASSERT_EQ(app::PhysicsScenarioDriver::aim_at(play.program(), &play.at("House/MainDoor/Left")), "");
  // Taken after aiming and before the frames, so the difference counts what the three frames
  // start: one sound per frame, 3 in all, because the hint shows again as long as the ray rests on
  // the locked door.
  const std::size_t before = Play::played("popup");
  play.frame(3);
  EXPECT_EQ(Play::played("popup") - before, 3u);
  EXPECT_TRUE(play.active("Canvas/InGame/HintBox"));
  EXPECT_TRUE(play.active("Canvas/InGame/Action"));
  // The action button shows, and pressing it opens nothing.
  play.controller().PerformAction();
  EXPECT_FALSE(play.animator("House/MainDoor/Left").get_bool("IsOpen"));
}

// [SECTION] crosshair

TEST(CrosshairRect, IsCentredInIntegerArithmeticTruncatedTowardZero) {
  struct Case {
    int sw, sh, tw, th;
    eng::Rect rect;
  };
  // The difference is halved once, not each size by itself: (1280 - 25) / 2 is 627, while 640 - 12
  // would give 628. Pictures larger than the screen give negative corners, and the division drops
  // the fraction toward zero: (100 - 103) / 2 is -1, not -2, and (100 - 105) / 2 is -2.
  for (const Case& k : {Case{1280, 720, 24, 24, {628, 348, 24, 24}}, Case{1280, 720, 25, 33, {627, 343, 25, 33}},
                        Case{101, 99, 0, 0, {50, 49, 0, 0}}, Case{100, 100, 103, 100, {-1, 0, 103, 100}},
                        Case{100, 100, 105, 106, {-2, -3, 105, 106}}}) {
    EXPECT_EQ(game::CrosshairReticle::centred_rect(k.sw, k.sh, k.tw, k.th), k.rect) << k.tw << "x" << k.th;
  }
}

TEST(CrosshairRect, TakesThePictureOfTheInitialFlagsOnce) {
  struct Case {
    bool def, use;
    eng::Rect rect;
  };
  // The 32 by 32 picture gives (1280 - 32) / 2 = 624 and (720 - 32) / 2 = 344, the 24 by 24 one
  // 628 and 348. With both flags on the "use" picture decides the size; with neither there is no
  // picture and the rectangle stays zero.
  for (const Case& k : {Case{true, false, {628, 348, 24, 24}}, Case{false, true, {624, 344, 32, 32}},
                        Case{true, true, {624, 344, 32, 32}}, Case{false, false, {0, 0, 0, 0}}}) {
    level_test::LevelWorld test_world;
    eng::Program& p = test_world.program;
    eng::SceneObject& o = p.world().create_object("Eye");
    // The object is inactive while the component is added and filled, so its start-up does not run
    // on empty fields. Activating it below works out the rectangle at once, which is why no frame
    // is run before the check.
    o.set_active(false);
    auto& c = p.world().add_component<game::CrosshairReticle>(o);
    c.m_crosshairTexture = eng::Texture::solid("cross", 24, 24);
    c.m_useTexture = eng::Texture::solid("use", 32, 32);
    c.m_DefaultReticle = k.def;
    c.m_UseReticle = k.use;
    o.set_active(true);
    EXPECT_EQ(c.m_crosshairRect, k.rect) << k.def << k.use;
  }
}

TEST(CrosshairDrawing, DrawsTheCurrentPictureAndTheSwitchHidesOnlyTheDefault) {
  struct Case {
    bool visible, def, use;
    std::vector<std::string> drawn;
  };
  Play play(1);
  game::CrosshairReticle& c = play.controller();
  // Aiming would decide the pair itself; the drawing alone is under test.
  play.at("Player/Head").get_component<eng::Camera>()->set_enabled(false);
  // The visibility switch matters in the last two rows: with it off the default picture is not
  // drawn, but the "use" picture still is.
  for (const Case& k : {Case{true, true, false, {"cross"}}, Case{true, false, true, {"use"}},
                        Case{false, true, false, {}}, Case{false, false, true, {"use"}}}) {
    c.m_bIsCrosshairVisible = k.visible;
    c.m_DefaultReticle = k.def;
    c.m_UseReticle = k.use;
    play.frame();
    std::vector<std::string> drawn;
    for (const auto& d : eng::Gui::draw_list(play.program())) {
      // Both pictures are drawn in the same rectangle, (1280 - 24) / 2 = 628 by (720 - 24) / 2 =
      // 348 at 24 by 24. An empty draw list skips this check, and the comparison of names after
      // the loop covers that case.
      EXPECT_EQ(d.rect, (eng::Rect{628, 348, 24, 24}));
      drawn.push_back(d.texture.name());
    }
    EXPECT_EQ(drawn, k.drawn) << k.visible << k.def << k.use;
  }
}

TEST(CrosshairRect, FollowsTheScreenSizeMidLevelButNotTheSafeArea) {
  struct Case {
    int w, h;
    eng::SafeInsets insets;
    eng::Rect rect;
  };
  Play play(1);
  // With the camera off, aiming cannot change the crosshair pair set below, so the default picture
  // is the one measured in each row.
  play.at("Player/Head").get_component<eng::Camera>()->set_enabled(false);
  game::CrosshairReticle& c = play.controller();
  c.m_DefaultReticle = true;
  c.m_UseReticle = false;
  // Each corner is (size - 24) / 2, for instance 388 and 228 for 800 by 480. The third row repeats
  // the second's screen with uneven insets and must give the same rectangle. The last row returns
  // to the starting size, so the rectangle has to follow in both directions.
  for (const Case& k : {Case{800, 480, {}, {388, 228, 24, 24}}, Case{2400, 1080, {}, {1188, 528, 24, 24}},
                        Case{2400, 1080, {132, 0, 88, 0}, {1188, 528, 24, 24}}, Case{720, 1280, {0, 96, 0, 40}, {348, 628, 24, 24}},
                        Case{1280, 720, {}, {628, 348, 24, 24}}}) {
    eng::Screen::set_size(play.program(), k.w, k.h);
    eng::Screen::set_safe_insets(play.program(), k.insets);
    play.frame();
    EXPECT_EQ(c.m_crosshairRect, k.rect) << k.w << "x" << k.h;
    // Must stop the test when it fails, because the next line reads entry 0.
    ASSERT_EQ(eng::Gui::draw_list(play.program()).size(), 1u);
    EXPECT_EQ(eng::Gui::draw_list(play.program())[0].rect, k.rect) << k.w << "x" << k.h;
  }
}

// [SECTION] carrying and placing

struct StepCase {
  // One press of a button, the state it starts from and all that may change. Paths in on and off
  // are checked after the press; a flag that is set but not listed in cleared must still be on, so
  // leaving cleared empty is an expectation too.
  const char* name;
  std::vector<const char*> flags;  // set before the press
  std::vector<const char*> on;     // active afterwards
  std::vector<const char*> off;
  const char* hint;                // null: the hint is not written
  int hint_box;                    // 1 on, 0 off, -1 left as it was
  const char* sound;
  std::vector<const char*> cleared;  // flags the step clears
  const char* scheduled = nullptr;   // the prank step it schedules
};

// Runs one row of the pick-up or placing table against a scene the caller has prepared. The button
// is passed as a pointer to member function, so PickUp and PerformAction share the same checks.
// Flags are set directly and not by aiming.
void check_step(Play& play, const StepCase& k, void (game::CrosshairReticle::*press)()) {
  SCOPED_TRACE(k.name);
  for (const char* f : k.flags) play.set_flag(f);
  // A marker no step writes. If it is still there after the press, the step left the hint alone,
  // which is what a null hint in the row asks for.
  play.at("Canvas/InGame/HintBox/Text").get_component<eng::Text>()->text = "before";
  const bool box_before = play.active("Canvas/InGame/HintBox");
  // The baseline makes the check below mean exactly one sound from this press, whatever was played
  // before.
  const std::size_t sounds = Play::played(k.sound);
  (play.controller().*press)();
  for (const char* path : k.on) EXPECT_TRUE(play.active(path)) << path;
  for (const char* path : k.off) EXPECT_FALSE(play.active(path)) << path;
  EXPECT_EQ(hint(play), k.hint != nullptr ? k.hint : "before");
  EXPECT_EQ(play.active("Canvas/InGame/HintBox"), k.hint_box < 0 ? box_before : k.hint_box == 1);
  EXPECT_EQ(Play::played(k.sound) - sounds, 1u);
  for (const char* f : k.flags) {
    // The string_view makes the search compare text. Two plain character pointers would be
    // compared by address, and equal names could then count as different.
    const bool cleared = std::find(k.cleared.begin(), k.cleared.end(), std::string_view(f)) != k.cleared.end();
    EXPECT_EQ(play.flag(f), !cleared) << f;
  }
  // The step is only looked up as pending here. Its effect comes after a delay and is checked by
  // the prank step tests.
  if (k.scheduled != nullptr) {
    EXPECT_TRUE(play.controller().is_invoking(k.scheduled));
  }
  EXPECT_EQ(play.program().log().error_count(), 0u);
}

// These join string literals at compile time: L(2, "PickWire") becomes "Levels/Level2/PickWire".
// The number is turned into text as written, so a loop variable does not work here; the loops
// below build their paths with std::to_string instead.
#define L(n, path) "Levels/Level" #n "/" path
#define HAND(path) "Player/Head/Hand/" path
#define ICON(i) "Canvas/InGame/Inventory/Icon" #i

TEST(PickUpTable, EachBlockTakesItsItemLightsItsIconAndWritesItsHint) {
  // Item rows show the item in the hand, open its drop trigger and hide the one in the level, and
  // their flag stays on. The bell and the gas button are pressed, not carried, so they clear their
  // flag and open a hide zone. Jelli leaves icon 8 dark, and shempo, the second item of level 9,
  // lights it.
  const StepCase cases[] = {
      {"chili", {"TableChiliBottle"}, {HAND("PlayerChiiliBottle"), L(2, "DropChiliTrigger"), ICON(1), "Player/Head/Hand"},
       {L(2, "PickTableChiliBottle")}, "Go Find the spot on the table on top Floor where teacher drop her yami pizza.", 1, "pickup", {}},
      {"wire", {"PWire"}, {HAND("PlayerHnadWire"), L(3, "DropWireTrigger"), ICON(2)}, {L(3, "PickWire")},
       "Go Find the Tv Lanch Room and Place it Wire", 1, "pickup", {}},
      {"trap", {"PTrap"}, {HAND("PlayerHnadTrap"), L(4, "DropTrapTrigger"), ICON(3)}, {L(4, "PickTrap")},
       "Go Find the place on main door Where you drop the Mouse Trap", 1, "pickup", {}},
      {"bell", {"PressRing"}, {L(4, "HideObejctTrigger4")}, {}, "Now Hide Your Self Before Techer Come", -1, "doorbell", {"PressRing"}},
      {"scissor", {"PScissor"}, {HAND("PlayerHnadScissor"), L(5, "DropScissorTrigger"), ICON(4)}, {L(5, "PickScissor")},
       "Go Find the place on where teacher place her party dress in ground floor room", 1, "pickup", {}},
      {"bomb", {"PBombCylinder"}, {HAND("PlayerHnadBombCylinder"), L(6, "DropBombCylinderTrigger"), ICON(5)},
       {L(6, "PickBombCylinder")}, "Drop The Danger Probs into the Kitchen near Gas", 1, "pickup", {}},
      {"gas button", {"PGasButton"}, {L(6, "HideObejctTrigger6")}, {L(6, "GasButtonTrigger")},
       "Now Hide Your Self Before Techer Come", -1, "pickup", {"PGasButton"}},
      {"oil", {"POil"}, {HAND("PlayerHnadOil"), L(7, "DropOilTrigger"), ICON(6)}, {L(7, "PickOil")},
       "Go Find the Spot where you Drop the oil before teacher coming", 1, "pickup", {}},
      {"lighter", {"PLighter"}, {HAND("PlayerHnadLighter"), L(8, "DropLighterTrigger"), ICON(7)}, {L(8, "PickLighter")},
       "Go Find the Spot where Teacher place her Quiz paper", 1, "pickup", {}},
      {"jelli, no icon", {"PJelli"}, {HAND("PlayerHnadJelli"), L(9, "DropJelliTrigger")}, {L(9, "PickJelli"), ICON(8)},
       "Drop the jelli into the Tub!", 1, "pickup", {}},
      {"shempo", {"PShempo"}, {HAND("PlayerHnadShempo"), L(9, "DropShempoTrigger"), ICON(8)}, {L(9, "PickShempo")},
       "Drop the Shempo into the Tub!", 1, "pickup", {}},
      {"saw", {"PSaw"}, {HAND("PlayerHnadSaw"), L(10, "DropSawTrigger"), ICON(9)}, {L(10, "PickSaw")},
       "Go Find the Spot where teacher place the ladder", 1, "pickup", {}},
  };
  for (const StepCase& k : cases) {
    Play play(1);
    // The scene runs as level 2, but the rows name objects of levels 2 to 10. With all those
    // groups on, an object's state depends on the step and not on a parent that is off.
    for (int n = 2; n <= 10; ++n) play.at("Levels/Level" + std::to_string(n)).set_active(true);
    check_step(play, k, &game::CrosshairReticle::PickUp);
  }
}

TEST(PickUpTable, TheBellAndTheGasButtonActOnTheirDoorAndAnimation) {
  Play bell(3);
  // Opens one leaf by hand so that the bell has something to close. The other leaf stays as it was
  // and must simply end up shut.
  bell.animator("House/MainDoor/Left").set_bool("IsOpen", true);
  bell.set_flag("PressRing");
  bell.controller().PickUp();
  EXPECT_FALSE(bell.animator("House/MainDoor/Left").get_bool("IsOpen"));
  EXPECT_FALSE(bell.animator("House/MainDoor/Right").get_bool("IsOpen"));  // closed though never open

  Play gas(5);
  gas.set_flag("PGasButton");
  gas.controller().PickUp();
  EXPECT_TRUE(gas.animator("Levels/Level6/GasButton").enabled());
}

TEST(PickUp, TheKeyUnlocksTheMainDoorStateAtOnce) {
  Play play(0);
  // No frame runs between the press and the checks, so all of this has to happen inside PickUp
  // itself. The stored value goes to 1, which stands for a key in hand, and the door's hint is
  // used up so the pop-up no longer appears there.
  play.set_flag("PickKey");
  play.controller().PickUp();
  EXPECT_FALSE(play.active("Levels/Level1/Key"));
  EXPECT_TRUE(play.active(HAND("PlayerHandKey")));
  EXPECT_TRUE(play.active(ICON(0)));
  EXPECT_TRUE(play.controller().PlayerKey);
  EXPECT_FALSE(game::CrosshairReticle::MainDoorText());
  EXPECT_EQ(play.store().get_int("maindoorunlock"), 1);
}

TEST(PickUp, ADoorAloneOnlyRaisesTheHandAndASecondPressRepeatsTheItem) {
  Play door(1);
  // A door flag belongs to PerformAction. PickUp raises the hand whatever the target is, but must
  // neither play a sound nor open the door.
  door.set_flag("Door3");
  door.controller().PickUp();
  EXPECT_TRUE(door.active("Player/Head/Hand"));
  EXPECT_EQ(Play::played("pickup"), 0u);
  EXPECT_FALSE(door.animator("House/Door3").get_bool("IsOpen"));

  Play twice(1);
  // Set once for two presses: picking up does not clear the flag, so the second press runs the
  // same block again and the sound plays twice.
  twice.set_flag("TableChiliBottle");
  twice.controller().PickUp();
  twice.controller().PickUp();
  EXPECT_EQ(Play::played("pickup"), 2u);
  EXPECT_TRUE(twice.active(HAND("PlayerChiiliBottle")));
}

TEST(PlacingTable, EachRowPutsItsItemDownKeepsTheIconsAndSchedulesItsPrank) {
  // Every row either writes a hint itself or schedules a prank step that writes one later, never
  // both. The row's own icon is listed among the paths that stay on, so putting an item down does
  // not darken it. The saw is the one item with its own sound.
  const StepCase cases[] = {
      {"chili", {"DropChiliBottle"}, {L(2, "DropTableChiliBottle"), ICON(1)}, {HAND("PlayerChiiliBottle"), L(2, "DropChiliTrigger")},
       nullptr, 0, "pickup", {}, "ChiliBottlePrank"},
      {"wire", {"DWire"}, {L(3, "DropWire"), L(3, "HideObejctTrigger3"), ICON(2)}, {HAND("PlayerHnadWire"), L(3, "DropWireTrigger")},
       "Hurry Up Now Hide Your Self behind the Sofa before teacher come", -1, "pickup", {}},
      {"trap", {"DTrap"}, {L(4, "DropTrap"), L(4, "DoorBellObject"), ICON(3)}, {HAND("PlayerHnadTrap"), L(4, "DropTrapTrigger")},
       "Hurry Up Now press the bell", -1, "pickup", {"DTrap"}},
      {"scissor", {"DScissor"}, {L(5, "DropScissor"), ICON(4)}, {HAND("PlayerHnadScissor"), L(5, "DropScissorTrigger")}, nullptr, 0,
       "pickup", {}, "ScissorAnimation"},
      {"bomb", {"DBombCylinder"}, {L(6, "DropBombCylinder"), L(6, "GasButtonTrigger"), ICON(5)},
       {HAND("PlayerHnadBombCylinder"), L(6, "DropBombCylinderTrigger")}, "Hurry Up Now Open Gas using Gas Button!", -1,
       "pickup", {"DBombCylinder"}},
      {"oil", {"DOil"}, {L(7, "DropOil"), ICON(6)}, {HAND("PlayerHnadOil"), L(7, "DropOilTrigger")}, nullptr, -1, "pickup", {},
       "OilBottlePrank"},
      {"lighter", {"DLighter"}, {L(8, "DropLighter"), L(8, "FireEffect"), ICON(7)}, {HAND("PlayerHnadLighter"), L(8, "DropLighterTrigger")},
       nullptr, -1, "pickup", {}, "QuizPaperPrank"},
      {"jelli, no icon", {"DJelli"}, {L(9, "DropJelli"), L(9, "JelliEffect"), ICON(8)}, {HAND("PlayerHnadJelli"), L(9, "DropJelliTrigger")},
       nullptr, -1, "pickup", {}, "JelliPrank"},
      {"shempo", {"DShempo"}, {L(9, "DropShempo"), L(9, "ShempoEffect"), ICON(8)}, {HAND("PlayerHnadShempo"), L(9, "DropShempoTrigger")},
       nullptr, 0, "pickup", {}, "ShempoPrank"},
      {"saw", {"DSaw"}, {L(10, "DropSaw"), ICON(9)}, {HAND("PlayerHnadSaw"), L(10, "DropSawTrigger")}, nullptr, -1, "saw", {"DSaw"},
       "SawPrank"},
  };
  for (const StepCase& k : cases) {
    Play play(1);
    for (int n = 2; n <= 10; ++n) play.at("Levels/Level" + std::to_string(n)).set_active(true);
    // Lit beforehand so that both expectations can be told apart: rows with 0 must switch the box
    // off, rows with -1 must leave it on.
    play.at("Canvas/InGame/HintBox").set_active(true);
    // Every icon lit: a placed item's goes out, the others stay.
    for (int i = 0; i < 10; ++i) play.at("Canvas/InGame/Inventory/Icon" + std::to_string(i)).set_active(true);
    check_step(play, k, &game::CrosshairReticle::PerformAction);
  }
  // The table can only tell whether objects are active, so the saw's animator is checked here, in
  // its own level.
  Play saw(9);
  saw.set_flag("DSaw");
  saw.controller().PerformAction();
  EXPECT_TRUE(saw.animator("Levels/Level10/DropSawAnim").enabled());
}

TEST(Placing, ASecondPressRepeatsThePlacingAndSchedulesThePrankAgain) {
  Play play(1);
  play.set_flag("DropChiliBottle");
  play.controller().PerformAction();
  play.seconds(1);
  play.set_flag("DropChiliBottle");  // the ray rests on the untagged table: the flag stays
  play.controller().PerformAction();
  // The presses come at 0 and 1 second, and this wait ends at 3.1. The first step must have run by
  // then and the second must still be pending, so the delay has to lie between 2.1 and 3.1
  // seconds.
  play.seconds(2.1);  // the first prank step hides the bottle
  EXPECT_FALSE(play.active(L(2, "DropTableChiliBottle")));
  // Shows the bottle again by hand; hiding it a second time would otherwise leave no trace to
  // check.
  play.at(L(2, "DropTableChiliBottle")).set_active(true);
  play.seconds(1);  // and the second one hides it again
  EXPECT_FALSE(play.active(L(2, "DropTableChiliBottle")));
}

// [SECTION] prank steps

TEST(PrankSteps, EachSetsItsPrankOffAndOpensItsHideZone) {
  struct Case {
    const char* method;
    std::vector<const char*> on, off;
    const char* hint;
    int hint_box;
  };
  // JelliPrank opens no hide zone but the shempo pick-up, because level 9 has two items; its zone
  // opens with ShempoPrank. A hint_box of -1 means the box is not checked.
  const Case cases[] = {
      {"ChiliBottlePrank", {L(2, "HideObjectTrigger2")}, {L(2, "DropTableChiliBottle")},
       "Hurry Up Now Hide Your Self in Room before teacher come", 1},
      {"ScissorAnimation", {L(5, "HideObejctTrigger5")}, {}, "Hurry Up Now Hide Your Self in Room before teacher come", 1},
      {"OilBottlePrank", {L(7, "OilDropEffect"), L(7, "HideObejctTrigger7")}, {L(7, "DropOil")},
       "Hurry Up boy hide your self before teacher Come", -1},
      {"QuizPaperPrank", {L(8, "HideObejctTrigger8")}, {}, "Hurry Up boy hide your self before teacher Come", -1},
      {"JelliPrank", {L(9, "PickShempo")}, {L(9, "DropJelli")},
       "Now Collect the Shoap Bottle and using this Hide jelli Effect", -1},
      {"ShempoPrank", {L(9, "HideObejctTrigger9")}, {L(9, "DropShempo")}, "Hurry Up boy hide your self before teacher Come", 1},
      {"SawPrank", {L(10, "HideObejctTrigger10")}, {}, "Hurry Up! hide your self before teacher Come", -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.method);
    Play play(1);
    for (int n = 2; n <= 10; ++n) play.at("Levels/Level" + std::to_string(n)).set_active(true);
    // Switches on what the step is meant to hide, so that finding it off afterwards is the step's
    // doing.
    for (const char* path : k.off) play.at(path).set_active(true);
    // Calls the step by the name under which it is scheduled, through the controller's description
    // and without waiting for the delay. If no method had that name nothing would run, and the
    // hint check would fail.
    for (const auto& m : play.controller().type().methods)
      if (m.name == k.method) m.call(play.controller(), {});
    for (const char* path : k.on) EXPECT_TRUE(play.active(path)) << path;
    for (const char* path : k.off) EXPECT_FALSE(play.active(path)) << path;
    EXPECT_EQ(hint(play), k.hint);
    if (k.hint_box >= 0) {
      EXPECT_EQ(play.active("Canvas/InGame/HintBox"), k.hint_box == 1);
    }
  }
  Play scissor(4);
  scissor.controller().type().find_method("ScissorAnimation")->call(scissor.controller(), {});
  EXPECT_TRUE(scissor.animator(L(5, "ScissorAnim")).enabled());
}

TEST(PrankSteps, ThePrankDelayHoldsWhilePaused) {
  Play play(1);
  play.set_flag("DropChiliBottle");
  play.controller().PerformAction();
  // 2 seconds pass, then 5 with the time scale at 0, then 1.1 more. A delay counted in real time
  // would run out during the pause; counted in game time it has reached 2 there and 3.1 at the
  // end.
  play.seconds(2);
  play.world().time().scale = 0.0f;
  play.seconds(5);
  EXPECT_FALSE(play.active(L(2, "HideObjectTrigger2")));
  play.world().time().scale = 1.0f;
  play.seconds(1.1);
  EXPECT_TRUE(play.active(L(2, "HideObjectTrigger2")));
}

// [SECTION] doors

struct DoorCase {
  // One press of the action button with given flags. Doors in open and shut are read from their
  // animator's "IsOpen"; those in running have their animator switched on instead. Both sound
  // counts are compared in every row, so a wrong or extra sound fails too.
  const char* name;
  int level;
  std::vector<const char*> flags;
  std::vector<const char*> open;    // "IsOpen" true afterwards
  std::vector<const char*> shut;    // "IsOpen" still false
  std::vector<const char*> running; // state machines switched on
  int door_sounds;
  int pickup_sounds = 0;
};

TEST(DoorSteps, TheActionOpensEveryTargetedDoorAsItsStateAllows) {
  // Door 12 lies behind the main door and stays shut and silent in level 1, while door 10 opens
  // there. Double doors play one sound for two leaves. The kitchen door and the cupboard use the
  // pick-up sound and not the door sound.
  const DoorCase cases[] = {
      {"inner door", 1, {"Door3"}, {"House/Door3"}, {"House/Door4"}, {}, 1},
      {"two doors", 1, {"Door3", "Door4"}, {"House/Door3", "House/Door4"}, {}, {}, 2},
      {"door 12 in level 1, main door shut", 0, {"Door12"}, {}, {"House/Door12"}, {}, 0},
      {"door 12 in level 2", 1, {"Door12"}, {"House/Door12"}, {}, {}, 1},
      {"door 10 in level 1", 0, {"Door10"}, {"House/Door10"}, {}, {}, 1},
      {"main door in level 2", 1, {"OnlyMainDoor"}, {"House/MainDoor/Left", "House/MainDoor/Right"}, {}, {}, 1},
      {"main door in level 1 without the key", 0, {"OnlyMainDoor"}, {}, {"House/MainDoor/Left"}, {}, 0},
      {"front double door", 0, {"MainDoorFront"}, {"House/FrontDoor/FrontLeft", "House/FrontDoor/FrontRight"}, {}, {}, 1},
      {"kitchen", 1, {"KichtanDoor"}, {}, {}, {"House/Kitchen/KitchenDoor"}, 0, 1},
      {"cupboard", 1, {"cupboarddoor"}, {}, {}, {"House/Cupboard"}, 0, 1},
  };
  for (const DoorCase& k : cases) {
    SCOPED_TRACE(k.name);
    Play play(k.level);
    for (const char* f : k.flags) play.set_flag(f);
    play.controller().PerformAction();
    for (const char* d : k.open) EXPECT_TRUE(play.animator(d).get_bool("IsOpen")) << d;
    for (const char* d : k.shut) EXPECT_FALSE(play.animator(d).get_bool("IsOpen")) << d;
    for (const char* d : k.running) EXPECT_TRUE(play.animator(d).enabled()) << d;
    EXPECT_EQ(Play::played("door"), static_cast<std::size_t>(k.door_sounds));
    EXPECT_EQ(Play::played("pickup"), static_cast<std::size_t>(k.pickup_sounds));
    EXPECT_EQ(play.program().log().error_count(), 0u);
  }
}

TEST(DoorSteps, TheGatePlaysItsTwoLeaves) {
  Play play(1);
  play.set_flag("Maindoor");
  play.controller().PerformAction();
  // The gate plays its states by name instead of setting "IsOpen", and a frame has to run before
  // the current state can be read.
  play.frame();
  EXPECT_EQ(play.animator("House/Gate/GateRight").current_state(), "MainGateRight");
  EXPECT_EQ(play.animator("House/Gate/GateLeft").current_state(), "MainGateLeft");
  EXPECT_EQ(Play::played("door"), 1u);
  // A second press plays again (and the sound with it).
  play.set_flag("Maindoor");
  play.controller().PerformAction();
  EXPECT_EQ(Play::played("door"), 2u);
}

TEST(DoorSteps, TheKeyOpensTheMainDoorDropsTheChainAndCompletesLevelOne) {
  Play play(0);
  // Walks through level 1 as a player would: take the key, look away, aim at the door, press. With
  // the key in hand, aiming sets both OnlyMainDoor and MainDoorAnim, so one press runs two door
  // steps.
  play.set_flag("PickKey");
  play.controller().PickUp();
  // Stands for the look away from the key; PickUp leaves its target flag on, and the flags for the
  // press should come from the door alone.
  play.controller().clear_target_flags();
  play.controller().aim_at_tag("maindoorleft");
  play.controller().PerformAction();
  EXPECT_TRUE(play.animator("House/MainDoor/Left").get_bool("IsOpen"));
  EXPECT_TRUE(play.animator("House/MainDoor/Right").get_bool("IsOpen"));
  EXPECT_EQ(Play::played("door"), 2u);  // unlocking, then the unlocked door's own step
  EXPECT_TRUE(play.at("House/MainDoor/ChainLock").get_component<eng::PhysicsBody>()->gravityOn);
  EXPECT_EQ(play.store().get_int("maindoorunlock"), 2);
  EXPECT_FALSE(play.active(HAND("PlayerHandKey")));
  // Doors behind the main door open from now on.
  play.set_flag("Door12");
  play.controller().PerformAction();
  EXPECT_TRUE(play.animator("House/Door12").get_bool("IsOpen"));
  // The panel must still be off at 1.4 seconds and on at 1.6, so the level ends about a second and
  // a half after the press that opened the door.
  play.seconds(1.4);
  EXPECT_FALSE(play.active("Canvas/CompletePanel"));
  play.seconds(0.2);
  EXPECT_TRUE(play.active("Canvas/CompletePanel"));
  EXPECT_FALSE(play.active("Canvas/Controls"));
  EXPECT_FALSE(play.controller().enabled());
  EXPECT_EQ(play.store().get_int("Coins"), 250);
}

// [SECTION] the failure rule

// As a button's binding calls it: a missing reference is logged and ends the handler.
void press(Play& play, void (game::CrosshairReticle::*button)()) {
  // check_step calls the method directly, where a missing reference would escape and fail the
  // test. Here the call goes through guarded, which catches it, so the test can look at what was
  // done before the throw.
  game::CrosshairReticle& c = play.controller();
  play.world().guarded(c, "press", [&] { (c.*button)(); });
}

TEST(FailureRule, AMissingTargetEndsThePressAtThatStepAndTheGameGoesOn) {
  Play play(1);
  play.at("House/Door1").set_active(false);  // no active object carries "door1"
  play.set_flag("DWire");
  play.set_flag("Door1");
  play.set_flag("Door2");
  // The placed wire lies under this group, which belongs to level 3 while the scene runs as level
  // 2; it has to be on for the wire to count as active.
  play.at("Levels/Level3").set_active(true);
  press(play, &game::CrosshairReticle::PerformAction);
  EXPECT_TRUE(play.active(L(3, "DropWire")));  // placing ran before
  // Pins down the order inside PerformAction: placing first, then the doors by number. Changing
  // that order changes what is lost when one target is missing.
  EXPECT_FALSE(play.animator("House/Door2").get_bool("IsOpen"));  // door 2 comes after door 1
  EXPECT_EQ(play.log_count("no active object is tagged \"door1\""), 1u);
  // The next press, with door 1 back, does the rest.
  play.at("House/Door1").set_active(true);
  play.set_flag("Door2");
  press(play, &game::CrosshairReticle::PerformAction);
  EXPECT_TRUE(play.animator("House/Door2").get_bool("IsOpen"));
}

TEST(FailureRule, AMissingReferenceEndsThePickUpAfterTheStepsBefore) {
  Play play(0);
  // Empties the reference to the key object. The sound is started before it is used, so it still
  // plays; the key in the hand and the stored value come after it and must not change. Exactly one
  // error is logged.
  play.controller().KeyToFind.reset();
  play.set_flag("PickKey");
  press(play, &game::CrosshairReticle::PickUp);
  EXPECT_EQ(Play::played("pickup"), 1u);
  EXPECT_FALSE(play.active(HAND("PlayerHandKey")));
  EXPECT_EQ(play.store().get_int("maindoorunlock"), 0);
  EXPECT_EQ(play.program().log().error_count(), 1u);
  play.frame();  // and frames go on
  EXPECT_TRUE(play.controller().enabled());
}

// [SECTION] trigger contacts

void touch(Play& play, eng::Collider& zone) { play.world().dispatch_trigger(play.at("Player"), zone, true); }
void touch(Play& play, const char* path) { touch(play, *play.at(path).get_component<eng::Collider>()); }

// Each level from 2 to 10 has its own hide zone, cut scene and teacher, all found by number.
// Touching the zone starts the cut scene, removes the player, teacher and controls, and deletes
// the zone itself.
TEST(HideZones, HidingStartsTheLevelsEndCutSceneAndActsOnce) {
  for (int level = 1; level <= 9; ++level) {
    SCOPED_TRACE("level index " + std::to_string(level));
    Play play(level);
    const std::string n = std::to_string(level + 1);
    // Level 2's zone is spelt differently from the others. Index 1 gives
    // "Levels/Level2/HideObjectTrigger2", index 3 gives "Levels/Level4/HideObejctTrigger4"; these
    // must match the scene's names letter for letter.
    const std::string zone = "Levels/Level" + n + "/" + (level == 1 ? "HideObjectTrigger2" : "HideObejctTrigger" + n);
    play.at(zone).set_active(true);
    play.at("Canvas/InGame/HintBox").set_active(true);
    // Kept as a reference for both contacts. The zone is gone only after the next frame, so the
    // collider is still valid for the second one.
    auto& collider = *play.at(zone).get_component<eng::Collider>();
    touch(play, collider);
    touch(play, collider);  // reported again before the zone is gone
    EXPECT_TRUE(play.active("EndCutScenes/Level" + n + "CutScene"));
    EXPECT_FALSE(play.active("Levels/Level" + n + "/Teacher" + n));
    EXPECT_FALSE(play.active("Player"));
    EXPECT_FALSE(play.active("Canvas/Controls"));
    EXPECT_FALSE(play.active("Canvas/InGame/HintBox"));
    EXPECT_EQ(play.active(L(2, "DropChiliTrigger")), level == 1);
    play.at("EndCutScenes/Level" + n + "CutScene").set_active(false);
    play.frame();
    EXPECT_EQ(play.world().find_path(zone), nullptr);
    EXPECT_EQ(play.program().log().error_count(), 0u);
  }
  // In level 1 the same zone must do nothing, even when it is switched on: it survives the frame
  // and the player stays active.
  Play first(0);
  first.at(L(2, "HideObjectTrigger2")).set_active(true);
  touch(first, L(2, "HideObjectTrigger2"));
  first.frame();
  EXPECT_NE(first.world().find_path(L(2, "HideObjectTrigger2")), nullptr);
  EXPECT_TRUE(first.active("Player"));
}

TEST(Caught, TheTeacherStopsThePlayerAndIsGone) {
  Play play(1);
  play.frame();
  // Makes the last check of this scene meaningful: the crosshair was drawn before the contact, so
  // an empty list afterwards is the result of being caught.
  ASSERT_FALSE(eng::Gui::draw_list(play.program()).empty());
  touch(play, "Levels/Level2/Teacher2");
  EXPECT_TRUE(play.active("TeacherFail"));
  EXPECT_FALSE(play.active("Levels/Level2/Teacher2"));
  EXPECT_FALSE(play.active("Canvas/Controls"));
  EXPECT_EQ(Play::played("caught"), 1u);
  play.frame();
  EXPECT_TRUE(eng::Gui::draw_list(play.program()).empty()) << "the crosshair goes with the controls";

  // Once the level has ended a teacher walking into the player starts nothing.
  Play won(2);
  // Ends the level before the contact, so the teacher must stay active and the failure scene must
  // not start.
  won.manager().Complete();
  touch(won, "Levels/Level3/Teacher3");
  EXPECT_FALSE(won.active("TeacherFail"));
  EXPECT_TRUE(won.active("Levels/Level3/Teacher3"));
}

TEST(FinishZones, EachEntrySchedulesTheLevelsEnd) {
  Play play(1);
  // The zone is recognised by its tag, so a bare object with a trigger box is enough.
  eng::SceneObject& a = play.world().create_object("Throw");
  a.set_tag("throwmobile");
  auto& ca = play.world().add_component<eng::BoxShape>(a);
  ca.triggerVolume = true;
  play.world().dispatch_trigger(play.at("Player"), ca, true);
  play.world().dispatch_trigger(play.at("Player"), ca, true);
  // The end must come between 0.9 and 1.1 seconds after the contacts. Both contacts schedule it;
  // the first pays 250 coins, and the second is logged and ignored, otherwise the total would be
  // 500.
  play.seconds(0.9);
  EXPECT_FALSE(play.active("Canvas/CompletePanel"));
  play.seconds(0.2);
  EXPECT_TRUE(play.active("Canvas/CompletePanel"));
  EXPECT_EQ(play.store().get_int("Coins"), 250);  // the second end finds the level over
  EXPECT_EQ(play.log_count("already won; Complete ignored"), 1u);
}

#undef L
#undef HAND
#undef ICON

}  // namespace
