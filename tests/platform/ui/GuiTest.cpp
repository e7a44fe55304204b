// The immediate-mode GUI draw list, and textures by name (PNG size, definitions, errors).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/TypeBuilder.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextureCache.h"
#include "platform/ui/UiTestSupport.h"
#include "support/ScratchDir.h"

namespace {

using eng::Gui;
using eng::Rect;
using eng::Texture;
using eng::TextureCache;

// Draws its texture centred on the screen in every GUI pass, as a crosshair does.
class CentredPicture : public eng::Behaviour {
 public:
  Texture picture;
  bool draw = true;
  void on_gui() override {
    if (!draw) return;
    // Both positions use whole-number division, so the picture lands on whole pixels.
    const int x = (eng::Screen::width() - picture.width()) / 2;
    const int y = (eng::Screen::height() - picture.height()) / 2;
    Gui::draw_texture(Rect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(picture.width()),
                           static_cast<float>(picture.height())},
                      picture);
  }
};

// Registers CentredPicture with the program, including its picture field, on top of the usual UI
// test options.
eng::ProgramOptions options_with_picture() {
  eng::ProgramOptions o = ui_test::options();
  o.registrars.push_back([](eng::Registry& r) {
    r.add(eng::TypeBuilder<CentredPicture>("CentredPicture").field("picture", &CentredPicture::picture).build());
  });
  return o;
}

TEST(Gui, RecordsTheFramesDrawsAndStartsAfreshEachFrame) {
  ui_test::UiWorld ui(options_with_picture());
  eng::Program& p = ui.program;
  auto& pic = p.world().add_component<CentredPicture>(p.world().create_object("Player"));
  pic.picture = TextureCache::of(p).get("crosshair");
  ASSERT_EQ(pic.picture.size(), glm::ivec2(24, 24));
  p.frame(1.0 / 60);
  ASSERT_EQ(Gui::draw_list().size(), 1u);
  // On a 1280 by 720 screen the 24 pixel picture starts at (1280 - 24) / 2 = 628 and (720 - 24) /
  // 2 = 348.
  EXPECT_EQ(Gui::draw_list()[0].rect, (Rect{628, 348, 24, 24}));
  EXPECT_EQ(Gui::draw_list()[0].texture, pic.picture);

  // The behaviour stays enabled here but draws nothing, so an empty list shows that the previous
  // frame's entry was dropped.
  pic.draw = false;
  p.frame(1.0 / 60);
  EXPECT_TRUE(Gui::draw_list().empty());
  // Drawing is turned back on first, so that only the disabled state can explain the empty list
  // below.
  pic.draw = true;
  pic.set_enabled(false);
  p.frame(1.0 / 60);
  EXPECT_TRUE(Gui::draw_list().empty()) << "a switched-off behaviour does not draw";
}

TEST(Gui, AnEmptyTextureDrawsNothingAndIsReportedOnce) {
  ui_test::UiWorld ui;
  eng::Program& p = ui.program;
  for (int i = 0; i < 3; ++i) {
    p.frame(1.0 / 60);
    // The same bad call is made in three separate frames, yet the log may hold just one line about
    // it, so a mistake repeated every frame does not flood the log.
    Gui::draw_texture(Rect{0, 0, 10, 10}, Texture());
  }
  EXPECT_TRUE(Gui::draw_list().empty());
  EXPECT_EQ(p.log().count_containing("Gui.draw_texture: no texture"), 1u);
}

TEST(Texture, ComesFromAPngOrADefinitionAndIsCachedPerProgram) {
  ui_test::UiWorld ui;
  eng::Program& p = ui.program;
  TextureCache& cache = TextureCache::of(p);
  const Texture png = cache.get("crosshair_use");
  EXPECT_EQ(png.size(), glm::ivec2(32, 32));
  EXPECT_EQ(png.name(), "crosshair_use");
  // Pixels take four bytes each, red, green, blue and alpha, so index 3 is the alpha of the first
  // pixel.
  ASSERT_EQ(png.pixels().size(), 32u * 32u * 4u);
  EXPECT_EQ(png.pixels()[3], 0) << "the corner is transparent";

  const Texture white = cache.get("white");
  EXPECT_EQ(white.size(), glm::ivec2(4, 4));
  // 4 * 4 pixels at 4 bytes each make 64.
  ASSERT_EQ(white.pixels().size(), 64u);
  EXPECT_EQ(white.pixels()[0], 255);
  // Asking again for the same name must give an equal texture.
  EXPECT_EQ(cache.get("white"), white);

  const Texture solid = Texture::solid("bar", 2, 1, {1, 0, 0, 1});
  // Colour parts from 0 to 1 become bytes from 0 to 255, so two red pixels are 255, 0, 0, 255
  // twice over.
  EXPECT_EQ(solid.pixels(), (std::vector<std::uint8_t>{255, 0, 0, 255, 255, 0, 0, 255}));
}

TEST(Texture, BadNamesAndFilesGiveAClearReason) {
  // The program gets its own root directory holding only these faulty files, so each lookup fails
  // for the reason its case names.
  const std::filesystem::path root = testing_support::scratch_dir("ui-texture", {"assets/textures"});
  auto write = [&](const char* name, const char* text) { std::ofstream(root / "assets" / "textures" / name) << text; };
  write("broken.png", "not a png");
  write("huge.json", R"({"width": 100000, "height": 2})");
  write("typo.json", R"({"width": 2, "height": 2, "colour": [1, 1, 1]})");
  write("junk.json", "{");

  eng::ProgramOptions o = ui_test::options();
  o.root_dir = root.string();
  ui_test::UiWorld ui(o);
  eng::Program& p = ui.program;
  // Pairs a texture name with a piece of the message it must produce. Matching only a part leaves
  // the rest of the wording free to change.
  struct Case {
    const char* name;
    const char* reason;
  };
  const Case cases[] = {
      {"missing", "unknown texture \"missing\""}, {"../secret", "not a plain name"},
      {"/etc/passwd", "not a plain name"},        {"broken", "not a readable PNG"},
      {"huge", "whole number from 1 to 4096"},    {"typo", "unknown key \"colour\""},
      {"junk", "not valid JSON"},
  };
  for (const Case& c : cases) {
    // A fresh string for each case keeps one lookup's message from satisfying the next check.
    std::string error;
    const Texture t = TextureCache::of(p).find(c.name, error);
    EXPECT_FALSE(t.valid()) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
  std::filesystem::remove_all(root);
}

// The fill amount is held within 0 to 1, so -0.01 becomes 0 and 4 becomes 1. A quarter of a 200
// wide bar is 50, starting at x = 10.
TEST(Image, FillAmountIsClampedAndShowsPartOfThePicture) {
  ui_test::UiWorld ui;
  auto& img = ui.add<eng::Image>(ui.widget(ui.canvas("Canvas"), "Bar", {0, 0, 200, 20}));
  img.set_fill_amount(-0.01f);
  EXPECT_EQ(img.fill_amount(), 0.0f);
  img.set_fill_amount(0.25f);
  EXPECT_EQ(img.filled_rect({10, 10, 200, 20}), (Rect{10, 10, 50, 20}));
  // Origin 1 fills from the far end, so the same 50 units start at 10 + 200 - 50 = 160.
  img.fillOrigin = 1;
  EXPECT_EQ(img.filled_rect({10, 10, 200, 20}), (Rect{160, 10, 50, 20}));
  // Vertical filling keeps the full width and cuts the height instead: 20 * 0.25 = 5.
  img.fillMethod = eng::FillMethod::Vertical;
  img.fillOrigin = 0;
  EXPECT_EQ(img.filled_rect({10, 10, 200, 20}), (Rect{10, 10, 200, 5}));
  img.set_fill_amount(4.0f);
  EXPECT_EQ(img.fill_amount(), 1.0f);
}

}  // namespace
