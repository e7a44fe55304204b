/*
 * Keeps the page's visibility in two atomics, written by the page's callback and readable from
 * other threads without a lock.
 */
#include "platform/web/PageVisibility.h"

#include <atomic>

#include "platform/web/PageThread.h"

extern "C" void ph_web_watch_visibility(void (*changed)(int hidden));

namespace eng {

namespace {

std::atomic<bool> g_hidden{false};
std::atomic<std::uint64_t> g_hides{0};

void changed(int hidden) {
  const bool now = hidden != 0;
  if (now == g_hidden.load()) return;
  // Counted before the flag is set, so whoever sees hidden() true finds this hide in hides().
  if (now) g_hides.fetch_add(1);
  g_hidden.store(now);
  PageThread::set_page_hidden(now);
}

}  // namespace

void PageVisibility::watch() { ph_web_watch_visibility(&changed); }

bool PageVisibility::hidden() { return g_hidden.load(); }

std::uint64_t PageVisibility::hides() { return g_hides.load(); }

}  // namespace eng
