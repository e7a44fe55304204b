// Checks the screenshots that the window scenarios (menu_screens.scn, house.scn, arrow_at_wall.scn,
// ads_banner_test_screen.scn) saved under Xvfb:
// each shows the scene's panels in their colours where the scene puts them. Runs only when
// PH_DESKTOP_SHOTS names the folder (desktop_tests.cmake does that after the scenarios ran).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/PngFile.h"

namespace {

struct Picture {
  std::vector<std::uint8_t> rgba;
  int width = 0;
  int height = 0;
  [[nodiscard]] glm::ivec3 at(int x, int y) const {  // PNG rows: y down from the top
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
};

class WindowShots : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("PH_DESKTOP_SHOTS");
    if (dir == nullptr) GTEST_SKIP() << "PH_DESKTOP_SHOTS is not set: the window scenarios did not run";
    dir_ = dir;
  }
  Picture load(const std::string& name) {
    Picture p;
    std::string why;
    EXPECT_TRUE(eng::png_decode(dir_ / name, p.rgba, p.width, p.height, why)) << name << ": " << why;
    return p;
  }
  std::filesystem::path dir_;
};

glm::ivec3 rgb(float r, float g, float b) {
  return {static_cast<int>(r * 255.0f + 0.5f), static_cast<int>(g * 255.0f + 0.5f), static_cast<int>(b * 255.0f + 0.5f)};
}

// How many coarse colours (16 levels a channel) a picture shows, every 4th pixel each way.
std::size_t coarse_colours(const Picture& pic) {
  std::set<int> colours;
  for (int y = 0; y < pic.height; y += 4)
    for (int x = 0; x < pic.width; x += 4) {
      const glm::ivec3 c = pic.at(x, y);
      colours.insert((c.x / 16) * 256 + (c.y / 16) * 16 + c.z / 16);
    }
  return colours.size();
}

struct Probe {
  const char* file;
  glm::ivec2 at;  // PNG pixel (y down)
  glm::ivec3 colour;
  const char* what;
};

// Points inside panels and buttons of the scenes at 1280 x 720, away from their labels and their
// rounded corners.
const glm::ivec3 kNight = rgb(0.078f, 0.094f, 0.173f);
const glm::ivec3 kTrack = rgb(0.25f, 0.28f, 0.42f);
const std::array<Probe, 17> kProbes{{
    {"splash.png", {20, 20}, kNight, "splash background"},
    {"splash.png", {1260, 700}, kNight, "splash background, far corner"},
    {"splash_loading.png", {290, 610}, kTrack, "loading bar track"},
    {"main_menu.png", {640, 270}, kNight, "menu background"},
    {"main_menu.png", {440, 300}, rgb(0.12f, 0.5f, 0.26f), "PLAY button"},
    {"main_menu.png", {175, 470}, rgb(0.11f, 0.4f, 0.76f), "SETTINGS button"},
    {"main_menu.png", {985, 618}, rgb(0.74f, 0.18f, 0.16f), "EXIT button"},
    {"main_menu.png", {80, 618}, rgb(0.26f, 0.29f, 0.41f), "RATE US button"},
    {"settings.png", {515, 494}, rgb(0.12f, 0.5f, 0.26f), "SAVE button"},
    // The music slider at half: its left half filled with a lighter shade of the track.
    {"settings.png", {560, 296}, rgb(0.6625f, 0.676f, 0.739f), "music slider fill"},
    {"settings.png", {900, 296}, kTrack, "music slider track"},
    // The sandbox's test ads (ads_banner_test_screen.scn): a 320x50 dp banner at the top (640 x 100
    // at 2 px per dp), then moved to the bottom left; an interstitial over everything, its 40 dp
    // close button 16 dp in from the corner after 3 s.
    {"banner_top.png", {940, 90}, rgb(0.98f, 0.96f, 0.86f), "banner at the top"},
    {"banner_top.png", {620, 705}, rgb(0.12f, 0.14f, 0.2f), "no banner at the bottom left yet"},
    {"banner_bottom_left.png", {620, 705}, rgb(0.98f, 0.96f, 0.86f), "banner at the bottom left"},
    {"banner_bottom_left.png", {940, 90}, rgb(0.12f, 0.14f, 0.2f), "banner gone from the top"},
    {"interstitial.png", {1175, 40}, rgb(0.08f, 0.1f, 0.18f), "interstitial, no close button yet"},
    {"interstitial_close.png", {1175, 40}, rgb(1.0f, 1.0f, 1.0f), "interstitial close button"},
}};

TEST_F(WindowShots, PanelsAndButtonsAreWhereTheScenesPutThem) {
  for (const Probe& p : kProbes) {
    const Picture pic = load(p.file);
    ASSERT_EQ(pic.width, 1280) << p.file;
    ASSERT_EQ(pic.height, 720) << p.file;
    const glm::ivec3 c = pic.at(p.at.x, p.at.y);
    const glm::ivec3 d = glm::abs(c - p.colour);
    EXPECT_LE(std::max({d.x, d.y, d.z}), 3) << p.file << " " << p.what << " at " << p.at.x << "," << p.at.y << ": found "
                                            << c.x << "," << c.y << "," << c.z << ", expected " << p.colour.x << ","
                                            << p.colour.y << "," << p.colour.z;
  }
}

TEST_F(WindowShots, TextIsDrawn) {
  // The title's orange and the labels' white appear in the bands where the scenes put them.
  struct Band {
    const char* file;
    int top;
    int bottom;
    glm::ivec3 colour;
    int at_least;
  };
  const std::array<Band, 3> bands{{
      {"splash.png", 190, 310, rgb(0.98f, 0.6f, 0.14f), 3000},  // PRANKHOUSE and its badge
      {"main_menu.png", 120, 250, rgb(0.98f, 0.6f, 0.14f), 3000},
      {"main_menu.png", 310, 350, glm::ivec3(255), 300},  // PLAY on the green button
  }};
  for (const Band& b : bands) {
    const Picture pic = load(b.file);
    int n = 0;
    for (int y = b.top; y < b.bottom; ++y)
      for (int x = 0; x < pic.width; ++x) {
        const glm::ivec3 d = glm::abs(pic.at(x, y) - b.colour);
        n += std::max({d.x, d.y, d.z}) <= 8 ? 1 : 0;
      }
    EXPECT_GE(n, b.at_least) << b.file << " rows " << b.top << ".." << b.bottom;
  }
}

TEST_F(WindowShots, TheHouseIsLitAndSeenThroughItsCamera) {
  const Picture pic = load("house.png");
  ASSERT_EQ(pic.width, 1280);
  // Sky at the top, the green ground at the bottom, and walls lit differently on their faces.
  EXPECT_EQ(pic.at(640, 5), rgb(0.55f, 0.63f, 0.72f));
  const glm::ivec3 ground = pic.at(100, 710);
  EXPECT_GT(ground.y, ground.x);
  EXPECT_GT(ground.y, ground.z);
  std::set<int> greys;  // distinct light levels of near-grey pixels
  for (int y = 0; y < pic.height; y += 4)
    for (int x = 0; x < pic.width; x += 4) {
      const glm::ivec3 c = pic.at(x, y);
      if (std::abs(c.x - c.y) < 12 && std::abs(c.y - c.z) < 16 && c.x > 60) greys.insert(c.x / 8);
    }
  EXPECT_GE(greys.size(), 3u) << "the wall faces should differ in light";
}

// The play scene (play_scene_rooms.scn): the house from the street under the sky, and three rooms
// seen from their doors, each with its walls, floor and furniture in colours of their own.
TEST_F(WindowShots, ThePlaySceneShowsTheHouseAndItsRooms) {
  for (const char* name : {"house_front.png", "room_kitchen.png", "room_lounge.png", "room_family.png"}) {
    SCOPED_TRACE(name);
    const Picture pic = load(name);
    ASSERT_EQ(pic.width, 1280);
    EXPECT_GE(coarse_colours(pic), 24u) << "walls, floor and furniture should show in their own colours";
  }
  EXPECT_EQ(load("house_front.png").at(300, 40), rgb(0.55f, 0.63f, 0.72f)) << "the sky above the house";
  // Indoors the view is on the room, not the sky: the middle of the picture is not the clear colour.
  for (const char* name : {"room_kitchen.png", "room_lounge.png", "room_family.png"})
    EXPECT_NE(load(name).at(640, 420), rgb(0.55f, 0.63f, 0.72f)) << name;
  // A still view draws the same room frame after frame: nothing flickers. (Below it the dialogue
  // bar is still typing its line.)
  const Picture still = load("room_kitchen_still.png"), next = load("room_kitchen_next.png");
  ASSERT_EQ(still.rgba.size(), next.rgba.size());
  const std::size_t above_bar = 600u * 1280u * 4u;
  EXPECT_TRUE(std::equal(still.rgba.begin(), still.rgba.begin() + above_bar, next.rgba.begin()));
}

}  // namespace

namespace {

// The finales mid-way show their effects: counted pixels of the effect's colour family in the
// middle of the view (where the teacher stands), so a lost emitter or a broken blend shows. The
// play HUD is gone by then, so its yellow instruction box counts no more (the flames alone give ~1500).
TEST_F(WindowShots, FinalesShowTheirEffects) {
  struct Effect {
    const char* file;
    const char* what;
    bool (*is)(glm::ivec3);
    int at_least;
  };
  const Effect effects[] = {
      {"finale_level03.png", "pale blue sparks", [](glm::ivec3 c) { return c.z > 200 && c.y > 170 && c.x < c.z - 20; }, 150},
      {"finale_level06.png", "yellow-orange flames", [](glm::ivec3 c) { return c.x > 230 && c.y > 140 && c.z < 120; }, 800},
      {"finale_level09.png", "pink jelly foam", [](glm::ivec3 c) { return c.x > 200 && c.y < 150 && c.z > 120; }, 150},
  };
  for (const Effect& e : effects) {
    const Picture pic = load(e.file);
    int n = 0;
    for (int y = 150; y < 600; ++y)
      for (int x = 300; x < 980; ++x) n += e.is(pic.at(x, y)) ? 1 : 0;
    EXPECT_GE(n, e.at_least) << e.file << ": " << e.what;
  }
}

}  // namespace

namespace {

// The automatic player's window run of level 1 (desktop.window.autoplay): a shot at each moment
// in order, each showing the play as a player sees it then.
TEST_F(WindowShots, AutoplayShotsFollowTheLevel) {
  const std::vector<std::string> expected = {
      "level01_01_start.png",         "level01_02_step1_arrive.png", "level01_03_step1_press.png",
      "level01_04_step2_arrive.png",  "level01_05_step2_press.png",  "level01_06_finale.png",
      "level01_07_panel_complete.png"};
  std::vector<std::string> found;
  for (const auto& e : std::filesystem::directory_iterator(dir_ / "autoplay")) found.push_back(e.path().filename().string());
  std::sort(found.begin(), found.end());
  ASSERT_EQ(found, expected);
  for (const std::string& name : expected) {
    SCOPED_TRACE(name);
    const Picture pic = load("autoplay/" + name);
    ASSERT_EQ(pic.width, 1280);
    ASSERT_EQ(pic.height, 720);
    EXPECT_GE(coarse_colours(pic), name.find("panel") != std::string::npos ? 8u : 24u) << "a blank or flat picture";
  }
  // The button the step presses shows where the HUD puts it: PICK UP in green, USE in orange.
  const glm::ivec3 pick = load("autoplay/level01_03_step1_press.png").at(1090, 440);
  EXPECT_GT(pick.y, pick.x + 60);
  EXPECT_GT(pick.y, pick.z + 60);
  const glm::ivec3 use = load("autoplay/level01_05_step2_press.png").at(1090, 610);
  EXPECT_GT(use.x, use.y + 50);
  EXPECT_GT(use.y, use.z + 50);
  // Before that, nothing to press: the corner is the view, not a button.
  const glm::ivec3 none = load("autoplay/level01_04_step2_arrive.png").at(1090, 610);
  EXPECT_FALSE(none.x > none.y + 50 && none.y > none.z + 50);
  // The end panel darkens the view and says LEVEL COMPLETE in white across its top.
  const Picture panel = load("autoplay/level01_07_panel_complete.png");
  int white = 0;
  for (int y = 100; y < 170; ++y)
    for (int x = 380; x < 900; ++x) white += panel.at(x, y) == glm::ivec3(255) ? 1 : 0;
  EXPECT_GE(white, 1500);
  const glm::ivec3 corner = panel.at(20, 20);
  EXPECT_LT(std::max({corner.x, corner.y, corner.z}), 80);
}

}  // namespace

namespace {

// The guide arrow facing the house's shut front door (arrow_at_wall.scn): at 0.5 m, and pressed
// against it with the eye 0.25 m off, the door is nearer than the dial, yet the dial shows over
// it. Counted where the dial stands at 1280 x 720, left of its yellow distance label.
TEST_F(WindowShots, TheGuideArrowShowsInFrontOfANearDoor) {
  for (const char* name : {"arrow_door_0.5m.png", "arrow_door_pressed.png"}) {
    const Picture pic = load(name);
    ASSERT_EQ(pic.width, 1280) << name;
    int warm = 0;  // the dial's yellow and orange, lit or in shade; the door is dark brown
    for (int y = 100; y < 400; ++y)
      for (int x = 640; x < 960; ++x) {
        const glm::ivec3 c = pic.at(x, y);
        warm += c.x > 200 && c.y > 80 && c.z < 90 ? 1 : 0;
      }
    EXPECT_GE(warm, 600) << name << ": the arrow is hidden by the door";
  }
}

}  // namespace
