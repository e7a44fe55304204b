// The window's events as the game sees them: the mouse and fingers press widgets at the right
// place, overlays keep their presses, and the keyboard drives the controls without fighting a
// finger on the stick.
// Built once desktop_tests.cmake links the desktop library into this program.
#ifdef PH_DESKTOP_TESTS
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/desktop/DesktopInput.h"
#include "platform/input/ControlState.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTestSupport.h"

namespace {

SDL_Event mouse_button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

struct RecordingOverlay final : eng::ScreenOverlay {
  eng::Rect area;
  std::vector<eng::TouchPhase> phases;
  void draw(eng::UiPainter&) override {}
  bool takes_press(glm::vec2 p) const override { return area.contains(p); }
  void on_press(int, glm::vec2, eng::TouchPhase phase) override { phases.push_back(phase); }
};

struct InputFixture : ::testing::Test {
  ui_test::UiWorld ui;
  eng::DesktopInput input{ui.program};
  eng::Button* button = nullptr;
  std::vector<eng::ScreenOverlay*> overlays;
  eng::WindowEvents events;

  void SetUp() override {
    eng::SceneObject& canvas = ui.canvas("Canvas");
    // Bottom-left quarter of a 1280 x 720 screen: y up, so window rows 360..720.
    eng::SceneObject& b = ui.widget(canvas, "Button", eng::Rect{0, 0, 640, 360});
    ui.add<eng::Image>(b);
    button = &ui.add<eng::Button>(b);
    (void)eng::Input::of(ui.program);
    ui.frame();
  }

  void send(const SDL_Event& e, glm::ivec2 window = {1280, 720}, glm::ivec2 drawable = {1280, 720}) {
    input.handle(e, window, drawable, overlays, events);
  }
  void tap(int x, int y, glm::ivec2 window = {1280, 720}, glm::ivec2 drawable = {1280, 720}) {
    send(mouse_button(SDL_MOUSEBUTTONDOWN, x, y), window, drawable);
    send(mouse_button(SDL_MOUSEBUTTONUP, x, y), window, drawable);
    ui.frame();
    ui.frame();
  }
};

TEST_F(InputFixture, MouseClicksWhereTheWindowShowsTheButton) {
  struct Case {
    glm::ivec2 at;
    glm::ivec2 window;
    glm::ivec2 drawable;
    int clicks;
  };
  // Window rows grow downwards, the widgets' y upwards; a high-density window has more pixels
  // than window units.
  const std::array<Case, 4> cases{{
      {{100, 600}, {1280, 720}, {1280, 720}, 1},
      {{100, 100}, {1280, 720}, {1280, 720}, 0},  // top-left: above the button
      {{300, 300}, {640, 360}, {1280, 720}, 1},   // (600, 120) in screen pixels
      {{300, 100}, {640, 360}, {1280, 720}, 0},   // (600, 520): above
  }};
  int expected = 0;
  for (const Case& c : cases) {
    tap(c.at.x, c.at.y, c.window, c.drawable);
    expected += c.clicks;
    EXPECT_EQ(button->click_count(), expected) << "tap at " << c.at.x << "," << c.at.y;
  }
}

TEST_F(InputFixture, FingersAreTouchesWithTheirOwnIds) {
  send(finger(SDL_FINGERDOWN, 77, 0.1f, 0.9f));
  send(finger(SDL_FINGERDOWN, 78, 0.9f, 0.1f));
  ui.frame();
  const eng::Input& in = eng::Input::of(ui.program);
  ASSERT_EQ(in.touch_count(), 2);
  EXPECT_EQ(in.touch(0).id, 1);
  EXPECT_EQ(in.touch(1).id, 2);
  EXPECT_FLOAT_EQ(in.touch(0).position.x, 128.0f);
  EXPECT_FLOAT_EQ(in.touch(0).position.y, 72.0f);
  send(finger(SDL_FINGERUP, 77, 0.1f, 0.9f));
  send(finger(SDL_FINGERUP, 78, 0.9f, 0.1f));
  ui.frame();
  ui.frame();
  EXPECT_EQ(button->click_count(), 1);  // the first finger went down and up on it
  EXPECT_EQ(in.touch_count(), 0);
}

TEST_F(InputFixture, AnOverlayKeepsThePressesThatBeginOnIt) {
  RecordingOverlay ad;
  ad.area = eng::Rect{0, 0, 1280, 720};
  overlays.push_back(&ad);
  tap(100, 600);
  EXPECT_EQ(button->click_count(), 0);
  EXPECT_EQ(ad.phases, (std::vector<eng::TouchPhase>{eng::TouchPhase::Began, eng::TouchPhase::Ended}));

  ad.area = eng::Rect{1000, 600, 280, 120};  // a banner in the top-right corner
  tap(100, 600);
  EXPECT_EQ(button->click_count(), 1);
}

TEST_F(InputFixture, KeyboardMovesUnlessAFingerHoldsTheStick) {
  std::array<Uint8, SDL_NUM_SCANCODES> keys{};
  auto& controls = ui.program.state<eng::ControlState>();

  keys[SDL_SCANCODE_W] = 1;
  keys[SDL_SCANCODE_D] = 1;
  input.apply_controls(keys.data());
  EXPECT_NEAR(controls.move.x, 0.7071f, 1e-3f);
  EXPECT_NEAR(controls.move.y, 0.7071f, 1e-3f);

  controls.move = {-0.5f, 0.25f};  // the stick took over
  input.apply_controls(keys.data());
  EXPECT_EQ(controls.move, glm::vec2(-0.5f, 0.25f));

  controls.move = {0.0f, 0.0f};  // the finger lifted; the keys are released too
  keys = {};
  input.apply_controls(keys.data());
  EXPECT_EQ(controls.move, glm::vec2(0.0f));

  // Right-drag looks, y up.
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.state = SDL_BUTTON_RMASK;
  motion.motion.xrel = 5;
  motion.motion.yrel = 3;
  send(motion);
  controls.look = glm::vec2(0.0f);
  input.apply_controls(keys.data());
  EXPECT_EQ(controls.look, glm::vec2(5.0f, -3.0f));
}

TEST_F(InputFixture, WindowEventsAreReported) {
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  send(mouse_button(SDL_MOUSEBUTTONDOWN, 100, 600));
  send(focus);
  EXPECT_TRUE(events.focus_changed);
  EXPECT_FALSE(events.focused);
  ui.frame();
  ui.frame();
  // The press held through the focus loss is cancelled, not clicked.
  EXPECT_EQ(button->click_count(), 0);
  const eng::Input& in = eng::Input::of(ui.program);
  ASSERT_EQ(in.touch_count(), 1);
  EXPECT_EQ(in.touch(0).phase, eng::TouchPhase::Cancelled);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  send(quit);
  EXPECT_TRUE(events.quit);
}

// Android's back key arrives as SDL's AC Back scancode (its key code follows the key map); both it
// and Escape are one back press each, a held key's repeats none.
TEST_F(InputFixture, EscapeAndAndroidsBackKeyAreTheBackAction) {
  struct Case {
    SDL_Keycode sym;
    SDL_Scancode scancode;
    Uint8 repeat;
    int presses;
  };
  const Case cases[] = {
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, 1},     {SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, 0, 1},
      {SDLK_UNKNOWN, SDL_SCANCODE_AC_BACK, 0, 1},   {SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, 1, 0},
      {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, 0},
  };
  for (const Case& c : cases) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = c.sym;
    e.key.keysym.scancode = c.scancode;
    e.key.repeat = c.repeat;
    send(e);
    ui.frame();
    EXPECT_EQ(eng::Input::of(ui.program).back_presses(), c.presses) << SDL_GetScancodeName(c.scancode);
  }
}

}  // namespace

#endif  // PH_DESKTOP_TESTS
