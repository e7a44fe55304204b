#include "platform/web/PageThread.h"

#include <emscripten/threading.h>

namespace eng {

namespace {

void run_work(int work) {
  // The pointer travels as the call's one integer argument (wasm32: the same width).
  (*reinterpret_cast<const std::function<void()>*>(work))();
}

}  // namespace

void PageThread::run(const std::function<void()>& work) {
  if (is_current()) {
    work();
    return;
  }
  emscripten_sync_run_in_main_runtime_thread(EM_FUNC_SIG_VI, &run_work, reinterpret_cast<int>(&work));
}

bool PageThread::is_current() { return emscripten_is_main_runtime_thread() != 0; }

}  // namespace eng
