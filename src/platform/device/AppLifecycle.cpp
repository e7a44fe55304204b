/*
 * Turns each reported app event into changes of the program's state and calls to the registered
 * listeners. An event is counted and logged first; its case then decides what happens to focus,
 * audio, the store or the caches, and whether that comes before or after the listeners are told.
 * The object lives in the program's own state and is fetched from there.
 */
#include "platform/device/AppLifecycle.h"

#include <algorithm>
#include <string>

#include "platform/anim/ClipLibrary.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/device/AppFocus.h"
#include "platform/ui/TextureCache.h"

namespace eng {

const char* app_event_name(AppEvent e) noexcept {
  switch (e) {
    case AppEvent::WillEnterBackground: return "will enter background";
    case AppEvent::DidEnterBackground: return "did enter background";
    case AppEvent::WillEnterForeground: return "will enter foreground";
    case AppEvent::DidEnterForeground: return "did enter foreground";
    case AppEvent::LowMemory: return "low memory";
    case AppEvent::Terminating: return "terminating";
  }
  return "?";
}

AppLifecycle& AppLifecycle::of(Program& program) {
  AppLifecycle& l = program.state<AppLifecycle>();
  // Set on every fetch, because reporting dereferences this pointer unchecked: an instance not
  // obtained here would still hold null.
  l.program_ = &program;
  return l;
}

void AppLifecycle::add(AppLifecycleListener* listener) {
  if (listener != nullptr && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

void AppLifecycle::remove(AppLifecycleListener* listener) noexcept {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void AppLifecycle::tell(AppEvent event) {
  // A copy: a listener may remove itself (or another) while being told.
  const std::vector<AppLifecycleListener*> now = listeners_;
  // Looked up again before each call, so a listener removed by an earlier one is never called
  // through a stale pointer. With A, B, C where A removes B, only A and C are told; one added
  // meanwhile waits for the next event.
  for (AppLifecycleListener* l : now)
    if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) l->on_app_event(event);
}

void AppLifecycle::report(AppEvent event) {
  Program& p = *program_;
  // The enum value is the index: six events fill slots 0 to 5, so a seventh needs a larger array.
  ++counts_[static_cast<int>(event)];
  p.log().info(std::string("App: ") + app_event_name(event));
  switch (event) {
    case AppEvent::WillEnterBackground:
      // Set before the listeners run, so in_background() already answers true inside their
      // callbacks.
      background_ = true;
      AppFocus::of(p).set(false);
      AudioSystem::of(p).set_paused(true);
      tell(event);
      // Last: whatever the listeners wrote is in it.
      p.flush_store();
      break;
    case AppEvent::DidEnterBackground:
    // No state changes here: in_background() stays true until DidEnterForeground.
    case AppEvent::WillEnterForeground: tell(event); break;
    case AppEvent::DidEnterForeground:
      background_ = false;
      AppFocus::of(p).set(true);
      AudioSystem::of(p).set_paused(false);
      tell(event);
      break;
    case AppEvent::LowMemory:
      tell(event);
      drop_reloadable();
      break;
    case AppEvent::Terminating:
      tell(event);
      p.flush_store();
      break;
  }
}

void AppLifecycle::drop_reloadable() {
  Program& p = *program_;
  const std::size_t sounds = p.state<AudioClipLibrary>().drop_unused();
  const std::size_t clips = p.state<ClipLibrary>().drop_unused();
  const std::size_t pictures = TextureCache::of(p).drop_unused();
  p.log().info("App: low memory: dropped " + std::to_string(sounds) + " sounds, " + std::to_string(clips) +
               " animation clips and " + std::to_string(pictures) + " pictures no scene holds");
}

}  // namespace eng
