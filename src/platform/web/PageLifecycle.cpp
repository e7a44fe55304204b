#include "platform/web/PageLifecycle.h"

#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/device/AppLifecycle.h"
#include "platform/web/PageVisibility.h"
#include "platform/web/WebStorage.h"

namespace eng {

PageLifecycle::PageLifecycle(Program& program) : program_(program), hides_seen_(PageVisibility::hides()) {}

void PageLifecycle::on_input(World&) {
  const std::uint64_t hides = PageVisibility::hides();
  const bool hidden = PageVisibility::hidden();
  if (hides != hides_seen_ && !background_) go_to_background();
  hides_seen_ = hides;
  if (!hidden && background_) come_back();
}

void PageLifecycle::go_to_background() {
  background_ = true;
  program_.log().info("Web: the page is hidden");
  AppLifecycle& life = AppLifecycle::of(program_);
  life.report(AppEvent::WillEnterBackground);  // flushes the store last
  life.report(AppEvent::DidEnterBackground);
  // A hidden tab's timers slow to a crawl: the copy is made now, not at the page's next tick.
  WebStorage::sync_now();
}

void PageLifecycle::come_back() {
  background_ = false;
  program_.log().info("Web: the page is shown again");
  AppLifecycle& life = AppLifecycle::of(program_);
  life.report(AppEvent::WillEnterForeground);
  life.report(AppEvent::DidEnterForeground);
}

}  // namespace eng
