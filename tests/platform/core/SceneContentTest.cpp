// What a scene file turns into: hierarchy, tags, activation, transforms, fields of every kind,
// references of every form, templates with overrides, and bindings.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "support/TestWorld.h"

namespace {

using scene_test::Probe;
using testing_support::RecordingBehaviour;
using testing_support::recordings;

// Loads scenes and compares the objects, components and references that come out with what the
// JSON says. The HubScene tests share one fixture scene, loaded anew for each test, and reach into
// it by path through at() and probe(). The template and table tests write their own small scenes
// to a scratch folder first, because there the layering of the files is the point. Calls made
// through bindings are observed in the shared recordings() list, which a test clears just before
// the calls it wants to compare.
class HubScene : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, so the tests may take a loaded Hub for
  // granted; the log says why the load failed.
  void SetUp() override { ASSERT_TRUE(p.scenes().load_now("Hub")) << scene_test::all_lines(p.log()); }
  // Returns a reference, so a wrong path can't come back as null. It throws instead, and the test
  // fails with the path in the message rather than crashing.
  eng::SceneObject& at(const std::string& path) {
    eng::SceneObject* o = p.world().find_path(path);
    if (o == nullptr) throw std::runtime_error("no object " + path);
    return *o;
  }
  Probe& probe(const std::string& path) {
    Probe* pr = at(path).get_component<Probe>();
    if (pr == nullptr) throw std::runtime_error("no probe on " + path);
    return *pr;
  }
  // Must stay above p: members are initialized in the order they are declared, and p refers into
  // this one.
  scene_test::SceneWorld p_world{scene_test::fixture("scenes-basic")};
  eng::Program& p = p_world.program;
};

TEST_F(HubScene, BuildsHierarchyTagsActivationAndTransforms) {
  EXPECT_EQ(p.scenes().active_name(), "Hub");
  EXPECT_EQ(p.scenes().active_index(), 0);
  ASSERT_EQ(p.world().roots_of_active_scene().size(), 4u);  // Music went to the keep-alive set

  EXPECT_EQ(at("Manager").tag(), "GameController");
  EXPECT_EQ(at("World").tag(), "Untagged");
  eng::SceneObject& door = at("World/Door");
  EXPECT_EQ(door.tag(), "Door");
  EXPECT_FALSE(door.active_self());
  EXPECT_EQ(p.world().find_with_tag("Door"), nullptr);  // inactive objects are not found by tag
  // An inactive object keeps its components and they can still be looked up; enabled() is the
  // component's own switch.
  EXPECT_TRUE(door.get_component<RecordingBehaviour>() != nullptr);
  EXPECT_FALSE(door.get_component<RecordingBehaviour>()->enabled());
  EXPECT_NE(p.world().find_path("World/Probe/Child"), nullptr);

  const eng::Transform& w = at("World").transform();
  EXPECT_EQ(w.local_position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(w.local_scale(), glm::vec3(2, 2, 2));
  EXPECT_NEAR(w.local_euler_angles().y, 90.0f, 1e-3f);
  // Yaw 90 turns +Z to +X; the parent's scale doubles the offset.
  const glm::vec3 dp = door.transform().position();
  // Worked back: the door is 10 along X from World's (1, 2, 3), which is a local offset of 5 along
  // Z, doubled to 10 by the scale and turned onto X by the yaw. Applying the scale or the yaw
  // wrongly would show in x or z.
  EXPECT_NEAR(dp.x, 11.0f, 1e-4f);
  EXPECT_NEAR(dp.y, 2.0f, 1e-4f);
  EXPECT_NEAR(dp.z, 3.0f, 1e-4f);
}

TEST_F(HubScene, ReadsFieldsOfEveryKind) {
  Probe& pr = probe("World/Probe");
  EXPECT_TRUE(pr.flag);
  EXPECT_EQ(pr.count, 7);
  EXPECT_EQ(pr.mode, scene_test::Mode::C);
  EXPECT_FLOAT_EQ(pr.speed, 1.5f);
  EXPECT_DOUBLE_EQ(pr.ratio, 0.25);
  EXPECT_EQ(pr.title, "Hello");
  EXPECT_EQ(pr.v2, glm::vec2(1, 2));
  EXPECT_EQ(pr.v3, glm::vec3(1, 2, 3));
  EXPECT_EQ(pr.v4, glm::vec4(1, 2, 3, 4));
  EXPECT_EQ(pr.numbers, (std::vector<int>{1, 2, 3}));
}

TEST_F(HubScene, ResolvesReferencesOfEveryForm) {
  Probe& pr = probe("World/Probe");
  EXPECT_EQ(pr.target.get(), &at("Manager"));                                             // "#id"
  EXPECT_EQ(pr.recorder.get(), at("Manager").get_component<RecordingBehaviour>());        // component
  // Empty entries keep their place in the list, so the two empty references at the end count
  // towards the five. The size is asserted because the lines below index without a check.
  ASSERT_EQ(pr.targets.size(), 5u);
  EXPECT_EQ(pr.targets[0].get(), &at("World/Door"));         // from a scene root
  EXPECT_EQ(pr.targets[1].get(), &at("World/Probe/Child"));  // "./"
  EXPECT_EQ(pr.targets[2].get(), &at("World/Door"));         // "../"
  EXPECT_FALSE(pr.targets[3].is_set());                      // "" and null are empty
  EXPECT_FALSE(pr.targets[4].is_set());
}

TEST_F(HubScene, InstantiatesTemplatesWithOverrides) {
  eng::SceneObject& a = at("PanelA");
  EXPECT_EQ(a.tag(), "UI");                                  // from the template
  EXPECT_EQ(a.transform().local_position(), glm::vec3(5, 0, 0));  // override
  EXPECT_EQ(probe("PanelA").title, "A");                     // components merge by type, key by key
  EXPECT_EQ(probe("PanelA").count, 1);
  EXPECT_EQ(probe("PanelA").target.get(), &at("PanelA/Label"));  // relative references follow the instance
  EXPECT_NE(a.get_component<RecordingBehaviour>(), nullptr);  // a type the template lacks is added
  ASSERT_EQ(a.children().size(), 2u);                        // children merge by name; new ones are added
  // The template's child comes first and the one the scene adds goes after it.
  EXPECT_EQ(a.children()[0]->name(), "Label");
  EXPECT_EQ(a.children()[1]->name(), "Extra");
  EXPECT_EQ(at("PanelA/Label").tag(), "Label");
  EXPECT_EQ(probe("PanelA/Label").count, 42);
  EXPECT_EQ(probe("PanelA/Label").title, "label");
  EXPECT_EQ(probe("PanelA/Label").target.get(), &a);

  // A template based on another, used without overrides.
  EXPECT_EQ(at("PanelB").tag(), "Fancy");
  EXPECT_EQ(probe("PanelB/Label").title, "fancy");
  EXPECT_EQ(probe("PanelB/Label").count, 5);
  // Both panels have a child called Label; each panel's reference must lead to its own.
  EXPECT_EQ(probe("PanelB").target.get(), &at("PanelB/Label"));
}

// A template whose child is an instance of another template, that child overridden by the scene:
// the inner template still shapes the child (instances lay over the templates, nothing is copied).
TEST(Templates, AnInstanceInsideATemplateKeepsItsOwnTemplateUnderOverrides) {
  const auto root = scene_test::scratch("nested-templates");
  scene_test::write(root / "scenes/build.json", R"({"scenes": ["Nest"]})");
  scene_test::write(root / "scenes/templates/Inner.json",
                    R"({"name": "Inner", "tag": "UI", "components": [{"type": "Probe", "title": "inner", "count": 1}]})");
  // Slot is an Inner with one key changed: count goes from 1 to 2, while the tag and the title are
  // left for Inner to supply.
  scene_test::write(root / "scenes/templates/Outer.json",
                    R"({"name": "Outer", "children": [{"template": "Inner", "name": "Slot", "components": [{"type": "Probe", "count": 2}]}]})");
  // A reaches Slot by its name alone, without repeating which template it comes from. B takes
  // Outer as it is, to compare with.
  scene_test::write(root / "scenes/Nest.json", R"({"objects": [
      {"template": "Outer", "name": "A", "children": [{"name": "Slot", "position": [0, 1, 0], "components": [{"type": "Probe", "speed": 3}]}]},
      {"template": "Outer", "name": "B"}]})");
  scene_test::SceneWorld p_world(root);
  eng::Program& p = p_world.program;
  ASSERT_TRUE(p.scenes().load_now("Nest")) << scene_test::all_lines(p.log());
  for (const char* path : {"A/Slot", "B/Slot"}) {
    SCOPED_TRACE(path);
    eng::SceneObject* o = p.world().find_path(path);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->tag(), "UI");
    const Probe* pr = o->get_component<Probe>();
    ASSERT_NE(pr, nullptr);
    // The title comes from Inner and the count from Outer, which lies over Inner's 1. Losing the
    // inner template would lose the title; laying the two in the wrong order would give a count of
    // 1.
    EXPECT_EQ(pr->title, "inner");
    EXPECT_EQ(pr->count, 2);
  }
  EXPECT_EQ(p.world().find_path("A/Slot")->get_component<Probe>()->speed, 3.0f);
  EXPECT_EQ(p.world().find_path("A/Slot")->transform().local_position(), glm::vec3(0, 1, 0));
  // Both instances share the template, so a speed of 3 here would mean that A's override had been
  // written into it.
  EXPECT_EQ(p.world().find_path("B/Slot")->get_component<Probe>()->speed, 0.0f);
}

// A chain of bases under an instance: each layer lays over the ones below it, key by key, down
// into a child the first template made.
TEST(Templates, BasesAndTheInstanceLayOverOneAnotherInOrder) {
  const auto root = scene_test::scratch("template-chain");
  scene_test::write(root / "scenes/build.json", R"({"scenes": ["Chain"]})");
  // Base sets both keys on the root's Probe and on Slot's, so a key that a later layer leaves out
  // has a value to fall back to.
  scene_test::write(root / "scenes/templates/Base.json", R"({"name": "Base", "tag": "UI",
      "components": [{"type": "Probe", "title": "base", "count": 1}],
      "children": [{"name": "Slot", "components": [{"type": "Probe", "title": "slot", "count": 7}]}]})");
  // Mid's Slot has a tag and no components; it must add the tag without dropping the Probe that
  // Base put there.
  scene_test::write(root / "scenes/templates/Mid.json", R"({"template": "Base", "name": "Mid", "tag": "Mid",
      "components": [{"type": "Probe", "count": 2}],
      "children": [{"name": "Slot", "tag": "MidSlot"}, {"name": "More"}]})");
  scene_test::write(root / "scenes/Chain.json", R"({"objects": [
      {"template": "Mid", "name": "A", "components": [{"type": "Probe", "title": "a"}],
       "children": [{"name": "Slot", "components": [{"type": "Probe", "count": 9}]}]}]})");
  scene_test::SceneWorld p_world(root);
  eng::Program& p = p_world.program;
  ASSERT_TRUE(p.scenes().load_now("Chain")) << scene_test::all_lines(p.log());
  eng::SceneObject* a = p.world().find_path("A");
  ASSERT_NE(a, nullptr);
  // Base says "UI", Mid says "Mid" and the instance says nothing, so the nearest layer that sets
  // the key wins.
  EXPECT_EQ(a->tag(), "Mid");
  ASSERT_NE(a->get_component<Probe>(), nullptr);
  // The title goes from "base" to "a", past Mid, which doesn't set it. The count goes from 1 to
  // Mid's 2, past the instance, which doesn't set it.
  EXPECT_EQ(a->get_component<Probe>()->title, "a");
  EXPECT_EQ(a->get_component<Probe>()->count, 2);
  // Mid's Slot merges with Base's by name instead of making a second one; More is new and goes
  // last.
  ASSERT_EQ(a->children().size(), 2u);
  EXPECT_EQ(a->children()[0]->name(), "Slot");
  EXPECT_EQ(a->children()[1]->name(), "More");
  const eng::SceneObject* slot = a->children()[0];
  EXPECT_EQ(slot->tag(), "MidSlot");
  ASSERT_NE(slot->get_component<Probe>(), nullptr);
  // Three layers meet in Slot: the title from Base, the tag from Mid, and the count of 9 from the
  // instance over Base's 7.
  EXPECT_EQ(slot->get_component<Probe>()->title, "slot");
  EXPECT_EQ(slot->get_component<Probe>()->count, 9);
}

TEST_F(HubScene, BindingsCallTheirMethodAndReportAGoneTarget) {
  Probe& pr = probe("World/Probe");
  // The list is shared by everything that records, so it is emptied to leave just the four calls
  // below.
  recordings().clear();
  EXPECT_TRUE(pr.whenClicked.invoke(p.world()));
  ASSERT_EQ(pr.onEvents.size(), 2u);
  EXPECT_TRUE(pr.onEvents[0].invoke(p.world()));
  // A binding that takes a value has no argument of its own; invoke_with supplies one at each
  // call.
  EXPECT_TRUE(pr.onEvents[1].takes_value());
  EXPECT_TRUE(pr.onEvents[1].invoke_with(p.world(), 0.5f));
  EXPECT_TRUE(pr.onEvents[1].invoke_with(p.world(), 2));  // an int converts to the float it takes
  EXPECT_EQ(recordings(), (std::vector<std::string>{"M:Ping(3)", "M:Ping()", "M:Ping(0.5)", "M:Ping(2)"}));
  EXPECT_EQ(pr.whenClicked.text(), "Recording.PingInt(3) on Manager");

  p.world().destroy(at("Manager"));
  // A frame is run before the next call, so the target is gone even if destroy waits for the frame
  // to end.
  p.frame(1.0 / 60);
  // Read after the destroy and the frame, so the one error counted next belongs to the invoke.
  const std::size_t errors = p.log().error_count();
  EXPECT_FALSE(pr.whenClicked.invoke(p.world()));
  EXPECT_EQ(p.log().error_count(), errors + 1);
  EXPECT_TRUE(scene_test::any_line_contains(p.log(), "Binding Recording.PingInt: its target is gone"));

  eng::MethodBinding unbound;
  EXPECT_FALSE(unbound.invoke(p.world()));  // nothing bound: nothing happens, nothing logged
  EXPECT_EQ(p.log().error_count(), errors + 1);
}

TEST(MethodBinding, BindsFromCodeAndChecksTheMethod) {
  scene_test::SceneWorld p_world{scene_test::fixture("scenes-basic")};
  eng::Program& p = p_world.program;
  eng::SceneObject& o = p.world().create_object("Widget");
  auto& r = p.world().add_component<RecordingBehaviour>(o);
  eng::MethodBinding b;
  // The bind calls return an empty string on success and the reason otherwise. Three are refused
  // here: no such method, text for a method that takes an int, and a value for a method that takes
  // none.
  EXPECT_NE(b.bind(r, "Pong"), "");
  EXPECT_NE(b.bind(r, "PingInt", std::string("three")), "");
  EXPECT_NE(b.bind_value(r, "Ping"), "");
  // A refused bind leaves the binding empty rather than half set.
  EXPECT_TRUE(b.empty());
  // The argument is checked and kept at bind time; the later invoke needs only the world.
  EXPECT_EQ(b.bind(r, "PingString", std::string("hi")), "");
  recordings().clear();
  EXPECT_TRUE(b.invoke(p.world()));
  EXPECT_EQ(recordings(), (std::vector<std::string>{"Widget:Ping(hi)"}));
}

}  // namespace

// A behaviour that keeps some fields in a table (as the prank rows' objects are kept): each entry
// is looked for by its id unless the data points it elsewhere, and a step kept outside the class
// is called by name and invoked by its pointer.
namespace table_fields {

class Rows : public eng::Behaviour {
 public:
  // Sized up front to one slot for each name in kNames: the registered accessors index into it
  // without a check, so the two lengths must change together.
  std::vector<eng::Ref<eng::SceneObject>> objects = std::vector<eng::Ref<eng::SceneObject>>(3);
  bool flags[2] = {false, false};
  int steps = 0;
};

// A name's position is its slot in Rows::objects. The same name serves as the field's key in the
// data and, with "#" in front, as the id looked for by default.
constexpr const char* kNames[] = {"Spot", "Hand", "Zone"};

void step(Rows& r) { ++r.steps; }

void register_rows(eng::Registry& registry) {
  eng::TypeBuilder<Rows> b("Rows");
  // The index is captured by value because the accessor is kept after the loop has moved on. It
  // returns a reference into the row, so a write through the field reaches the object, and its
  // auto& parameter lets one lambda serve const and non-const rows.
  for (std::size_t i = 0; i < 3; ++i)
    b.field_in<eng::Ref<eng::SceneObject>>(kNames[i], [i](auto& r) -> auto& { return r.objects[i]; })
        .fallback(std::string("#") + kNames[i]);
  b.field_in<bool>("POne", [](auto& r) -> auto& { return r.flags[0]; });
  // Ties the free function to a name, so that a call by name and an invoke by pointer mean the
  // same method.
  b.method("Step", &step);
  registry.add(b.build());
}

}  // namespace table_fields

TEST(TableFields, FoundByIdUnlessTheDataSaysOtherwiseAndOneMissingIsOneWarning) {
  const auto root = scene_test::scratch("table-fields");
  scene_test::write(root / "scenes/build.json", R"({"scenes": ["Rows"]})");
  // One row for each way a field can go: Spot is found by its id, Hand has an object with that id
  // but the data names another, and Zone has neither.
  scene_test::write(root / "scenes/Rows.json", R"({"name": "Rows", "objects": [
      {"name": "A", "id": "Spot"}, {"name": "B", "id": "Hand"}, {"name": "Elsewhere"},
      {"name": "Owner", "components": [{"type": "Rows", "Hand": "Elsewhere", "POne": true}]}]})");
  eng::ProgramOptions o = scene_test::options_for(root);
  o.registrars.push_back(table_fields::register_rows);
  eng::Program p(o);
  ASSERT_TRUE(p.scenes().load_now("Rows")) << scene_test::all_lines(p.log());
  auto& rows = *p.world().find_path("Owner")->get_component<table_fields::Rows>();
  EXPECT_EQ(rows.objects[0].get(), p.world().find_path("A"));
  EXPECT_EQ(rows.objects[1].get(), p.world().find_path("Elsewhere"));
  EXPECT_EQ(rows.objects[2].get(), nullptr);
  EXPECT_TRUE(rows.flags[0]);
  // An id looked for by default and not found is only a warning, and the scene loads with the
  // reference empty. An id written in the data and not found is an error that stops the load.
  EXPECT_EQ(p.log().count_containing("Rows.json: object \"Owner\", component Rows, field \"Zone\": no object in this "
                                     "scene has the id \"Zone\""),
            1u)
      << scene_test::all_lines(p.log());
  EXPECT_EQ(p.log().error_count(), 0u);

  // Runs at once, which makes the first of the two steps counted at the end.
  rows.type().find_method("Step")->call(rows, {});
  rows.invoke(&table_fields::step, 0.5f);
  EXPECT_TRUE(rows.is_invoking("Step"));
  // 40 frames of 1/60 s are about 0.67 s, past the 0.5 s delay. The count ends at 2, so the
  // delayed call ran once and did not repeat.
  for (int i = 0; i < 40; ++i) p.frame(1.0 / 60);
  EXPECT_EQ(rows.steps, 2);
}
