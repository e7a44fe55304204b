#include "platform/web/PageThread.h"

#include <condition_variable>
#include <mutex>

#include <emscripten/em_asm.h>
#include <emscripten/emscripten.h>
#include <emscripten/threading.h>

namespace eng {

namespace {

void run_work(int work) {
  // Work brought here by the game's thread runs inside the message that carried it, and emscripten
  // then takes the game's thread for the "calling thread" of every browser event handler registered
  // meanwhile: SDL's touch, mouse and key handlers (registered as the window opens) were queued to
  // the game's thread, which does not look at its queue while it runs frames, so a tap reached the
  // game seconds late or never, and unanswered touches left the browser to make mouse clicks of
  // them too. Run as the page's own work, the handlers are the page's and answer at once.
  const double caller = EM_ASM_DOUBLE({
    var t = PThread.currentProxiedOperationCallerThread;
    PThread.currentProxiedOperationCallerThread = undefined;
    return t === undefined ? -1 : t;
  });
  // The pointer travels as the call's one integer argument (wasm32: the same width).
  (*reinterpret_cast<const std::function<void()>*>(work))();
  EM_ASM({ PThread.currentProxiedOperationCallerThread = $0 < 0 ? undefined : $0; }, caller);
}

// One frame's work handed from the game's thread to the page's next animation frame.
struct FrameSlot {
  std::mutex mutex;
  std::condition_variable done;
  const std::function<void()>* work = nullptr;
  bool ran = false;
  bool hidden = false;
  unsigned hides = 0;
  unsigned hides_let_through = 0;  // the hide whose frame went undrawn
};

FrameSlot& slot() {
  static FrameSlot s;
  return s;
}

EM_BOOL on_animation_frame(double, void*) {
  FrameSlot& s = slot();
  const std::function<void()>* work = nullptr;
  {
    const std::lock_guard lock(s.mutex);
    work = s.work;
  }
  if (work == nullptr) return EM_TRUE;
  (*work)();
  // Frames shown, for the page's own frame rate (the browser tests read it).
  EM_ASM({ Module.phFramesShown = (Module.phFramesShown || 0) + 1; });
  {
    const std::lock_guard lock(s.mutex);
    s.work = nullptr;
    s.ran = true;
  }
  s.done.notify_all();
  return EM_TRUE;  // keep asking for frames
}

void start_frames(int) { emscripten_request_animation_frame_loop(&on_animation_frame, nullptr); }

}  // namespace

void PageThread::run(const std::function<void()>& work) {
  if (is_current()) {
    work();
    return;
  }
  emscripten_sync_run_in_main_runtime_thread(EM_FUNC_SIG_VI, &run_work, reinterpret_cast<int>(&work));
}

void PageThread::run_in_frame(const std::function<void()>& work) {
  if (is_current()) {
    work();
    return;
  }
  static std::once_flag started;
  std::call_once(started, [] { emscripten_sync_run_in_main_runtime_thread(EM_FUNC_SIG_VI, &start_frames, 0); });
  FrameSlot& s = slot();
  std::unique_lock lock(s.mutex);
  if (s.hidden && s.hides_let_through != s.hides) {
    // The page went while this frame's events were read: the next frame's input pass hears of it.
    s.hides_let_through = s.hides;
    return;
  }
  s.work = &work;
  s.ran = false;
  s.done.wait(lock, [&] { return s.ran; });
}

void PageThread::set_page_hidden(bool hidden) {
  FrameSlot& s = slot();
  {
    const std::lock_guard lock(s.mutex);
    if (hidden == s.hidden) return;
    s.hidden = hidden;
    if (!hidden) return;
    ++s.hides;
    // A frame waiting now would wait until the page is back, its going unheard by the game.
    if (s.work != nullptr) {
      s.work = nullptr;
      s.ran = true;
      s.hides_let_through = s.hides;
    }
  }
  s.done.notify_all();
}

bool PageThread::is_current() { return emscripten_is_main_runtime_thread() != 0; }

}  // namespace eng
