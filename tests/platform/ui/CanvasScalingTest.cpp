// A canvas with a reference resolution scales every widget with the screen; anchors keep corner
// widgets in their corners; safeArea widgets stay out of the notch. Without a reference resolution
// nothing scales (the engine's long-standing behaviour).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Screen.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiTestSupport.h"

namespace {

using eng::Rect;
using eng::ScreenMatchMode;
using eng::WidgetRect;

struct ScaleCase {
  int w, h;
  ScreenMatchMode mode;
  float match;
  float expected;
};

TEST(CanvasScaling, FactorFollowsTheScreenByMatchMode) {
  const ScaleCase cases[] = {
      {1280, 720, ScreenMatchMode::Expand, 0, 1.0f},        // the reference itself
      {2400, 1080, ScreenMatchMode::Expand, 0, 1.5f},       // 20:9: height decides
      {1920, 1440, ScreenMatchMode::Expand, 0, 1.5f},       // 4:3: width decides
      {720, 1280, ScreenMatchMode::Expand, 0, 0.5625f},     // portrait: the width
      {800, 480, ScreenMatchMode::Expand, 0, 0.625f},
      {2400, 1080, ScreenMatchMode::Shrink, 0, 1.875f},
      {2400, 1080, ScreenMatchMode::Match, 0, 1.875f},      // width only
      {2400, 1080, ScreenMatchMode::Match, 1, 1.5f},        // height only
      {2560, 1440, ScreenMatchMode::Match, 0.5f, 2.0f},     // same ratio both ways
      {2400, 1080, ScreenMatchMode::Match, 0.5f, std::sqrt(1.875f * 1.5f)},
      {2400, 1080, ScreenMatchMode::Match, 7.0f, 1.5f},     // match clamped to 0..1
  };
  ui_test::UiWorld ui;
  auto& c = *ui.canvas("Canvas").get_component<eng::Canvas>();
  EXPECT_EQ(c.scale_factor({2400, 1080}), 1.0f) << "no reference resolution: a unit is a pixel";
  c.referenceResolution = {1280, 720};
  for (const ScaleCase& k : cases) {
    c.screenMatchMode = k.mode;
    c.matchWidthOrHeight = k.match;
    EXPECT_NEAR(c.scale_factor({static_cast<float>(k.w), static_cast<float>(k.h)}), k.expected, 1e-4f)
        << k.w << "x" << k.h << " mode " << static_cast<int>(k.mode) << " match " << k.match;
  }
}

struct Scaled : ui_test::UiWorld {
  eng::SceneObject& root = canvas("Canvas");
  WidgetRect& centre = rect_in(root, "Centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
  WidgetRect& corner = rect_in(root, "Coins", {1, 1}, {1, 1}, {-20, -20}, {100, 40}, {1, 1});
  Scaled() {
    auto& c = *root.get_component<eng::Canvas>();
    c.referenceResolution = {1280, 720};
    c.screenMatchMode = ScreenMatchMode::Expand;
  }
  WidgetRect& rect_in(eng::SceneObject& parent, const char* name, glm::vec2 amin, glm::vec2 amax, glm::vec2 at,
                      glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f}) {
    auto& rt = add<WidgetRect>(world().create_object(name, &parent));
    rt.anchorMin = amin;
    rt.anchorMax = amax;
    rt.anchorOffset = at;
    rt.sizeOffset = size;
    rt.pivot = pivot;
    return rt;
  }
};

TEST(CanvasScaling, OffsetsAndSizesScaleAndCornersStayInTheirCorners) {
  Scaled s;
  EXPECT_EQ(s.centre.screen_rect(), (Rect{540, 310, 200, 100}));
  eng::Screen::set_size(s.program, 2400, 1080);  // x1.5
  EXPECT_EQ(s.centre.screen_rect(), (Rect{1050, 465, 300, 150}));
  EXPECT_EQ(s.corner.screen_rect(), (Rect{2400 - 30 - 150, 1080 - 30 - 60, 150, 60}));
  eng::Screen::set_size(s.program, 720, 1280);  // portrait, x0.5625
  const Rect c = s.corner.screen_rect();
  EXPECT_FLOAT_EQ(c.x + c.width, 720 - 20 * 0.5625f);
  EXPECT_FLOAT_EQ(c.y + c.height, 1280 - 20 * 0.5625f);
  // The walk the renderer and hit tests use agrees, and carries the scale for font sizes.
  for (const eng::UiElement& e : eng::UiEvents::of(s.program).elements(s.world())) {
    if (e.object->name() != "Coins") continue;
    EXPECT_EQ(e.rect, c);
    EXPECT_FLOAT_EQ(e.scale, 0.5625f);
  }
}

TEST(CanvasScaling, SafeAreaWidgetsKeepOutOfTheInsetsAndTheBackdropDoesNot) {
  Scaled s;
  WidgetRect& backdrop = s.rect_in(s.root, "Backdrop", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  WidgetRect& content = s.rect_in(s.root, "Content", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  content.safeArea = true;
  WidgetRect& close = s.rect_in(content.game_object(), "Close", {1, 1}, {1, 1}, {0, 0}, {50, 50}, {1, 1});
  eng::Screen::set_size(s.program, 2400, 1080);
  eng::Screen::set_safe_insets(s.program, {120, 30, 60, 0});  // a notch on the left, a bar on top
  EXPECT_EQ(backdrop.screen_rect(), (Rect{0, 0, 2400, 1080}));
  EXPECT_EQ(content.screen_rect(), (Rect{120, 0, 2220, 1050}));
  EXPECT_EQ(close.screen_rect(), (Rect{2340 - 75, 1050 - 75, 75, 75}));
  // Insets for a bigger screen, kept after a turn to a smaller one, shrink to leave some screen.
  eng::Screen::set_size(s.program, 100, 100);
  const Rect safe = eng::Screen::safe_area_of(s.program);
  EXPECT_GE(safe.width, 1.0f);
  EXPECT_NEAR(safe.x / (100 - safe.x - safe.width), 2.0f, 1e-3f) << "left to right stays 120 : 60";
}

}  // namespace
