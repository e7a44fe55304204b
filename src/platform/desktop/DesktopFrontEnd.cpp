/*
 * Builds the window, fonts, renderers, input and sound for a Program, then works in two passes of
 * each frame. on_input drains SDL's event queue, passes each event to DesktopInput and writes the
 * controls; on_render draws the scene and widgets, feeds the recorder and swaps. Work on the
 * window goes through on_display or the frame runner, and callers use its results as soon as it
 * returns. frame_start_ carries the start time from the first pass to the second, so a frame's
 * time covers the game's update too. close takes everything down in an order that keeps the window
 * until last.
 */
#include "platform/desktop/DesktopFrontEnd.h"

#include "platform/adnet/AdSandbox.h"
#include "platform/desktop/AdOverlay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <SDL2/SDL.h>

#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/device/AppFocus.h"
#include "platform/device/AppLifecycle.h"
#include "platform/desktop/DesktopAudio.h"
#include "platform/desktop/DesktopDevice.h"
#include "platform/desktop/DesktopInput.h"
#include "platform/desktop/FontAtlas.h"
#include "platform/desktop/FrameRecorder.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/Screenshot.h"
#include "platform/desktop/UiRenderer.h"
#include "platform/device/Device.h"
#include "platform/files/FileSource.h"
#include "platform/input/Input.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiEvents.h"

#ifndef PH_FONT_DIR
// Only a default: a build that defines the macro itself keeps its own path.
#define PH_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif
#ifndef PH_ICON_FONT
#define PH_ICON_FONT "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf"
#endif

namespace eng {

namespace {

// A steady clock never jumps back, so differences are sound; a single value has no meaning as a
// date.
double now_seconds() {
  using clock = std::chrono::steady_clock;
  return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

}  // namespace

DesktopFrontEnd::DesktopFrontEnd(Program& program) : program_(program) {}

// Works in three steps: build on the display thread, join the world on the calling thread, then go
// back to the display thread for the first screen size. A failure before the join returns null,
// and the destructor then frees whatever was already built.
std::unique_ptr<DesktopFrontEnd> DesktopFrontEnd::attach(Program& program, const FrontEndSettings& settings,
                                                         std::string& error) {
  std::unique_ptr<DesktopFrontEnd> f(new DesktopFrontEnd(program));
  // The runners are set before the first on_display, and the destructor needs them too, even when
  // the window fails to open.
  f->display_thread_ = settings.display_thread;
  f->frame_thread_ = settings.frame_thread;
  bool opened = false;
  std::string audio_note = "no sound";
  f->on_display([&] {
    f->window_ = DesktopWindow::open(settings.window, error);
    if (!f->window_) return;

    f->font_ = std::make_unique<Font>();
    // A package carries its fonts among its data (fonts/); a desktop reads the system's.
    auto packaged = [&program](const char* path) {
      // A failed read gives an empty vector, which below means "load from a file path instead".
      FileRead r = program.files().read(path);
      return r.ok() ? std::vector<unsigned char>(r.bytes.begin(), r.bytes.end()) : std::vector<unsigned char>();
    };
    // A font file named in the settings skips the package. Otherwise the packaged font is tried
    // first, then the system path.
    std::vector<unsigned char> text_font = settings.font_file.empty() ? packaged("fonts/DejaVuSans.ttf") : std::vector<unsigned char>();
    std::vector<unsigned char> icon_font =
        settings.icon_font_file.empty() ? packaged("fonts/fontawesome-webfont.ttf") : std::vector<unsigned char>();
    const std::string font_file =
        settings.font_file.empty() ? std::string(PH_FONT_DIR) + "/DejaVuSans.ttf" : settings.font_file;
    const std::string icon_file = settings.icon_font_file.empty() ? std::string(PH_ICON_FONT) : settings.icon_font_file;
    if (std::string why; !(text_font.empty() ? f->font_->load(font_file, why)
                                             : f->font_->load(std::move(text_font), "fonts/DejaVuSans.ttf", why)))
      program.log().error("Desktop: " + why + "; text is not drawn");
    if (std::string why; !(icon_font.empty() ? f->font_->load_icons(icon_file, why)
                                             : f->font_->load_icons(std::move(icon_font), "fonts/fontawesome-webfont.ttf", why)))
      program.log().error("Desktop: " + why + "; icons are not drawn (scripts/install-deps installs fonts-font-awesome)");

    // Both renderers are built on the window's GL and the widget one on the font as well, so those
    // come first.
    f->scene_ = std::make_unique<SceneRenderer>(f->window_->gl());
    f->ui_ = std::make_unique<UiRenderer>(f->window_->gl(), *f->font_);
    // If the scene fails, the widget renderer is not started, so `error` still holds the first
    // reason when it is wrapped with the window's description.
    if (!f->scene_->init(error) || !f->ui_->init(error)) {
      error = "the renderer does not start on " + f->window_->describe() + ": " + error;
      return;
    }
    f->input_ = std::make_unique<DesktopInput>(program);

    if (settings.audio) {
      std::string why;
      f->audio_ = DesktopAudio::open(program, why);
      if (f->audio_)
        audio_note = "sound through " + f->audio_->driver() + " at " + std::to_string(f->audio_->sample_rate()) + " Hz";
      else
        program.log().error("Desktop: no sound: " + why);
    }
    // A program may run with another kind of Device; the cast then gives null and there is nothing
    // to apply.
    if (auto* d = dynamic_cast<DesktopDevice*>(&program.device())) d->window_opened();
    opened = true;
  });
  // Dropping `f` runs the destructor: joined_ is still false, so the world is left alone, and
  // close resets the members that were never built without effect.
  if (!opened) return nullptr;

  // After the input system, so the keyboard's controls are written once the input pass has reset
  // them and the on-screen controls have had their say.
  (void)Input::of(program);
  (void)UiEvents::of(program);
  program.world().add_system(f.get());
  f->joined_ = true;
  // The sandbox ad network's ads are drawn over everything the game draws.
  f->ad_overlay_ = std::make_unique<AdOverlay>(AdSandbox::of(program));
  // First in the list, so an overlay added later lies above this one and is offered presses before
  // it.
  f->add_overlay(f->ad_overlay_.get());
  // Having a recorder also changes on_render, which then draws only the frames that are due.
  if (!settings.record_dir.empty()) f->recorder_ = std::make_unique<FrameRecorder>(settings.record_dir);
  glm::ivec2 size{};
  std::string gl;
  f->on_display([&] {
    f->sync_screen_size();
    size = f->window_->drawable_size();
    gl = f->window_->describe();
  });
  char density[48];
  std::snprintf(density, sizeof density, " at %.3f px per dp", static_cast<double>(Screen::pixels_per_dp_of(program)));
  program.log().info("Desktop: window " + std::to_string(size.x) + "x" + std::to_string(size.y) + density + ", " + gl +
                     ", " + audio_note);
  return f;
}

// Leaves the world first, so no further pass is started on an object whose window and renderers
// are going away.
DesktopFrontEnd::~DesktopFrontEnd() {
  if (joined_) program_.world().remove_system(this);
  on_display([this] { close(); });
}

// The work often captures the caller's locals by reference, so a runner must not return before the
// work is done.
void DesktopFrontEnd::on_display(const std::function<void()>& work) {
  if (display_thread_) display_thread_(work);
  else work();
}

// Also runs after a failed attach, when some members are still null; the statistics are read
// first, while the renderers that hold them exist.
void DesktopFrontEnd::close() {
  if (stats_.size() > 0 && scene_ && ui_) {
    // Per-frame means of the 3D work: counts do not depend on the machine's load, unlike times.
    const SceneRenderer::Work& total = scene_->work_total();
    // At least 1, so a run without a drawn frame does not divide by zero. 300 draw calls over 120
    // frames are logged as 2.5.
    const double n = static_cast<double>(std::max(scene_->frames_drawn(), 1L));
    char work[160];
    std::snprintf(work, sizeof work, "; 3D per frame: %.1f draw calls, %.1f state changes, %.0f vertices",
                  static_cast<double>(total.draw_calls) / n, static_cast<double>(total.state_changes) / n,
                  static_cast<double>(total.vertices) / n);
    program_.log().info("Desktop: " + FrameStats::describe(stats_.summary()) + "; last frame " +
                        std::to_string(scene_->drawn_last_frame()) + " meshes, " + std::to_string(ui_->quads_last_frame()) +
                        " widget quads in " + std::to_string(ui_->batches_last_frame()) + " batches" + work);
  }
  if (recorder_)
    program_.log().info("FrameRecorder: " + std::to_string(recorder_->saved()) + " frames in " + recorder_->dir());
  // The order matters. Sound stops first, and its destructor shuts down SDL's audio before
  // SDL_Quit. The overlay list is emptied before the ad overlay it points to is freed. The
  // renderers go before the font and the window whose GL they were given.
  audio_.reset();
  overlays_.clear();
  ad_overlay_.reset();
  ui_.reset();
  scene_.reset();
  input_.reset();
  font_.reset();
  window_.reset();
  // Quitting each subsystem leaves SDL's own state (its D-Bus connection among it) behind; SDL_Quit
  // releases that too, so a closed window leaves nothing allocated.
  SDL_Quit();
}

void DesktopFrontEnd::sync_screen_size() {
  const glm::ivec2 d = window_->drawable_size();
  // The size is set only when it differs, while the density below is written on each call.
  if (Screen::size_of(program_) != d) Screen::set_size(program_, d.x, d.y);
  // The browser's capped drawing buffer changes its pixels per dp as the page's size changes.
  Screen::set_pixels_per_dp(program_, window_->pixels_per_dp());
}

void DesktopFrontEnd::on_input(World&) {
  on_display([this] { read_events(); });
}

void DesktopFrontEnd::read_events() {
  // Timing starts before the events are read, so the measured frame includes input, update and
  // drawing.
  frame_start_ = now_seconds();
  WindowEvents ev;
  // Both sizes are read once, so all events of this pass are mapped with the same scale, even if a
  // resize is among them.
  const glm::ivec2 window = window_->window_size();
  const glm::ivec2 drawable = window_->drawable_size();
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    input_->handle(e, window, drawable, overlays_, ev);
    // At once, not after the loop: on Android the next poll may not return until the app is back
    // (SDL blocks there while paused), and the process may be killed meanwhile.
    if (const auto app = DesktopInput::app_event(e)) AppLifecycle::of(program_).report(*app);
  }
  // The flags are acted on after the loop: several resize events cost one sync, and of several
  // focus changes the last one counts.
  if (ev.resized) sync_screen_size();
  if (ev.focus_changed) {
    AppFocus::of(program_).set(ev.focused);
    // Going away is the desktop's pause: what was saved must survive the app being killed.
    if (!ev.focused) program_.flush_store();
  }
  if (ev.quit) {
    close_requested_ = true;
    program_.device().quit();
  }
  // SDL updates this key array while events are pumped, so it is read after the queue is empty.
  input_->apply_controls(SDL_GetKeyboardState(nullptr));
}

void DesktopFrontEnd::on_render(World&) {
  // An early return adds nothing to stats_, and the next input pass overwrites frame_start_.
  if (skip_render_) return;
  // A recording run draws only the frames it saves: the rest would cost a software renderer
  // five times over for nothing (a screenshot draws its own frame).
  if (recorder_ && !recorder_->due(program_.world().time().real_time)) return;
  // Without an input pass since the last drawn frame there is no start time, and only the drawing
  // is measured.
  const double start = frame_start_ >= 0.0 ? frame_start_ : now_seconds();
  if (frame_thread_) frame_thread_([this] { draw_and_show(); });
  else on_display([this] { draw_and_show(); });
  const double end = now_seconds();
  // The end is taken after the runner returns, so waiting for the screen counts: from 10.000 to
  // 10.016 is a frame of 0.016 s.
  stats_.add(end - start, end);
  // Marks the start as used, so a second render cannot measure from an old one.
  frame_start_ = -1.0;
}

void DesktopFrontEnd::draw_and_show() {
  render_frame();
  // The recorder gets its turn before the swap, since the back buffer's contents are undefined
  // afterwards.
  if (recorder_) recorder_->after_draw(window_->gl(), window_->drawable_size(), program_.world().time().real_time, program_.log());
  window_->swap();
}

// Draws without swapping, so a screenshot can use it too. The scene goes first, with the widgets
// and overlays on top of it.
void DesktopFrontEnd::render_frame() {
  const glm::ivec2 drawable = window_->drawable_size();
  scene_->draw(program_.world(), drawable);
  ui_->draw(program_.world(), glm::vec2(Screen::size_of(program_)), overlays_);
}

void DesktopFrontEnd::resize_window(int width, int height) {
  on_display([&] { window_->resize(width, height); });
}

std::string DesktopFrontEnd::save_screenshot(const std::string& file) {
  std::string why;
  on_display([&] { why = read_screenshot(file); });
  return why;
}

// Draws a fresh frame into the back buffer and reads it before any swap; must run on the display
// thread.
std::string DesktopFrontEnd::read_screenshot(const std::string& file) {
  render_frame();
  GlApi& gl = window_->gl();
  const glm::ivec2 size = window_->drawable_size();
  // Four bytes per pixel: 1280x720 needs 3,686,400. The casts make the product a size_t, not an
  // int.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
  while (gl.GetError() != GL_NO_ERROR) {
  }  // earlier errors are not this read's
  gl.ReadBuffer(GL_BACK);
  // Rows follow each other without padding, as the buffer's size assumes.
  gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL returns the bottom row first, and the pixels are passed on in that order.
  gl.ReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  if (const GLenum err = gl.GetError(); err != GL_NO_ERROR)
    return "screenshot " + file + ": reading the window failed (GL error " + std::to_string(err) + ")";
  std::string why = write_screenshot_png(file, size.x, size.y, pixels);
  if (why.empty()) program_.log().info("Screenshot: " + file);
  return why;
}

std::string DesktopFrontEnd::send_app_event(AppEvent event) {
  // Only the type is filled in, which is all that DesktopInput::app_event looks at when the event
  // comes back out of the queue.
  SDL_Event e{};
  switch (event) {
    case AppEvent::WillEnterBackground: e.type = SDL_APP_WILLENTERBACKGROUND; break;
    case AppEvent::DidEnterBackground: e.type = SDL_APP_DIDENTERBACKGROUND; break;
    case AppEvent::WillEnterForeground: e.type = SDL_APP_WILLENTERFOREGROUND; break;
    case AppEvent::DidEnterForeground: e.type = SDL_APP_DIDENTERFOREGROUND; break;
    case AppEvent::LowMemory: e.type = SDL_APP_LOWMEMORY; break;
    case AppEvent::Terminating: e.type = SDL_APP_TERMINATING; break;
  }
  // SDL returns 1 when the event was queued, 0 when a filter dropped it and a negative number on
  // failure.
  if (SDL_PushEvent(&e) != 1) return std::string("SDL refused the event: ") + SDL_GetError();
  return {};
}

// Null and repeated pointers are ignored; a second entry would have the overlay drawn twice.
void DesktopFrontEnd::add_overlay(ScreenOverlay* overlay) {
  if (overlay != nullptr && std::find(overlays_.begin(), overlays_.end(), overlay) == overlays_.end())
    overlays_.push_back(overlay);
}

void DesktopFrontEnd::remove_overlay(ScreenOverlay* overlay) {
  // Its presses are forgotten as well, or a later move or release would call an overlay that may
  // be gone.
  input_->forget_overlay(overlay);
  overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), overlay), overlays_.end());
}

int DesktopFrontEnd::meshes_drawn() const noexcept { return scene_ ? scene_->drawn_last_frame() : 0; }

}  // namespace eng
