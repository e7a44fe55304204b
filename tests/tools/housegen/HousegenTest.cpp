// The authoring tool: what a small house plan turns into, and the errors a designer sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "GenError.h"
#include "SceneAssembler.h"

namespace fs = std::filesystem;
using housegen::Json;

namespace {

// Two rooms side by side with a door between them, and ten one-line level sheets.
const char* kPlan = R"({
 "floors": [{"name": "Ground", "top": 0, "ceiling": 3}],
 "rooms": [{"name": "West", "rect": [0, 0, 4, 4]}, {"name": "East", "rect": [4, 0, 8, 4]}],
 "doors": [{"name": "Door1", "tag": "door1", "between": ["West", "East"], "at": 2, "width": 1}]
})";

// An authoring folder on disk that starts out as a valid small house. Tests add or replace files
// with put(), and each generate() or error() call reads the folder as it then stands, so one
// Source can be generated before and after a change.
class Source {
 public:
  Source() {
    const char* base = std::getenv("PH_TEST_TMP");
    // The counter gives each Source in the process its own folder: the second one works in
    // housegen-2/authoring. The removal below takes the whole housegen-2 folder, so leftovers of
    // an earlier run can't join the plan.
    root_ = fs::path(base != nullptr ? base : "/tmp") / ("housegen-" + std::to_string(++counter_)) / "authoring";
    fs::remove_all(root_.parent_path());
    put("house/plan.json", kPlan);
    // Level n gets one object, "Item" followed by n, and the same limit of 60, so tests can tell
    // levels apart by the item's name and know the value a conflicting sheet meets.
    for (int n = 1; n <= 10; ++n)
      put("levels/level" + std::to_string(n) + ".json",
          R"({"level": )" + std::to_string(n) +
              R"(, "timeLimit": 60, "dialogue": "go", "note": "n", "start": {"at": [1, 0, 1]},
               "content": [{"name": "Item)" + std::to_string(n) + R"(", "tag": "PickSaw", "at": [2, 0, 2], "box": [0.2, 0.2, 0.2]}]})");
  }
  // Writing to a name that exists replaces the file's text. A test that wants its text merged with
  // a sheet uses a new name, such as level5b.json.
  void put(const std::string& file, const std::string& text) {
    fs::create_directories((root_ / file).parent_path());
    std::ofstream(root_ / file) << text;
  }
  [[nodiscard]] housegen::Generated generate() const { return housegen::generate(root_); }
  // Catches GenError alone, so an exception of another type still fails the test by itself.
  // Success returns a fixed text that matches none of the expected messages.
  [[nodiscard]] std::string error() const {
    try {
      (void)housegen::generate(root_);
    } catch (const housegen::GenError& e) {
      return e.what();
    }
    return "(no error)";
  }

 private:
  static inline int counter_ = 0;
  fs::path root_;
};

// Depth first, the object itself before its children, so with repeated names the first in scene
// order wins. The result points into the given Json and is valid only while that lives; null means
// no such name.
const Json* find(const Json& o, const std::string& name) {
  if (o.value("name", std::string()) == name) return &o;
  if (auto c = o.find("children"); c != o.end())
    for (const Json& k : *c)
      if (const Json* f = find(k, name)) return f;
  return nullptr;
}

// Searches the top-level objects in order. As with find, the caller must keep the scene alive
// while it uses the pointer.
const Json* find_in(const Json& scene, const std::string& name) {
  for (const Json& o : scene["objects"])
    if (const Json* f = find(o, name)) return f;
  return nullptr;
}

}  // namespace

TEST(Housegen, SharedWallIsCutForTheDoorAndEachSideTakesItsRoomsColour) {
  Source s;
  s.put("house/colours.json", R"({"rooms": []})");  // a second plan file merges in
  const housegen::Generated g = s.generate();
  const Json* west = find_in(g.scene, "West");
  ASSERT_NE(west, nullptr);
  // The east wall of West (x = 4) in pieces: z 0..1.5 and 2.5..4 full height, and a lintel over the door.
  int full = 0, lintel = 0;
  for (const Json& k : (*west)["children"]) {
    if (k["name"] != "WallE") continue;
    // A piece is placed by its middle: the two full-height ones lie at z = 0.75 and 3.25, the
    // lintel at 2.0, the middle of the door's 1.5..2.5 opening.
    const float z = k["position"][2].get<float>(), h = k["scale"][1].get<float>(), len = k["scale"][2].get<float>();
    EXPECT_NEAR(k["position"][0].get<float>(), 4.0f - 0.04f, 1e-3f) << "the half wall stands inside its own room";
    // The wall is 3 high and the lintel 0.9, so a limit of 2.9 tells them apart.
    if (h > 2.9f) {
      ++full;
      EXPECT_NEAR(len, 1.5f, 1e-3f);
      EXPECT_TRUE(z < 1.5f || z > 2.5f);
    } else {
      ++lintel;
      // The plan sets no door height, so the opening has the generator's 2.1; up to the ceiling at
      // 3 that leaves 0.9.
      EXPECT_NEAR(h, 3.0f - 2.1f, 1e-3f);
      EXPECT_NEAR(z, 2.0f, 1e-3f);
    }
  }
  EXPECT_EQ(full, 2);
  EXPECT_EQ(lintel, 1);
  // The outside face covers the outer edges only: none on the shared line x = 4.
  const Json* outside = find_in(g.scene, "Exterior");
  ASSERT_NE(outside, nullptr);
  // The distance is taken from each piece's middle, so one long piece across both rooms, centred
  // on x = 4, would fail as well as one standing on the shared wall.
  for (const Json& k : (*outside)["children"])
    EXPECT_GT(std::abs(k["position"][0].get<float>() - 4.0f), 0.5f) << k.dump();
  // The door leaf carries its tag, swings on a state machine and has a collider for the aim ray.
  const Json* door = find_in(g.scene, "Door1");
  ASSERT_NE(door, nullptr);
  // The tag, template and collider are looked for on the door's first child, the part that swings,
  // and not on Door1 itself.
  const Json& hinge = (*door)["children"][0];
  EXPECT_EQ(hinge["tag"], "door1");
  EXPECT_EQ(hinge["template"], "SwingDoor");
  EXPECT_EQ(hinge["components"][0]["type"], "BoxShape");
  EXPECT_EQ(g.plan.doors.size(), 1u);
  // The walkable graph: a point per room, one each side of the door, the link through it naming it.
  const Json* nav = find_in(g.scene, "Nav");
  ASSERT_NE(nav, nullptr);
  const Json& graph = (*nav)["components"][0];
  std::vector<std::string> points;
  for (const Json& p : graph["points"]) points.push_back(p["name"]);
  // The order is checked too: rooms as the plan lists them, then the door's two sides in the order
  // of its "between".
  EXPECT_EQ(points, (std::vector<std::string>{"West", "East", "West/Door1", "East/Door1"}));
  // Whole objects are compared, so an extra or missing key in the link fails. The door is named by
  // its full scene path.
  EXPECT_EQ(graph["links"].back(), (Json{{"a", "West/Door1"}, {"b", "East/Door1"}, {"door", "House/Ground/Doors/Door1"}}));
}

TEST(Housegen, FragmentsJoinAsTheyStandPatchesMergeAndLevelTablesExpand) {
  Source s;
  // Each "$levels." text becomes a list with one entry per level, in level order. The first patch
  // finds its target by id, the second by path.
  s.put("scene/manager.json", R"({
    "objects": [{"name": "Manager", "components": [{"type": "Level_Manager", "Levels": "$levels.root",
                  "StartPosition": "$levels.start", "times": "$levels.timeLimit"}]}],
    "patches": [{"target": "Item3", "components": [{"type": "BoxShape", "triggerVolume": true}, {"type": "Marker"}]},
                {"target": "Levels/Level4/Item4", "active": false}]})");
  const housegen::Generated g = s.generate();
  const Json* m = find_in(g.scene, "Manager");
  ASSERT_NE(m, nullptr);
  const Json& c = (*m)["components"][0];
  EXPECT_EQ(c["Levels"].size(), 10u);
  EXPECT_EQ(c["Levels"][0], "#Level1");
  // Lists count from 0 and levels from 1, so index 9 holds level 10's entry, and index 4 below
  // holds level 5's limit.
  EXPECT_EQ(c["StartPosition"][9], "#StartPosition10");
  EXPECT_EQ(c["times"][4], 60);
  const Json* item3 = find_in(g.scene, "Item3");
  ASSERT_NE(item3, nullptr);
  EXPECT_EQ((*item3)["id"], "Item3") << "a unique name is also the object's id";
  // The item already had a BoxShape from its "box". The patch's BoxShape merges into it by type
  // and only Marker is added, which makes two components and not three.
  EXPECT_EQ((*item3)["components"].size(), 2u);
  EXPECT_EQ((*item3)["components"][0]["triggerVolume"], true);
  EXPECT_EQ((*item3)["components"][0]["size"], Json::array({0.2, 0.2, 0.2})) << "fields not patched stay";
  EXPECT_EQ((*find_in(g.scene, "Item4"))["active"], false);
  // The same source gives the same text.
  EXPECT_EQ(housegen::scene_text(g.scene), housegen::scene_text(s.generate().scene));
}

// The second sheet for level 5 holds only a finale and joins the first. Its opening patch adds
// CutScene5 and the next one finds that component and fills in Camera2. "active" is set false by
// the finale, then true by the fragment, so the last patch applied decides.
TEST(Housegen, ALevelsFinaleInItsSheetPatchesItsOwnObjectsBeforeTheFragments) {
  Source s;
  s.put("levels/level5b.json", R"({"level": 5, "finale": [
    {"target": "Levels/Level5/Item5", "components": [{"type": "CutScene5", "Camera": "../Item5"}], "active": false},
    {"target": "Levels/Level5/Item5", "components": [{"type": "CutScene5", "Camera2": "../Item5"}]}]})");
  s.put("scene/later.json", R"({"patches": [{"target": "Levels/Level5/Item5", "active": true}]})");
  const housegen::Generated g = s.generate();
  const Json* item = find_in(g.scene, "Item5");
  ASSERT_NE(item, nullptr);
  // The added component goes after the BoxShape the item already had, so it is the last one.
  const Json& member = (*item)["components"].back();
  EXPECT_EQ(member["type"], "CutScene5");
  EXPECT_EQ(member["Camera"], "../Item5");
  EXPECT_EQ(member["Camera2"], "../Item5") << "a level's patches merge in their order";
  EXPECT_EQ((*item)["active"], true) << "the fragments' patches come after the finales";
}

// Each row adds one bad file to the valid source and looks for part of the error text, so wording
// around that part may change freely.
TEST(Housegen, MistakesNameTheFileAndWhatToDo) {
  struct Case {
    const char* file;
    const char* text;
    const char* message;
  };
  // The third row in numbers: a door 1 wide centred at 3.8 covers 3.3 to 4.3, but the shared wall
  // is only 4 long. The conflicting limit needs the 60 that Source writes into each sheet.
  const Case cases[] = {
      {"house/doors.json", R"({"doors": [{"name": "D", "between": ["West", "Attic"]}]})", "no room \"Attic\" in the plan; rooms: West, East"},
      {"house/doors.json", R"({"doors": [{"name": "D", "between": ["West", "West"]}]})", "share no wall"},
      {"house/doors.json", R"({"doors": [{"name": "D", "between": ["West", "East"], "at": 3.8, "width": 1}]})", "runs past the wall"},
      {"house/doors.json", R"({"doors": [{"name": "D", "between": ["West", "East"], "hinge": "top"}]})",
       "\"hinge\" is \"left\" or, on a swing door, \"right\"; not \"top\""},
      {"house/more.json", R"({"floors": [], "settings": {"doorHeight": 2}, "rooms": [{"name": "West", "rect": [9, 9, 10, 10]}]})",
       "room \"West\": the name is used twice"},
      {"levels/level3b.json", R"({"level": 3, "timeLimit": 90})", "level3b.json: \"timeLimit\" is 90 here but 60 in an earlier file"},
      {"levels/level11.json", R"({"level": 11})", "needs \"level\": 1..10"},
      {"levels/level2b.json", R"({"level": 2, "content": [{"name": "X", "colour": "#fff"}]})", "\"X\": unknown key \"colour\""},
      {"levels/level2b.json", R"({"level": 2, "content": [{"name": "X", "prop": "Sofa"}]})", "no prop \"Sofa\" in the catalogue"},
      {"levels/level2b.json", R"({"level": 2, "content": [{"name": "X", "dir": 0}]})",
       "\"X\", \"dir\": expected true, false or a route step's number (1 or more)"},
      {"scene/a.json", R"({"patches": [{"target": "Nowhere"}]})", "\"Nowhere\" is neither a generated object's id nor its path"},
      {"levels/level2b.json", R"({"level": 2, "finale": [{"target": "Levels/Level3/Item3", "active": false}]})",
       "finale 0: \"target\" must lie under Levels/Level2/"},
      {"levels/level2b.json", R"({"level": 2, "finale": {"target": "Levels/Level2/Item2"}})", "\"finale\" must be a list"},
      {"scene/a.json", R"({"objects": [{"name": "T", "t": "$levels.music"}]})", "level 1's sheet has no \"music\""},
      {"scene/a.json", R"({"object": []})", "unknown key \"object\""},
  };
  for (const Case& c : cases) {
    // A new Source for each row, since the bad file of an earlier row would otherwise raise its
    // own error first.
    Source s;
    s.put(c.file, c.text);
    const std::string e = s.error();
    EXPECT_NE(e.find(c.message), std::string::npos) << c.file << " " << c.text << "\n  gave: " << e;
  }
}

// Generates one level three times: without buttons, with them, and with numbered marks. The button
// follows from the object's kind: the pickup gets PickUp, the drop spot Action, and the hiding
// zone no press at all, only a place to go.
TEST(Housegen, RouteHintsFollowTheSheetsGuideMarksWhenTheSceneHasItsButtons) {
  Source s;
  // Same file name as the sheet Source wrote, so this replaces level 3 and Item3 is gone.
  s.put("levels/level3.json", R"({"level": 3, "timeLimit": 60, "dialogue": "go", "note": "n", "start": {"at": [1, 0, 1]},
    "content": [{"name": "PickWire", "tag": "PickWire", "at": [2, 0, 2], "box": [0.2, 0.2, 0.2], "dir": true},
                {"name": "DropWireTrigger", "tag": "DropWire", "at": [6, 0, 2], "trigger": [0.5, 0.5, 0.5], "dir": true},
                {"name": "Zone", "tag": "HideObject", "at": [6, 0, 3], "trigger": [1, 2, 1], "dir": true}]})");
  EXPECT_EQ(find_in(s.generate().scene, "Level3")->value("components", Json::array()).size(), 0u)
      << "no buttons to press: no hint";
  s.put("scene/hud.json", R"({"objects": [
    {"name": "Canvas", "children": [{"name": "PickUp"}, {"name": "Action"}]},
    {"name": "Controller", "components": [{"type": "CrosshairReticle", "PickupButton": "Canvas/PickUp", "ActionPerformButton": "Canvas/Action"}]}]})");
  const housegen::Generated g = s.generate();
  // Refers into g.scene, which must stay alive because these steps are compared again at the end
  // of the test.
  const Json& hint = (*find_in(g.scene, "Level3"))["components"].back();
  EXPECT_EQ(hint["type"], "NavRouteHint");
  EXPECT_EQ(hint["steps"], Json::parse(R"([
    {"goTo": "Levels/Level3/PickWire", "press": "Canvas/PickUp"},
    {"goTo": "Levels/Level3/DropWireTrigger", "press": "Canvas/Action"},
    {"goTo": "Levels/Level3/Zone"}])"));

  // The zone's mark first in the content (so the arrow turns to it once it shows, while the
  // spot's thing stays on), its step last.
  s.put("levels/level3.json", R"({"level": 3, "timeLimit": 60, "dialogue": "go", "note": "n", "start": {"at": [1, 0, 1]},
    "content": [{"name": "PickWire", "tag": "PickWire", "at": [2, 0, 2], "box": [0.2, 0.2, 0.2], "dir": true},
                {"name": "Zone", "tag": "HideObject", "at": [6, 0, 3], "trigger": [1, 2, 1], "dir": 3},
                {"name": "DropWireTrigger", "tag": "DropWire", "at": [6, 0, 2], "trigger": [0.5, 0.5, 0.5], "dir": 2}]})");
  // The scene is kept in a variable because find_in returns pointers into it, and both checks
  // below use them.
  const Json again = s.generate().scene;
  // PickWire's plain true still comes first, then 2 and 3, so the steps equal the earlier ones
  // though the content order has changed. The next check shows that numbering doesn't reorder the
  // objects themselves.
  EXPECT_EQ((*find_in(again, "Level3"))["components"].back()["steps"], hint["steps"]);
  EXPECT_EQ((*find_in(again, "Level3"))["children"][1]["name"], "Zone");
}

// A quarter turn takes a local (x, z) to (z, -x). The trigger at (1, 0) lands at (0, -1) from the
// root at (2, 2), so at (2, 1). EndCutScene lands at (3, 2) turned by 180 in all, so its camera's
// (0, -2) becomes (0, 2) and ends at (3, 4), looking along -z.
TEST(Housegen, PlansMarkTheCutScenesZonesAndCamerasWhereTheirTurnedParentsPutThem) {
  Source s;
  // A cut scene root turned a quarter right: its children's places and views turn with it.
  s.put("levels/level3.json", R"({"level": 3, "timeLimit": 60, "dialogue": "go", "note": "n", "start": {"at": [1, 0, 1]},
    "content": [{"name": "Cut", "active": false, "at": [2, 0, 2], "yaw": 90, "children": [
                  {"name": "Trigger", "at": [1, 0, 0], "trigger": [1, 2, 0.5]},
                  {"name": "Camera", "at": [0, 1.5, -2], "camera": {"lookAt": [0, 1, 0]}},
                  {"name": "EndCutScene", "at": [0, 0, 1], "yaw": 90, "children": [
                    {"name": "Camera", "at": [0, 1.4, -2], "components": [{"type": "Camera"}]}]}]}],
    "opening": [{"name": "Camera", "at": [1, 1.8, 1], "camera": {"lookAt": [3, 1, 1]}}]})");
  const housegen::Generated g = s.generate();
  struct Want {
    housegen::MarkKind kind;
    std::string name;
    glm::vec3 at;
    // Holds x and z: the view direction for a camera, the footprint for a zone. The trigger's 1 by
    // 0.5 becomes 0.5 by 1 after the quarter turn.
    glm::vec2 facing_or_size;
  };
  const Want wants[] = {
      {housegen::MarkKind::CutZone, "Trigger", {2, 0, 1}, {0.5f, 1}},  // its footprint turned too
      {housegen::MarkKind::Camera, "finale", {0, 1.5f, 2}, {1, 0}},
      {housegen::MarkKind::Camera, "closing shot", {3, 1.4f, 4}, {0, -1}},
      {housegen::MarkKind::Camera, "opening", {1, 1.8f, 1}, {1, 0}},
  };
  // Levels are stored from index 0, so 2 is level 3.
  const housegen::PlanLevel& level = g.plan.levels.at(2);
  for (const Want& w : wants) {
    SCOPED_TRACE(w.name);
    // Looked up by kind and name together, so the order of the marks doesn't matter, and the two
    // objects both called "Camera" are told apart by the names the plan gives them.
    const auto m = std::find_if(level.marks.begin(), level.marks.end(),
                                [&](const housegen::PlanMark& k) { return k.kind == w.kind && k.name == w.name; });
    // Has to end the test when nothing is found, since the lines below read through the iterator.
    ASSERT_NE(m, level.marks.end());
    EXPECT_LT(glm::length(m->at - w.at), 1e-4f) << m->at.x << ", " << m->at.y << ", " << m->at.z;
    const glm::vec2 got = w.kind == housegen::MarkKind::Camera ? m->facing : m->size;
    EXPECT_LT(glm::length(got - w.facing_or_size), 1e-4f) << got.x << ", " << got.y;
  }
}
