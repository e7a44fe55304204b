// The play scene's HUD read on real screens, with the font the window draws with: every text that
// shows is at least 12 px high and lies inside its own box and inside the screen, at 1280x720,
// 800x480, a 20:9 phone (also as the browser draws it) and held upright at 720x1280 (where the "turn
// your phone" panel covers the rest); on an end panel no two texts run into each other. Each state checks what is on top: the play HUD, or the one full-screen panel over it.
// And no text box lies over the inventory row, an on-screen button or another box, on any of these
// screens but the upright one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/GameBehaviours.h"
#include "level/Level_Manager.h"
#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/desktop/FontAtlas.h"
#include "platform/desktop/TextLayout.h"
#include "platform/store/Store.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetRect.h"
#include "support/TestWorld.h"

namespace {

constexpr int kMinPixels = 12;
constexpr float kSlack = 2.0f;  // antialiased edges of a glyph

struct HudOnScreen : ::testing::Test {
  eng::Font font;
  testing_support::TestWorld built{options(), testing_support::TestWorld::Start::None};
  eng::Program& program = built.program;

  static eng::ProgramOptions options() {
    eng::ProgramOptions o = testing_support::test_options(PH_SOURCE_DIR, {game::register_game_behaviours});
    o.deterministic_loading = true;
    return o;
  }
  void SetUp() override {
    std::string why;
    ASSERT_TRUE(font.load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", why)) << why;
    ASSERT_TRUE(font.load_icons("/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf", why)) << why;
  }
  void play_level(int index) {
    program.store().set_int("Accept", 1);
    program.store().set_int("Levels", index);
    ASSERT_TRUE(built.load("GamePlay"));
    frames(2);
    game::Level_Manager::instance()->SkipCutScene();
    frames(180);  // the instruction typed out
  }
  void frames(int n) { built.frames(n); }
  eng::SceneObject& object(const char* path) {
    eng::SceneObject* o = built.world.find_path(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // The texts under `root` that show, each with its object.
  static std::vector<std::pair<const eng::SceneObject*, const eng::Text*>> shown_texts(const eng::SceneObject& root) {
    std::vector<std::pair<const eng::SceneObject*, const eng::Text*>> out;
    std::vector<const eng::SceneObject*> todo{&root};
    while (!todo.empty()) {
      const eng::SceneObject* o = todo.back();
      todo.pop_back();
      if (!o->active_in_hierarchy()) continue;
      for (const eng::SceneObject* c : o->children()) todo.push_back(c);
      const auto* text = o->get_component<eng::Text>();
      if (text != nullptr && text->enabled() && !text->text.empty() && text->color.w > 0.0f) out.emplace_back(o, text);
    }
    return out;
  }
  // One line per text that is too small, leaves its box or the screen.
  std::vector<std::string> faults(const eng::SceneObject& root, const std::string& screen) {
    std::vector<std::string> out;
    const glm::vec2 size = glm::vec2(eng::Screen::size_of(program));
    for (const auto& [o, text] : shown_texts(root)) {
      const std::string where = screen + " " + o->path() + " (\"" + text->text + "\")";
      const int px = static_cast<int>(std::lround(static_cast<float>(text->fontSize) * eng::ui_scale_of(*o)));
      if (px < kMinPixels) out.push_back(where + ": " + std::to_string(px) + " px high");
      const eng::Rect box = eng::ui_rect_of(*o);
      const eng::TextBlock block = eng::layout_text(text->text, font.atlas(px), box, text->alignment);
      for (const eng::TextGlyph& g : block.glyphs) {
        const bool in_box = g.rect.x >= box.x - kSlack && g.rect.y >= box.y - kSlack &&
                            g.rect.x + g.rect.width <= box.x + box.width + kSlack &&
                            g.rect.y + g.rect.height <= box.y + box.height + kSlack;
        const bool on_screen = g.rect.x >= -kSlack && g.rect.y >= -kSlack && g.rect.x + g.rect.width <= size.x + kSlack &&
                               g.rect.y + g.rect.height <= size.y + kSlack;
        if (!in_box || !on_screen) {
          out.push_back(where + (in_box ? ": cut at the screen's edge" : ": runs out of its box"));
          break;
        }
      }
    }
    return out;
  }
  // One line per two texts whose drawn lines come within kGap pixels of each other: a title
  // running into the line under it reads as neither.
  std::vector<std::string> touching(const eng::SceneObject& root, const std::string& screen) {
    constexpr float kGap = 4.0f;
    struct Drawn {
      std::string name;
      eng::Rect ink;
    };
    std::vector<Drawn> drawn;
    for (const auto& [o, text] : shown_texts(root)) {
      const int px = static_cast<int>(std::lround(static_cast<float>(text->fontSize) * eng::ui_scale_of(*o)));
      const eng::TextBlock block = eng::layout_text(text->text, font.atlas(px), eng::ui_rect_of(*o), text->alignment);
      if (block.glyphs.empty()) continue;
      eng::Rect ink = block.glyphs.front().rect;
      for (const eng::TextGlyph& g : block.glyphs) {
        const float right = std::max(ink.x + ink.width, g.rect.x + g.rect.width);
        const float top = std::max(ink.y + ink.height, g.rect.y + g.rect.height);
        ink.x = std::min(ink.x, g.rect.x);
        ink.y = std::min(ink.y, g.rect.y);
        ink.width = right - ink.x;
        ink.height = top - ink.y;
      }
      drawn.push_back({o->path() + " (\"" + text->text + "\")", ink});
    }
    std::vector<std::string> out;
    for (std::size_t i = 0; i < drawn.size(); ++i)
      for (std::size_t j = i + 1; j < drawn.size(); ++j) {
        const eng::Rect &a = drawn[i].ink, &b = drawn[j].ink;
        const bool apart = a.x + a.width + kGap <= b.x || b.x + b.width + kGap <= a.x || a.y + a.height + kGap <= b.y ||
                           b.y + b.height + kGap <= a.y;
        if (!apart) out.push_back(screen + " " + drawn[i].name + " " + eng::rect_text(a) + " meets " + drawn[j].name + " " + eng::rect_text(b));
      }
    return out;
  }
  void expect_fits(const char* root, const std::vector<glm::ivec2>& sizes) {
    for (const glm::ivec2 s : sizes) {
      eng::Screen::set_size(program, s.x, s.y);
      frames(2);
      const std::string screen = std::to_string(s.x) + "x" + std::to_string(s.y);
      const char* top = s.y > s.x ? "HUD/TurnPhone" : root;
      for (const std::string& f : faults(object(top), screen)) ADD_FAILURE() << f;
      if (s.y < s.x && std::string(root).ends_with("Panel"))
        for (const std::string& f : touching(object(root), screen)) ADD_FAILURE() << f;
      // Upright, the opening's Skip stays over the panel.
      if (s.y > s.x)
        for (const std::string& f : faults(object("HUD/Skip"), screen)) ADD_FAILURE() << f;
    }
  }
  // One line per text box that covers, or comes within kGap pixels of, the inventory row or a
  // button: whether they show together or not, each keeps its own place on the screen.
  std::vector<std::string> crossings(const std::string& screen) {
    static const char* const kBoxes[] = {
        "HUD/Controls/InGame/HintBox", "HUD/Controls/DialogueBar", "HUD/Controls/InGame/Note",
        "HUD/Controls/Instruction/Exclamation", "HUD/Controls/Guide/Move", "HUD/Controls/Guide/Look",
        "HUD/Controls/Guide/Use", "HUD/Controls/ArrowDistance"};
    static const char* const kKeepClear[] = {
        "HUD/Controls/InGame/Inventory", "HUD/Controls/InGame/Pause", "HUD/Controls/InGame/TimeBar",
        "HUD/Controls/Stick", "HUD/Controls/PickUp", "HUD/Controls/Action",
        "HUD/Controls/Instruction/ObjectiveButton", "HUD/Skip/SkipButton"};
    constexpr float kGap = 4.0f;
    std::vector<std::string> out;
    for (const char* b : kBoxes) {
      const eng::Rect box = eng::ui_rect_of(object(b));
      for (const char* k : kKeepClear) {
        // The "!" button is the closed objective: the open box lies over it on purpose.
        if (std::string(k).ends_with("ObjectiveButton") && std::string(b).ends_with("Exclamation")) continue;
        const eng::Rect keep = eng::ui_rect_of(object(k));
        const bool apart = box.x + box.width + kGap <= keep.x || keep.x + keep.width + kGap <= box.x ||
                           box.y + box.height + kGap <= keep.y || keep.y + keep.height + kGap <= box.y;
        if (!apart) out.push_back(screen + " " + b + " " + eng::rect_text(box) + " over " + k + " " + eng::rect_text(keep));
      }
    }
    // Two boxes may show together (at most two do): neither lies over the other. The guide's
    // prompts come one at a time.
    for (std::size_t i = 0; i < std::size(kBoxes); ++i)
      for (std::size_t j = i + 1; j < std::size(kBoxes); ++j) {
        const std::string a = kBoxes[i], b = kBoxes[j];
        if (a.find("/Guide/") != std::string::npos && b.find("/Guide/") != std::string::npos) continue;
        const eng::Rect ra = eng::ui_rect_of(object(kBoxes[i])), rb = eng::ui_rect_of(object(kBoxes[j]));
        const bool apart = ra.x + ra.width + kGap <= rb.x || rb.x + rb.width + kGap <= ra.x ||
                           ra.y + ra.height + kGap <= rb.y || rb.y + rb.height + kGap <= ra.y;
        if (!apart) out.push_back(screen + " " + a + " " + eng::rect_text(ra) + " over " + b + " " + eng::rect_text(rb));
      }
    return out;
  }
};

// 1429x643: a 915x412 phone page in the browser, drawn at its capped size.
const std::vector<glm::ivec2> kScreens = {{1280, 720}, {800, 480}, {2400, 1080}, {1429, 643}, {720, 1280}};

TEST_F(HudOnScreen, LevelOnesStartReadsOnEveryScreen) {
  play_level(0);
  expect_fits("HUD/Controls", kScreens);
  // The dialogue bar put away: the objective and the note.
  object("HUD/Controls/DialogueBar").set_active(false);
  expect_fits("HUD/Controls", kScreens);
}

TEST_F(HudOnScreen, NoTextBoxCoversTheInventoryRowOrAButton) {
  play_level(0);
  for (const glm::ivec2 s : kScreens) {
    if (s.y > s.x) continue;  // upright, the "turn your phone" panel covers the play HUD
    eng::Screen::set_size(program, s.x, s.y);
    frames(2);
    for (const std::string& f : crossings(std::to_string(s.x) + "x" + std::to_string(s.y))) ADD_FAILURE() << f;
  }
}

TEST_F(HudOnScreen, TheEndPanelsReadOnEveryScreen) {
  play_level(1);
  game::Level_Manager::instance()->Fail(game::Level_Manager::FailCause::Caught);
  frames(2);
  expect_fits("HUD/FailPanel", kScreens);
  object("HUD/FailPanel").set_active(false);
  object("HUD/CompletePanel").set_active(true);
  frames(2);
  expect_fits("HUD/CompletePanel", kScreens);
}

}  // namespace
