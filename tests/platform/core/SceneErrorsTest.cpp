// Bad scene data: each class of error gives one clear line (file, object, component, field, reason),
// the scene does not load, and the current scene stays.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "support/TestWorld.h"

namespace {

// Loads broken scenes, templates and build lists, and checks the wording of the error as well as
// what is left standing afterwards. Each BadCase becomes a test of its own: a good scene is
// loaded, the bad one is tried on top of it, directly and then in the background, and the good one
// must still be there. The tests after that cover bulk: the cap on reported errors, oversized and
// deeply nested build lists, templates that multiply, and the cut of a long log line.
struct BadCase {
  const char* what;
  const char* scene;     // the text of scenes/Bad.json; null: no file
  const char* expected;  // a fragment of one error line
};

// A scene wrapper: objects under a root "Root" next to "Plain" (no behaviours) and "Rec".
std::string objects(const std::string& inner) {
  return R"({"name": "Bad", "objects": [{"name": "Plain"}, {"name": "Rec", "id": "rec", "components": [{"type": "Recording"}]},
            {"name": "Root", "children": [)" + inner + "]}]}";
}

// Left open after the type: a case adds its fields and then closes the component, the list and the
// object with }]}.
const std::string kProbe = R"({"name": "X", "components": [{"type": "Probe", )";

std::vector<BadCase> cases() {
  // Static because the returned cases hold c_str() pointers into these strings and are used long
  // after this function returns. The table below picks a text by its position, so a text put in
  // the middle shifts the ones after it onto the wrong expectation; add new ones at the end.
  static const std::vector<std::string> texts = {
      objects(kProbe + R"("count": "many"}]})"),
      objects(kProbe + R"("target": "#nobody"}]})"),
      objects(kProbe + R"("targets": ["Root/Nowhere"]}]})"),
      objects(kProbe + R"("target": "./Nope"}]})"),
      objects(kProbe + R"("recorder": "Plain"}]})"),
      objects(kProbe + R"("whenClicked": {"target": "#rec", "behaviour": "Recording", "method": "Pnig"}}]})"),
      objects(kProbe + R"("whenClicked": {"target": "#rec", "behaviour": "Recording", "method": "PingInt", "arg": "three"}}]})"),
      objects(kProbe + R"("whenClicked": {"target": "#rec", "behaviour": "Recording", "method": "PingInt"}}]})"),
      objects(kProbe + R"("whenClicked": {"target": "Plain", "behaviour": "Recording", "method": "Ping"}}]})"),
      objects(kProbe + R"("whenClicked": {"target": "#rec", "behaviour": "Recordng", "method": "Ping"}}]})"),
      objects(kProbe + R"("onEvents": [null, {"target": "#rec", "behaviour": "Recording", "method": "Ping", "arg": 1}]}]})"),
      objects(R"({"name": "X", "components": [{"type": "Recordin"}]})"),
      objects(R"({"name": "X", "components": [{"type": "Recording", "lable": "x"}]})"),
      objects(R"({"name": "X", "id": "rec"})"),
      objects(R"({"template": "Nope"})"),
      objects(R"({"template": "Loop1"})"),
      objects(R"({"template": "Nest"})"),
      objects(R"({"template": "Broken"})"),
      objects(R"({"name": "X", "position": [1, 2]})"),
      objects(R"({"name": "X", "colour": "red"})"),
      objects(R"({"name": "X", "keep_alive": true})"),
      objects(R"({"id": "nameless"})"),
      objects(kProbe + R"("count": 4294967297}]})"),
      objects(kProbe + R"("speed": 1e308}]})"),
      objects(kProbe + R"("v3": [0, -1e300, 0]}]})"),
      objects(kProbe + R"("whenClicked": {"target": "#rec", "behaviour": "Recording", "method": "PingInt", "arg": 4294967297}}]})"),
      objects(R"({"template": "Deep"})"),
      "{\"objects\": [" + std::string(300, '[') + std::string(300, ']') + "]}",
  };
  return {
      {"file not JSON", "{\n  \"objects\": [\n    {\"name\": \"X\",, }\n  ]\n}",
       "scenes/Bad.json: not valid JSON (parse error at line 3, column 18"},
      {"missing file", nullptr, "scenes/Bad.json: file not found"},
      {"another name inside", R"({"name": "Other", "objects": []})", "the file says its name is \"Other\""},
      {"not a scene object", "[1, 2]", "a scene file holds one object"},
      {"wrong field type", texts[0].c_str(),
       "scenes/Bad.json: object \"Root/X\", component Probe, field \"count\": expected a whole number"},
      {"missing id", texts[1].c_str(), "field \"target\": missing reference \"#nobody\": no object in this scene has that id"},
      {"missing path", texts[2].c_str(), "field \"targets\": missing reference \"Root/Nowhere\""},
      {"missing relative", texts[3].c_str(), "missing reference \"./Nope\": no object there, counting from this object"},
      {"component missing on target", texts[4].c_str(),
       "field \"recorder\": object \"Plain\" has no component of the field's type"},
      {"unknown method", texts[5].c_str(), "field \"whenClicked\": binding: Recording has no method \"Pnig\"; did you mean \"Ping\"?"},
      {"wrong arg type", texts[6].c_str(), "binding: method Recording.PingInt takes an int, not \"three\""},
      {"missing arg", texts[7].c_str(), "takes an int; add \"arg\" (or \"$value\""},
      {"target lacks behaviour", texts[8].c_str(), "binding: object \"Plain\" has no behaviour Recording"},
      {"unknown binding type", texts[9].c_str(), "binding: unknown behaviour type \"Recordng\"; did you mean \"Recording\"?"},
      {"binding in a list", texts[10].c_str(), "field \"onEvents\": entry 1: binding: method Recording.Ping takes no argument"},
      {"unknown behaviour type", texts[11].c_str(),
       "object \"Root/X\", component Recordin: unknown behaviour type \"Recordin\"; did you mean \"Recording\"?"},
      {"unknown field", texts[12].c_str(),
       "component Recording, field \"lable\": unknown field; did you mean \"label\"?; valid fields: label, frames"},
      {"repeated id", texts[13].c_str(), "object \"Root/X\": repeated id \"rec\" (already on \"Rec\")"},
      {"unknown template", texts[14].c_str(), "unknown template \"Nope\" (no file scenes/templates/Nope.json)"},
      {"template cycle", texts[15].c_str(), "template cycle Loop1 -> Loop2 -> Loop1"},
      {"template inside itself", texts[16].c_str(), "template cycle Nest -> Nest"},
      {"template not JSON", texts[17].c_str(), "scenes/templates/Broken.json: not valid JSON (parse error at line 1"},
      {"bad vector", texts[18].c_str(), "key \"position\": expected [x, y, z]"},
      {"unknown object key", texts[19].c_str(), "unknown key \"colour\"; valid keys: name, id, tag"},
      {"keep-alive child", texts[20].c_str(), "key \"keep_alive\": only root objects"},
      {"no name", texts[21].c_str(), "object \"Root/(child 1)\": every object needs a \"name\""},
      {"int out of range", texts[22].c_str(),
       "field \"count\": expected a whole number from -2147483648 to 2147483647, not 4294967297"},
      {"float beyond a float", texts[23].c_str(), "field \"speed\": expected a finite number a float can hold, not 1e+308"},
      {"vector beyond a float", texts[24].c_str(), "field \"v3\": expected finite numbers a float can hold, not -1e+300 at 1"},
      {"binding arg out of range", texts[25].c_str(), "binding: method Recording.PingInt takes an int, not 4294967297"},
      {"template nested too deep", texts[26].c_str(),
       "scenes/templates/Deep.json: lists and objects nest deeper than 200 levels (line 1)"},
      {"scene nested too deep", texts[27].c_str(), "scenes/Bad.json: lists and objects nest deeper than 200 levels (line 1)"},
  };
}

// One test for each case, so a failing case is reported by name and doesn't stop the others.
class BadScene : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadScene, IsReportedAndLeavesTheCurrentSceneAlone) {
  const BadCase& c = GetParam();
  const auto root = scene_test::scratch("errors");
  scene_test::write(root / "scenes/build.json", R"({"scenes": ["Good", "Bad"]})");
  scene_test::write(root / "scenes/Good.json",
                    R"({"name": "Good", "objects": [{"name": "Keeper", "components": [{"type": "Recording"}]}]})");
  // The broken templates are there in each case, also while Good loads, so a bad template that a
  // scene doesn't use must not trouble it. Loop1 and Loop2 name each other as base; Nest has
  // itself as a child, which is a cycle of length one.
  scene_test::write(root / "scenes/templates/Loop1.json", R"({"template": "Loop2", "name": "L1"})");
  scene_test::write(root / "scenes/templates/Loop2.json", R"({"template": "Loop1", "name": "L2"})");
  scene_test::write(root / "scenes/templates/Nest.json", R"({"name": "Nest", "children": [{"template": "Nest"}]})");
  scene_test::write(root / "scenes/templates/Broken.json", "{ nope");
  // 100000 levels, far past the limit of 200: a reader that went one call deeper for each level
  // before checking could run out of stack.
  scene_test::write(root / "scenes/templates/Deep.json",
                    R"({"name": "D", "children": )" + std::string(100000, '[') + std::string(100000, ']') + "}");
  // With no file written, the build list still names Bad, so the error is about the file and not
  // an unknown scene. The case needs a folder without a Bad.json from another case, as they share
  // one folder name.
  if (c.scene != nullptr) scene_test::write(root / "scenes/Bad.json", c.scene);

  scene_test::SceneWorld p_world(root);
  eng::Program& p = p_world.program;
  ASSERT_TRUE(p.scenes().load_now("Good"));
  // Counted with Good alone in the world. An equal count after the failed load means that objects
  // made before the error was met were removed again.
  const std::size_t objects = p.world().object_count();
  EXPECT_FALSE(p.scenes().load_now("Bad"));
  EXPECT_TRUE(scene_test::any_line_contains(p.log(), c.expected)) << c.what << "\n" << scene_test::all_lines(p.log());
  EXPECT_TRUE(scene_test::any_line_contains(p.log(), "Scene \"Bad\" not loaded")) << c.what;
  EXPECT_TRUE(scene_test::any_line_contains(p.log(), "scene \"Good\" stays")) << c.what;
  EXPECT_EQ(p.scenes().active_name(), "Good");
  EXPECT_NE(p.world().find_path("Keeper"), nullptr);
  EXPECT_EQ(p.world().object_count(), objects) << c.what << ": the half-built scene must be gone";

  // The same through a background load.
  auto op = p.scenes().load_async("Bad");
  ASSERT_NE(op, nullptr);
  // A failed load counts as done too. Without that, waiting on is_done() would never end well for
  // a bad scene.
  EXPECT_TRUE(scene_test::frames_until(p, [&] { return op->is_done(); }));
  EXPECT_TRUE(op->failed());
  EXPECT_EQ(p.scenes().active_name(), "Good");
}

INSTANTIATE_TEST_SUITE_P(Errors, BadScene, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<BadCase>& i) {
                           // A test name may hold only letters, digits and underscores, so "file
                           // not JSON" becomes file_not_JSON. Names must also differ, so two cases
                           // can't have descriptions that turn into the same text.
                           std::string n = i.param.what;
                           // The cast matters because isalnum is undefined for a negative char.
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

TEST(SceneErrors, AreAllReportedUpToACap) {
  const auto root = scene_test::scratch("many-errors");
  scene_test::write(root / "scenes/build.json", R"({"scenes": ["Bad"]})");
  std::string objs;
  // Objects O0 to O29 each have one unknown type, which makes exactly 30 errors.
  for (int i = 0; i < 30; ++i) objs += std::string(i > 0 ? "," : "") + R"({"name": "O)" + std::to_string(i) + R"(", "components": [{"type": "Nope"}]})";
  scene_test::write(root / "scenes/Bad.json", R"({"objects": [)" + objs + "]}");
  scene_test::SceneWorld p_world(root);
  eng::Program& p = p_world.program;
  EXPECT_FALSE(p.scenes().load_now("Bad"));
  // 20 are written out and the other 10 are summed up in one line, while the closing line gives
  // the full 30. No scene was loaded before, so it says that none is active instead of naming one
  // that stays.
  EXPECT_EQ(p.log().count_containing("unknown behaviour type \"Nope\""), 20u);
  EXPECT_TRUE(scene_test::any_line_contains(p.log(), "... and 10 more errors"));
  EXPECT_TRUE(scene_test::any_line_contains(p.log(), "Scene \"Bad\" not loaded (30 errors); no scene is active"));
}

TEST(SceneErrors, BadBuildListIsReported) {
  const auto root = scene_test::scratch("bad-build");
  scene_test::write(root / "scenes/build.json", R"({"scenes": ["Menu", "../etc/passwd"]})");
  scene_test::SceneWorld p_world(root);
  eng::Program& p = p_world.program;
  // One bad entry refuses the whole list: "Menu" is a fine name, yet it is dropped as well.
  EXPECT_TRUE(p.scenes().build_list().empty());
  EXPECT_TRUE(scene_test::any_line_contains(p.log(), "scenes/build.json: entry 1 (\"../etc/passwd\") is not a scene name"));
}

// Hostile build lists: nesting that would overflow the stack when an entry is shown, a huge bad
// entry, many entries (the duplicate check must stay linear).
TEST(SceneErrors, HostileBuildListsAreReportedShort) {
  struct BuildCase {
    const char* what;
    std::string text;
    const char* expected;
  };
  // Left without its closing brackets, so that one case can append a repeat to it and the end of
  // the test can close it as it is.
  std::string many = R"({"scenes": [)";
  for (int i = 0; i < 100000; ++i) many += (i > 0 ? ",\"S" : "\"S") + std::to_string(i) + "\"";
  // The repeat is written "s99999" while the list has "S99999", so names that differ only in case
  // count as the same scene.
  const std::vector<BuildCase> cases = {
      {"deep entry", R"({"scenes": [)" + std::string(1000000, '[') + std::string(1000000, ']') + "]}",
       "scenes/build.json: lists and objects nest deeper than 200 levels (line 1)"},
      {"huge entry", R"({"scenes": [")" + std::string(1000000, '/') + R"("]})", "scenes/build.json: entry 0 (\"////"},
      {"repeat among many", many + R"(, "s99999"]})", "scene \"s99999\" is listed twice"},
      // The JSON reader echoes what it read before a bad byte, each control character spelled out.
      // Cut short inside a two-byte character, the shown name must not break the message.
      {"huge entry of two-byte letters", R"({"scenes": ["a)" + [] {
         // The single "a" in front puts each two-byte letter at an odd offset, so a cut after an
         // even number of bytes falls inside one.
         std::string s;
         for (int i = 0; i < 1000; ++i) s += "\xC3\xA9";
         return s;
       }() + R"("]})", "scenes/build.json: entry 0 (\"a"},
      {"long bad token", "\t\t{" + std::string(100000, '\t') + "\x02", "scenes/build.json: not valid JSON"},
  };
  for (const BuildCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto root = scene_test::scratch("hostile-build");
    scene_test::write(root / "scenes/build.json", c.text);
    scene_test::SceneWorld p_world(root);
    eng::Program& p = p_world.program;
    EXPECT_TRUE(p.scenes().build_list().empty());
    EXPECT_TRUE(scene_test::any_line_contains(p.log(), c.expected)) << scene_test::all_lines(p.log()).substr(0, 400);
    // Holds for each captured line, not just the expected one, so a long value can't slip out
    // through a second message.
    for (const auto& e : p.log().captured()) EXPECT_LT(e.text.size(), 400u) << "a bad value echoed whole";
  }
  // The same 100000 names without the repeat are accepted in full, which shows that the case above
  // failed for its repeat and not for its length.
  const auto root = scene_test::scratch("many-build");
  scene_test::write(root / "scenes/build.json", many + "]}");
  scene_test::SceneWorld p_world(root);
  eng::Program& p = p_world.program;
  EXPECT_EQ(p.scenes().build_list().size(), 100000u);
}

// Templates of templates multiply: the load stops at a cap on objects, components and field values
// (its memory), with one error naming the template being expanded, instead of running out of memory.
TEST(SceneErrors, TemplatesThatExpandTooFarAreRefusedNamingTheTemplate) {
  const auto root = scene_test::scratch("expansion-cap");
  scene_test::write(root / "scenes/build.json", R"({"scenes": ["Huge"]})");
  // Counting one for each object, component and field value, a Leaf is 1 + 10 + 20 = 31. G1 is
  // then 1 + 10 * 31 = 311, G2 is 3111 and G3 is 31111.
  std::string comps;
  for (int i = 0; i < 10; ++i) comps += std::string(i > 0 ? "," : "") + R"({"type": "Recording", "label": "x", "frames": 1})";
  scene_test::write(root / "scenes/templates/Leaf.json", R"({"name": "Leaf", "components": [)" + comps + "]}");
  // Makes a template with ten children, N0 to N9, each an instance of the template given, so each
  // level multiplies the one below by ten.
  auto group = [](const char* name, const char* of) {
    std::string kids;
    for (int i = 0; i < 10; ++i)
      kids += std::string(i > 0 ? "," : "") + R"({"template": ")" + of + R"(", "name": "N)" + std::to_string(i) + "\"}";
    return R"({"name": ")" + std::string(name) + R"(", "children": [)" + kids + "]}";
  };
  scene_test::write(root / "scenes/templates/G1.json", group("G1", "Leaf"));
  scene_test::write(root / "scenes/templates/G2.json", group("G2", "G1"));
  scene_test::write(root / "scenes/templates/G3.json", group("G3", "G2"));
  std::string objs;
  // 70 times 31111 is 2177770, a little over the cap of 2000000. Objects and components alone
  // would come to 777770, so the test also fails if field values are left out of the count.
  for (int i = 0; i < 70; ++i) objs += std::string(i > 0 ? "," : "") + R"({"template": "G3", "name": "B)" + std::to_string(i) + "\"}";
  scene_test::write(root / "scenes/Huge.json", R"({"objects": [)" + objs + "]}");
  scene_test::SceneWorld p_world(root);
  eng::Program& p = p_world.program;
  EXPECT_FALSE(p.scenes().load_now("Huge"));
  // Exactly one line: the expansion stops at the cap instead of complaining again for each
  // instance that is left. Leaf is named, the innermost template, and not G3, which the scene
  // asked for.
  EXPECT_EQ(p.log().count_containing("the scene expands to more than 2000000 objects, components and field values "
                                     "(expanding template Leaf)"),
            1u)
      << scene_test::all_lines(p.log());
}

TEST(Log, ALongLineIsCutAndSaysHowMuchWasLeftOut) {
  eng::Log log;
  // Keeps the long line off the console; it is still captured.
  log.set_console(false);
  // The "x" and the run of "a" fill kMaxLineBytes - 1 bytes, so the two-byte letter starts on the
  // last byte allowed and ends one past it. Cutting at the limit itself would leave half a letter.
  log.error("x" + std::string(eng::Log::kMaxLineBytes - 2, 'a') + "\xc3\xa9" + std::string(10000, 'b'));
  const std::string& text = log.captured().back().text;
  EXPECT_EQ(text.rfind("xa", 0), 0u);
  // The cut moves back one byte to keep the letter whole, so what is left out is its 2 bytes and
  // the 10000 after it. The note is added after the kept text, which makes the stored line longer
  // than kMaxLineBytes.
  EXPECT_EQ(text.substr(eng::Log::kMaxLineBytes - 1), "... (10002 more bytes)") << "cut before the two-byte character";
}

}  // namespace
