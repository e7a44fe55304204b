// The front-end in a real window (under Xvfb: desktop_tests.cmake sets PH_DESKTOP_WINDOW_TESTS=1):
// events pushed into SDL's queue press widgets, the widgets' screen follows the window's size,
// screenshots show what was drawn, and the desktop device reaches the window system.
// Built once desktop_tests.cmake links the desktop library into this program.
#ifdef PH_DESKTOP_TESTS
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Program.h"
#include "platform/core/TypeBuilder.h"
#include "platform/device/AppFocus.h"
#include "platform/device/AppLifecycle.h"
#include "platform/desktop/DesktopAudio.h"
#include "platform/desktop/DesktopDevice.h"
#include "platform/desktop/DesktopFrontEnd.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Image.h"
#include "platform/ui/PngFile.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiTestSupport.h"
#include "support/TestWorld.h"

namespace {

// Draws a small green square through the immediate-mode GUI (top-left origin), as a crosshair does.
class GuiProbe : public eng::Behaviour {
 public:
  void on_gui() override {
    static const eng::Texture green = eng::Texture::solid("gui-probe", 4, 4, {0.0f, 1.0f, 0.0f, 1.0f});
    eng::Gui::draw_texture(eng::Rect{600, 400, 40, 40}, green);
  }
};

class WindowFrontEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("PH_DESKTOP_WINDOW_TESTS") == nullptr) GTEST_SKIP() << "window tests run under Xvfb only";
    eng::ProgramOptions o = ui_test::options();
    o.registrars.push_back([](eng::Registry& r) { r.add(eng::TypeBuilder<GuiProbe>("DesktopGuiProbe").build()); });
    o.make_device = [](eng::Log& log) { return std::make_unique<eng::DesktopDevice>(log, eng::DeviceSettings{}); };
    test_world_ = std::make_unique<testing_support::TestWorld>(std::move(o), testing_support::TestWorld::Start::None);
    program_ = &test_world_->program;
    eng::FrontEndSettings s;
    s.window.vsync = false;
    std::string why;
    front_ = eng::DesktopFrontEnd::attach(*program_, s, why);
    ASSERT_NE(front_, nullptr) << why;

    eng::World& w = program_->world();
    eng::SceneObject& canvas = w.create_object("Canvas");
    w.add_component<eng::Canvas>(canvas);
    eng::SceneObject& b = w.create_object("Button", &canvas);
    auto& rt = w.add_component<eng::WidgetRect>(b);
    rt.anchorMin = glm::vec2(0.0f);
    rt.anchorMax = glm::vec2(0.5f);  // the bottom-left quarter, whatever the size
    rt.pivot = glm::vec2(0.0f);
    rt.sizeOffset = glm::vec2(0.0f);
    w.add_component<eng::Image>(b).color = {1.0f, 0.0f, 0.0f, 1.0f};
    button_ = &w.add_component<eng::Button>(b);
    // The top-right quarter: a picture tinted blue, half filled from the left.
    eng::SceneObject& bar = w.create_object("Bar", &canvas);
    auto& bar_rt = w.add_component<eng::WidgetRect>(bar);
    bar_rt.anchorMin = glm::vec2(0.5f);
    bar_rt.anchorMax = glm::vec2(1.0f);
    bar_rt.sizeOffset = glm::vec2(0.0f);
    auto& bar_image = w.add_component<eng::Image>(bar);
    bar_image.sprite = eng::Texture::solid("bar-probe", 4, 4);
    bar_image.color = {0.0f, 0.0f, 1.0f, 1.0f};
    bar_image.set_fill_amount(0.5f);
    w.add_component<GuiProbe>(w.create_object("Crosshair"));
    frame();
  }
  void TearDown() override {
    front_.reset();
    program_ = nullptr;
    test_world_.reset();
  }
  void frame() { program_->frame(1.0 / 60.0); }
  static void push_button(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

  std::unique_ptr<testing_support::TestWorld> test_world_;
  eng::Program* program_ = nullptr;
  std::unique_ptr<eng::DesktopFrontEnd> front_;
  eng::Button* button_ = nullptr;
};

TEST_F(WindowFrontEnd, ClicksInTheWindowPressTheButtonUnderThem) {
  push_button(SDL_MOUSEBUTTONDOWN, 100, 100);  // top-left: nothing there
  push_button(SDL_MOUSEBUTTONUP, 100, 100);
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(button_->click_count(), 0);
  push_button(SDL_MOUSEBUTTONDOWN, 100, 600);
  push_button(SDL_MOUSEBUTTONUP, 100, 600);
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(button_->click_count(), 1);
}

TEST_F(WindowFrontEnd, TheScreenFollowsTheWindowAndScreenshotsShowIt) {
  EXPECT_EQ(eng::Screen::size_of(*program_), glm::ivec2(1280, 720));
  SDL_SetWindowSize(front_->window().handle(), 800, 600);
  for (int i = 0; i < 100 && eng::Screen::size_of(*program_) != glm::ivec2(800, 600); ++i) {
    SDL_Delay(5);
    frame();
  }
  ASSERT_EQ(eng::Screen::size_of(*program_), glm::ivec2(800, 600));

  const std::string file = (std::filesystem::path(PH_BINARY_DIR) / "test-tmp" / "window-front-end.png").string();
  ASSERT_EQ(front_->save_screenshot(file), "");
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  std::string why;
  ASSERT_TRUE(eng::png_decode(file, px, w, h, why)) << why;
  ASSERT_EQ(glm::ivec2(w, h), glm::ivec2(800, 600));
  auto at = [&](int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
    return glm::ivec3(px[i], px[i + 1], px[i + 2]);
  };
  struct Probe {
    glm::ivec2 at;  // PNG pixel, y down
    glm::ivec3 colour;
    bool expected;
  };
  const Probe probes[] = {
      {{10, 590}, {255, 0, 0}, true},    // the button: bottom-left quarter of the new size
      {{10, 10}, {255, 0, 0}, false},
      {{410, 10}, {0, 0, 255}, true},    // the filled half of the bar
      {{790, 10}, {0, 0, 255}, false},   // its empty half
      {{620, 420}, {0, 255, 0}, true},   // the GUI square, placed from the top-left corner
      {{620, 180}, {0, 255, 0}, false},  // where it would be if y were not flipped
  };
  for (const Probe& p : probes)
    EXPECT_EQ(at(p.at.x, p.at.y) == p.colour, p.expected) << "pixel " << p.at.x << "," << p.at.y;
}

TEST_F(WindowFrontEnd, FocusAndDeviceSettingsReachTheWindowSystem) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  frame();
  const eng::AppFocus& focus = eng::AppFocus::of(*program_);
  EXPECT_FALSE(focus.focused);
  EXPECT_EQ(focus.losses, 1u);
  EXPECT_FALSE(program_->device().quit_requested());  // losing focus is not the window closing

  program_->device().set_cursor_visible(false);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  program_->device().set_cursor_visible(true);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  program_->device().set_sleep_timeout(eng::SleepTimeout::never_sleep());
  EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_FALSE);
  program_->device().set_sleep_timeout(eng::SleepTimeout::system_setting());
  EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_TRUE);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  frame();
  EXPECT_TRUE(front_->close_requested());
  EXPECT_TRUE(program_->device().quit_requested());
}

TEST_F(WindowFrontEnd, SoundReachesTheDevicesMixer) {
  eng::DesktopAudio* audio = front_->audio();
  ASSERT_NE(audio, nullptr);
  EXPECT_EQ(audio->driver(), "dummy");
  eng::AudioClipPtr clip = eng::Audio::clip("doorbell");
  ASSERT_NE(clip, nullptr);
  eng::VoiceStart v;
  v.clip = clip;
  v.loop = true;
  (void)eng::AudioSystem::of(*program_).start(eng::Handle{}, v);
  // The device's thread takes the voice from the mixer's queue within a buffer or two.
  for (int i = 0; i < 200 && audio->mixer().voice_count() == 0; ++i) SDL_Delay(5);
  EXPECT_EQ(audio->mixer().voice_count(), 1);
}

// SDL's own lifecycle events, as Android sends them, reach the engine in the input pass that polls
// them, not at the frame's end: the store is committed and the sound held before anything else runs
// (on a phone the process may be frozen or killed right there).
TEST_F(WindowFrontEnd, SdlLifecycleEventsReachTheEngineAtOnce) {
  struct Heard final : eng::AppLifecycleListener {
    std::vector<eng::AppEvent> events;
    bool sound_paused_first = false;
    eng::Program* program = nullptr;
    void on_app_event(eng::AppEvent e) override {
      events.push_back(e);
      if (e == eng::AppEvent::WillEnterBackground) sound_paused_first = eng::AudioSystem::of(*program).paused();
    }
  } heard;
  heard.program = program_;
  eng::AppLifecycle::of(*program_).add(&heard);
  auto* store = dynamic_cast<eng::MemoryStore*>(&program_->store());
  ASSERT_NE(store, nullptr);
  ASSERT_NE(front_->audio(), nullptr);

  store->set_int("WrittenThisFrame", 1);
  ASSERT_EQ(store->changed_count(), 1u);
  for (eng::AppEvent e : {eng::AppEvent::WillEnterBackground, eng::AppEvent::DidEnterBackground})
    ASSERT_EQ(front_->send_app_event(e), "");
  front_->on_input(program_->world());  // the input pass alone: no end of frame yet
  EXPECT_EQ(store->changed_count(), 0u) << "committed when the event came";
  EXPECT_TRUE(heard.sound_paused_first);
  EXPECT_TRUE(front_->audio()->mixer().paused());
  EXPECT_TRUE(eng::AudioSystem::of(*program_).recording().paused());
  EXPECT_FALSE(eng::AppFocus::of(*program_).focused);
  EXPECT_TRUE(eng::AppLifecycle::of(*program_).in_background());

  for (eng::AppEvent e : {eng::AppEvent::LowMemory, eng::AppEvent::WillEnterForeground, eng::AppEvent::DidEnterForeground})
    ASSERT_EQ(front_->send_app_event(e), "");
  frame();
  EXPECT_FALSE(front_->audio()->mixer().paused());
  EXPECT_TRUE(eng::AppFocus::of(*program_).focused);
  EXPECT_FALSE(eng::AppLifecycle::of(*program_).in_background());
  EXPECT_EQ(program_->log().count_containing("App: low memory: dropped"), 1u);

  ASSERT_EQ(front_->send_app_event(eng::AppEvent::Terminating), "");
  frame();
  const std::vector<eng::AppEvent> want = {eng::AppEvent::WillEnterBackground, eng::AppEvent::DidEnterBackground,
                                           eng::AppEvent::LowMemory, eng::AppEvent::WillEnterForeground,
                                           eng::AppEvent::DidEnterForeground, eng::AppEvent::Terminating};
  EXPECT_EQ(heard.events, want);
  eng::AppLifecycle::of(*program_).remove(&heard);
}

}  // namespace

#endif  // PH_DESKTOP_TESTS
