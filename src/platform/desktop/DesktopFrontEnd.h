#pragma once
// The game in a window: joins a Program's frame as a System. In the input pass it reads the
// window's events (mouse, touches, keys, resize, focus, close) into the engine's Input and
// ControlState; in the render pass it draws the 3D view, the widgets, the GUI draw list and the
// screen overlays, and presents the frame. Any loop that runs Program::frame drives it: the
// desktop game loop (DesktopLoop) or the scenario runner.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/device/AppLifecycle.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/FrameStats.h"
#include "platform/desktop/ScreenOverlay.h"

namespace eng {

class AdOverlay;
class DesktopAudio;
class DesktopInput;
class Font;
class FrameRecorder;
class Program;
class SceneRenderer;
class UiRenderer;

struct FrontEndSettings {
  WindowSettings window;
  bool audio = true;
  std::string font_file;  // empty: DejaVu Sans from the system's fonts
  std::string record_dir;  // not empty: save ten small frames a second there (FrameRecorder)
  std::string icon_font_file;  // empty: Font Awesome from the system's fonts
  // Runs the window's work (events, drawing) and waits for it. Empty: on the calling thread. The
  // browser gives the page's own thread, the only one that may touch the canvas, while the game's
  // frames run on another and wait.
  std::function<void(const std::function<void()>&)> display_thread;
  // Runs the drawing of a frame, when the screen wants it (the browser's animation frame). Empty:
  // as display_thread.
  std::function<void(const std::function<void()>&)> frame_thread;
};

class DesktopFrontEnd final : public System {
 public:
  // Opens the window (and sound) and joins the program's frame. Null and why in `error` when
  // there is no display or no usable GL; a missing sound device or font is only logged.
  [[nodiscard]] static std::unique_ptr<DesktopFrontEnd> attach(Program& program, const FrontEndSettings& settings,
                                                               std::string& error);
  ~DesktopFrontEnd() override;
  DesktopFrontEnd(const DesktopFrontEnd&) = delete;
  DesktopFrontEnd& operator=(const DesktopFrontEnd&) = delete;

  void on_input(World& world) override;
  void on_render(World& world) override;

  // Draws the current state again and saves it as a PNG; empty on success, else why.
  [[nodiscard]] std::string save_screenshot(const std::string& file);
  // Resizes the window (a scenario's `screen`): the program sees the new size with the next frame's
  // events, and a display too small for it gives a smaller window.
  void resize_window(int width, int height);
  // The game loop's catch-up frames update without drawing.
  void set_render_skipped(bool skip) noexcept { skip_render_ = skip; }
  // The player closed the window (the device's quit is asked too).
  [[nodiscard]] bool close_requested() const noexcept { return close_requested_; }

  // Puts SDL's own event for `event` in the window's queue (SDL_APP_WILLENTERBACKGROUND, ...), as
  // the system sends it; the next input pass reports it. Empty, else why SDL refused it.
  [[nodiscard]] std::string send_app_event(AppEvent event);

  // Overlays are drawn in the order added (later on top) and not owned.
  void add_overlay(ScreenOverlay* overlay);
  void remove_overlay(ScreenOverlay* overlay);

  [[nodiscard]] DesktopWindow& window() noexcept { return *window_; }
  // Null when sound is off or no driver opened.
  [[nodiscard]] DesktopAudio* audio() noexcept { return audio_.get(); }
  [[nodiscard]] FrameStats& stats() noexcept { return stats_; }
  [[nodiscard]] int meshes_drawn() const noexcept;

 private:
  explicit DesktopFrontEnd(Program& program);
  void on_display(const std::function<void()>& work);
  void close();
  void read_events();
  void draw_and_show();
  std::string read_screenshot(const std::string& file);
  void render_frame();
  void sync_screen_size();

  Program& program_;
  std::function<void(const std::function<void()>&)> display_thread_;
  std::function<void(const std::function<void()>&)> frame_thread_;
  std::unique_ptr<DesktopWindow> window_;
  std::unique_ptr<Font> font_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<UiRenderer> ui_;
  std::unique_ptr<DesktopInput> input_;
  std::unique_ptr<DesktopAudio> audio_;
  std::vector<ScreenOverlay*> overlays_;
  std::unique_ptr<AdOverlay> ad_overlay_;
  std::unique_ptr<FrameRecorder> recorder_;
  FrameStats stats_;
  double frame_start_ = -1.0;
  bool skip_render_ = false;
  bool close_requested_ = false;
  bool joined_ = false;
};

}  // namespace eng
