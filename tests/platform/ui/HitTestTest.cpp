// Which widget a point lands on: draw order across canvases and in the hierarchy, and what covers
// and blocks what lies under it.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiTestSupport.h"

namespace {

using eng::Button;
using eng::Image;
using eng::ui_hit_test;

// Builds small widget trees in code and asks which widget takes a given point. ui_hit_test answers
// with a Button or null, while UiEvents::pick also tells which object was hit and what handles the
// touch. Many of the tests start from one level button spanning 100..300 by 100..200, then add,
// hide or switch off widgets and ask again. No frame runs in between, so a change must count at
// the very next question. The members here depend on declaration order: the canvas must exist
// before its child, and the child before its components.
struct Menu : ui_test::UiWorld {
  eng::SceneObject& canvas_ = canvas("Canvas");
  eng::SceneObject& level = widget(canvas_, "Level", {100, 100, 200, 100});
  Button& level_button = add<Button>(level);
  Image& level_image = add<Image>(level);
};

TEST(HitTest, FindsTheButtonUnderThePointAndNothingElsewhere) {
  Menu m;
  EXPECT_EQ(ui_hit_test({150, 150}), &m.level_button);
  EXPECT_EQ(ui_hit_test({100, 100}), &m.level_button) << "edges count";
  EXPECT_EQ(ui_hit_test({99, 150}), nullptr);
  EXPECT_EQ(ui_hit_test({500, 500}), nullptr);
}

// Over spans 150..350 by 120..170, so (200, 130) lies in both buttons and the later sibling wins,
// while (120, 130) lies left of Over and still reaches the level button.
TEST(HitTest, LaterInTheHierarchyIsOnTop) {
  Menu m;
  eng::SceneObject& over = m.widget(m.canvas_, "Over", {150, 120, 200, 50});
  auto& over_button = m.add<Button>(over);
  EXPECT_EQ(ui_hit_test({200, 130}), &over_button);
  EXPECT_EQ(ui_hit_test({120, 130}), &m.level_button);
}

// Front is created first, so hierarchy order alone would put Back on top; only the sort order 5
// against 0 explains the first answer.
TEST(HitTest, HigherCanvasSortOrderIsOnTopWhateverTheHierarchy) {
  ui_test::UiWorld ui;
  eng::SceneObject& front = ui.canvas("Front", 5);
  eng::SceneObject& back = ui.canvas("Back", 0);
  auto& front_button = ui.add<Button>(ui.widget(front, "F", {0, 0, 100, 100}));
  auto& back_button = ui.add<Button>(ui.widget(back, "B", {0, 0, 100, 100}));
  EXPECT_EQ(ui_hit_test({50, 50}), &front_button);
  // Now -1 lies below Back's 0, and the same point must change hands without a frame or a rebuild
  // of the tree.
  front.get_component<eng::Canvas>()->sortOrder = -1;
  EXPECT_EQ(ui_hit_test({50, 50}), &back_button);
}

TEST(HitTest, ALockImageOverAButtonBlocksItUntilHidden) {
  Menu m;
  eng::SceneObject& lock = m.widget(m.canvas_, "Lock", {100, 100, 200, 100});
  m.add<Image>(lock);
  // pick is used here because ui_hit_test gives the same null for a blocked point as for an empty
  // one; pick names the covering object.
  const eng::UiPick pk = eng::UiEvents::of(m.program).pick(m.world(), {150, 150});
  EXPECT_EQ(pk.hit, &lock);
  EXPECT_TRUE(pk.blocked());
  EXPECT_EQ(ui_hit_test({150, 150}), nullptr);

  lock.get_component<Image>()->blocksTouches = false;
  EXPECT_EQ(ui_hit_test({150, 150}), &m.level_button) << "a picture that lets touches through";
  lock.get_component<Image>()->blocksTouches = true;
  // Touch blocking is switched back on first, so that hiding the object is the only thing that can
  // free the button.
  lock.set_active(false);
  EXPECT_EQ(ui_hit_test({150, 150}), &m.level_button);
}

// Icon is a child of the button's object and spans 110..160 both ways on screen, so (120, 120)
// hits its image and the press goes up to the parent's button. Label is a later sibling over the
// whole level, so it would win both points if text took touches.
TEST(HitTest, AnIconOnAButtonPressesTheButtonAndTextNeverBlocks) {
  Menu m;
  eng::SceneObject& icon = m.widget(m.level, "Icon", {10, 10, 50, 50});  // inside Level's rectangle
  m.add<Image>(icon);
  eng::SceneObject& label = m.widget(m.canvas_, "Label", {100, 100, 200, 100});
  m.add<eng::Text>(label).text = "Level 1";
  EXPECT_EQ(ui_hit_test({120, 120}), &m.level_button);
  EXPECT_EQ(ui_hit_test({250, 180}), &m.level_button);
}

// Greyed spans 100..150 both ways. Being non-interactable it gives no button at (120, 120), yet it
// doesn't let the touch fall through to the level; (200, 180) lies outside it.
TEST(HitTest, ANonInteractableButtonCoversWhatIsBelowIt) {
  Menu m;
  auto& over = m.add<Button>(m.widget(m.canvas_, "Greyed", {100, 100, 50, 50}));
  over.interactable = false;
  EXPECT_EQ(ui_hit_test({120, 120}), nullptr);
  EXPECT_EQ(ui_hit_test({200, 180}), &m.level_button);
  over.set_enabled(false);  // a switched-off Button component takes no touches at all
  EXPECT_EQ(ui_hit_test({120, 120}), &m.level_button);
}

TEST(HitTest, HiddenObjectsAndSwitchedOffCanvasesAreNotThere) {
  Menu m;
  m.level.set_active(false);
  EXPECT_EQ(ui_hit_test({150, 150}), nullptr);
  m.level.set_active(true);
  m.canvas_.get_component<eng::Canvas>()->set_enabled(false);
  EXPECT_EQ(ui_hit_test({150, 150}), nullptr);
  m.canvas_.get_component<eng::Canvas>()->set_enabled(true);
  // Both components have to go: an enabled Image or Button is enough on its own to make the object
  // a hit.
  m.level_button.set_enabled(false);
  m.level_image.set_enabled(false);
  EXPECT_EQ(eng::UiEvents::of(m.program).pick(m.world(), {150, 150}).hit, nullptr);
}

// The slider lies over the lower 20 px of the level button. It takes the touch as handler, and
// ui_hit_test returns null instead of looking further down to the button beneath.
TEST(HitTest, ASliderIsATargetButNotAButton) {
  Menu m;
  eng::SceneObject& s = m.widget(m.canvas_, "Volume", {100, 100, 200, 20});
  auto& slider = m.add<eng::Slider>(s);
  const eng::UiPick pk = eng::UiEvents::of(m.program).pick(m.world(), {150, 110});
  EXPECT_EQ(pk.handler, &slider);
  EXPECT_EQ(ui_hit_test({150, 110}), nullptr);
}

// Canvases come in sort order, so Base precedes Top although it was created later. Inside a canvas
// the walk goes depth first with a parent before its children: A, A1, then B. The canvas objects
// are in the list themselves.
TEST(HitTest, ElementsComeInDrawOrder) {
  ui_test::UiWorld ui;
  eng::SceneObject& top = ui.canvas("Top", 1);
  eng::SceneObject& base = ui.canvas("Base", 0);
  eng::SceneObject& a = ui.widget(base, "A", {0, 0, 10, 10});
  ui.widget(a, "A1", {0, 0, 5, 5});
  ui.widget(base, "B", {0, 0, 10, 10});
  ui.widget(top, "T", {0, 0, 10, 10});
  std::vector<std::string> names;
  for (const auto& e : eng::UiEvents::of(ui.program).elements(ui.world())) names.push_back(e.object->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Base", "A", "A1", "B", "Top", "T"}));
}

}  // namespace
