// Widget rectangles from anchors, pivot, anchored position and size, in their parent and on a
// screen whose size changes.
#include <gtest/gtest.h>

#include "platform/ui/Screen.h"
#include "platform/ui/UiTestSupport.h"

namespace {

using eng::Rect;
using eng::WidgetRect;

// Checks how a WidgetRect turns its anchors, pivot and offsets into a screen rectangle. A table of
// cases fixes the arithmetic for widgets directly under a canvas, and separate tests cover nesting
// and a resized screen. The rectangles are read straight after the fields are set, with no frame
// run, so they must follow the current fields, parents and screen size.
struct LayoutCase {
  const char* what;
  glm::vec2 anchor_min, anchor_max, pivot, position, size;
  Rect expected;
};

// Empty on purpose: each table row becomes a test of its own with its own world, so no layout
// state carries over.
class RectLayout : public ::testing::TestWithParam<LayoutCase> {};

// The 1280 x 720 in the expected rectangles is the default screen of ui_test::options.
TEST_P(RectLayout, PlacesTheWidgetOnA1280x720Screen) {
  ui_test::UiWorld ui;
  eng::SceneObject& root = ui.canvas("Canvas");
  eng::SceneObject& o = ui.world().create_object("W", &root);
  auto& rt = ui.add<WidgetRect>(o);
  const LayoutCase& c = GetParam();
  rt.anchorMin = c.anchor_min;
  rt.anchorMax = c.anchor_max;
  rt.pivot = c.pivot;
  rt.anchorOffset = c.position;
  rt.sizeOffset = c.size;
  EXPECT_EQ(rt.screen_rect(), c.expected) << c.what << ": got " << eng::rect_text(rt.screen_rect());
}

// In these cases the size is the anchor span times the parent's size plus sizeOffset, and the
// pivot point of the widget is put at the anchor point plus anchorOffset. For the top-right case,
// x is 1280 - 10 - 100 = 1170 and y is 720 - 10 - 40 = 670. For the margins, the width is 1280 -
// 20 = 1260, and centring it leaves 10 on either side.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayout,
    ::testing::Values(
        LayoutCase{"defaults: centred 100 x 100", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100},
                   {590, 310, 100, 100}},
        LayoutCase{"bottom-left corner, pivot there", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 50}, {10, 20, 200, 50}},
        LayoutCase{"top-right corner inset by 10", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 40}, {1170, 670, 100, 40}},
        LayoutCase{"pivot at the right-bottom of the widget", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {0, 0}, {100, 50},
                   {540, 360, 100, 50}},
        LayoutCase{"stretched over the screen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1280, 720}},
        LayoutCase{"stretched with margins 10 and 20", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40},
                   {10, 20, 1260, 680}},
        LayoutCase{"a bar along the bottom, 60 high", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 60}, {0, 5, 1280, 60}}));

TEST(WidgetRect, LaysOutInsideTheNearestParentWidgetSkippingPlainObjects) {
  ui_test::UiWorld ui;
  eng::SceneObject& root = ui.canvas("Canvas");
  eng::SceneObject& panel = ui.widget(root, "Panel", {100, 100, 400, 200});
  // Group must not break the chain: Right is laid out in Panel, two levels up.
  eng::SceneObject& group = ui.world().create_object("Group", &panel);  // no WidgetRect
  eng::SceneObject& right_half = ui.world().create_object("Right", &group);
  auto& rt = ui.add<WidgetRect>(right_half);
  rt.anchorMin = {0.5f, 0.0f};
  rt.anchorMax = {1.0f, 1.0f};
  // With no extra size the anchors alone decide. The right half of Panel starts at 100 + 0.5 * 400
  // = 300 and is 200 wide, at Panel's full height.
  rt.sizeOffset = {0, 0};
  EXPECT_EQ(rt.screen_rect(), (Rect{300, 100, 200, 200}));
  // The canvas's own WidgetRect does not shrink its widgets: an outermost canvas is the screen.
  auto& canvas_rt = ui.add<WidgetRect>(root);
  // Were this size obeyed, the canvas would be 10 px larger or smaller than the screen; both
  // rectangles must come out as if it had not been set.
  canvas_rt.sizeOffset = {10, 10};
  EXPECT_EQ(canvas_rt.screen_rect(), (Rect{0, 0, 1280, 720}));
  EXPECT_EQ(rt.screen_rect(), (Rect{300, 100, 200, 200}));
}

TEST(WidgetRect, FollowsAScreenSizeChangeAtOnce) {
  ui_test::UiWorld ui;
  eng::SceneObject& root = ui.canvas("Canvas");
  eng::SceneObject& o = ui.world().create_object("Centre", &root);
  auto& centre = ui.add<WidgetRect>(o);
  // Only the size is set; the default anchors and pivot keep the widget centred, which gives 640 -
  // 100 = 540 and 360 - 50 = 310.
  centre.sizeOffset = {200, 100};
  EXPECT_EQ(eng::Screen::width(), 1280);
  EXPECT_EQ(eng::Screen::height(), 720);
  EXPECT_EQ(centre.screen_rect(), (Rect{540, 310, 200, 100}));

  // The same widget is asked again without a frame: 400 - 100 = 300 and 300 - 50 = 250, its size
  // unchanged.
  eng::Screen::set_size(800, 600);
  EXPECT_EQ(eng::Screen::size(), glm::vec2(800, 600));
  EXPECT_EQ(centre.screen_rect(), (Rect{300, 250, 200, 100}));

  // Zero and negative sizes are both raised to 1, each side on its own.
  eng::Screen::set_size(0, -5);  // a minimised window: never a zero-sized screen
  EXPECT_EQ(eng::Screen::size(), glm::vec2(1, 1));
}

}  // namespace
