// The widgets' draw list without a GL context: scaled text, pressed buttons drawn smaller with what
// is on them (while they take touches where they are), rounded boxes and shadows, icons from the
// icon font, text laid out again when it changes, and the opaque cover that spares the fill.
// Built once desktop_tests.cmake links the desktop library into this program.
#ifdef PH_DESKTOP_TESTS
#include <gtest/gtest.h>

#include <string>

#include "platform/desktop/FontAtlas.h"
#include "platform/desktop/UiDrawList.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiTestSupport.h"

namespace {

struct Drawn : ::testing::Test {
  ui_test::UiWorld ui;
  eng::Font font;
  eng::UiDrawList list{font};
  eng::SceneObject& canvas = ui.canvas("Canvas");

  void SetUp() override {
    std::string why;
    ASSERT_TRUE(font.load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", why)) << why;
    ASSERT_TRUE(font.load_icons("/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf", why)) << why;
  }
  void build() { list.build(ui.world(), {1280, 720}, {}); }
  // Bounds of the drawn quads whose vertices carry this colour.
  eng::Rect bounds_of(glm::vec4 colour) const {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const eng::UiVertex& v : list.vertices())
      if (v.color == colour) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
      }
    return eng::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  eng::Text& label(eng::SceneObject& parent, const std::string& text, int size, glm::vec4 colour) {
    eng::SceneObject& o = ui.widget(parent, "Label", {0, 0, 200, 80});
    auto& t = ui.add<eng::Text>(o);
    t.text = text;
    t.fontSize = size;
    t.color = colour;
    return t;
  }
};

TEST_F(Drawn, TextScalesWithTheCanvasAndIconsDrawFromTheIconFont) {
  const glm::vec4 white(1.0f);
  label(canvas, "H", 40, white);
  build();
  const float plain = bounds_of(white).height;
  canvas.get_component<eng::Canvas>()->referenceResolution = {640, 360};  // twice as big on 1280x720
  build();
  EXPECT_NEAR(bounds_of(white).height, 2 * plain, 2.0f);

  eng::Text& icon = label(canvas, "\uf023", 40, glm::vec4(0, 1, 0, 1));  // the padlock
  build();
  EXPECT_GT(bounds_of(icon.color).width, 10.0f) << "an icon is drawn, not nothing or '?'";
}

TEST_F(Drawn, APressedButtonIsDrawnSmallerWithItsLabelButTakesTouchesWhereItIs) {
  eng::SceneObject& b = ui.widget(canvas, "Play", {400, 300, 400, 100});
  auto& button = ui.add<eng::Button>(b);
  button.pressedScale = 0.9f;
  button.pressedColor = {0.5f, 0.5f, 0.5f, 1};
  auto& image = ui.add<eng::Image>(b);
  image.color = {0, 0, 1, 1};
  const glm::vec4 white(1.0f);
  label(b, "PLAY", 30, white);
  build();
  const eng::Rect up = bounds_of(image.color), text_up = bounds_of(white);
  EXPECT_EQ(up, (eng::Rect{400, 300, 400, 100}));

  eng::Input::of(ui.program).begin_touch(1, {600, 350});
  ui.frame();
  ASSERT_TRUE(button.pressed());
  build();
  const eng::Rect down = bounds_of(glm::vec4(0, 0, 0.5f, 1));  // tinted by the pressed colour
  EXPECT_NEAR(down.width, 360, 0.01f);
  EXPECT_NEAR(down.center().x, 600, 0.01f);
  EXPECT_NEAR(down.center().y, 350, 0.01f);
  EXPECT_LT(bounds_of(white).width, text_up.width) << "the label shrinks with it";
  EXPECT_EQ(eng::ui_hit_test(ui.world(), {402, 302}), &button) << "the edge still takes touches";
  eng::Input::of(ui.program).end_touch(1);
  ui.frame();
  ui.frame();
  EXPECT_EQ(button.click_count(), 1);

  button.interactable = false;
  button.disabledScale = 0.5f;
  button.disabledColor = {1, 1, 1, 0.5f};
  build();
  EXPECT_EQ(bounds_of(glm::vec4(0, 0, 1, 0.5f)), (eng::Rect{500, 325, 200, 50}));
}

TEST_F(Drawn, RoundedBoxesCarryTheirShapeAndRadiiFitTheBox) {
  eng::SceneObject& card = ui.widget(canvas, "Card", {100, 100, 300, 80});
  auto& image = ui.add<eng::Image>(card);
  image.color = {1, 0, 0, 1};
  image.cornerRadius = 500;  // more than half the height: a pill
  image.shadowOffset = 6;
  build();
  bool shadow = false, pill = false;
  for (const eng::UiVertex& v : list.vertices()) {
    if (v.color == image.color) {
      pill = true;
      EXPECT_FLOAT_EQ(v.box.z, 40.0f) << "radius clamped to half of 80";
      EXPECT_FLOAT_EQ(v.box.x, 150.0f);
    }
    if (v.color.x == 0.0f && v.color.w > 0.0f && v.box.w > 0.0f) shadow = true;  // soft and dark
  }
  EXPECT_TRUE(pill);
  EXPECT_TRUE(shadow);
}

TEST_F(Drawn, ChangedTextIsLaidOutAgain) {
  const glm::vec4 white(1.0f);
  eng::Text& t = label(canvas, "1", 30, white);
  build();
  const std::size_t one = list.vertices().size();
  t.text = "1000";
  build();
  EXPECT_EQ(list.vertices().size(), one + 3 * 6);
}

TEST_F(Drawn, AnOpaqueFullScreenPanelHidesWhatIsBehindIt) {
  auto& back = ui.add<eng::Image>(ui.widget(canvas, "Back", {0, 0, 1280, 720}));
  back.color = {0.1f, 0.1f, 0.2f, 1};
  build();
  EXPECT_EQ(list.first_drawn(), 6u);
  EXPECT_EQ(list.cover_colour(), back.color);
  auto& dim = ui.add<eng::Image>(ui.widget(canvas, "Dim", {0, 0, 1280, 720}));
  dim.color = {0, 0, 0, 0.5f};  // see-through: hides nothing
  auto& bar = ui.add<eng::Image>(ui.widget(canvas, "Bar", {0, 0, 1280, 60}));
  bar.color = {1, 1, 1, 1};  // opaque but not the whole screen
  build();
  EXPECT_EQ(list.first_drawn(), 6u);
  back.cornerRadius = 10;  // its corners show what is behind
  build();
  EXPECT_EQ(list.first_drawn(), 0u);
}

}  // namespace
#endif  // PH_DESKTOP_TESTS
