#pragma once
// The app's life on a phone, as the system tells it: going to the background, coming back, running
// short of memory, being ended. A front-end reports each event as it arrives (on Android the
// process may be frozen or killed right after "will enter background", so nothing waits for the end
// of the frame). The engine does its own part first, then tells the listeners, in the order they
// were added:
//
//   will enter background  the audio pauses, then the listeners (the game pauses its level), then
//                          the saved store is committed and checkpointed: a kill now loses nothing
//   did enter foreground   the audio resumes, then the listeners
//   low memory             the listeners, then what can be read again is dropped (clips, sounds
//                          and pictures no scene holds)
//   terminating            the listeners, then the store is committed
//
// The engine knows nothing of the game: game code that cares listens (AppLifecycleListener).
#include <cstdint>
#include <vector>

namespace eng {

class Program;

enum class AppEvent { WillEnterBackground, DidEnterBackground, WillEnterForeground, DidEnterForeground, LowMemory, Terminating };

[[nodiscard]] const char* app_event_name(AppEvent e) noexcept;

class AppLifecycleListener {
 public:
  virtual ~AppLifecycleListener() = default;
  virtual void on_app_event(AppEvent event) = 0;
};

class AppLifecycle {
 public:
  [[nodiscard]] static AppLifecycle& of(Program& program);

  // Not owned; a listener removes itself before it goes. Adding one twice adds it once.
  void add(AppLifecycleListener* listener);
  void remove(AppLifecycleListener* listener) noexcept;

  // Main thread, between or during frames.
  void report(AppEvent event);

  [[nodiscard]] bool in_background() const noexcept { return background_; }
  [[nodiscard]] std::uint64_t count(AppEvent event) const noexcept { return counts_[static_cast<int>(event)]; }

 private:
  void tell(AppEvent event);
  void drop_reloadable();

  Program* program_ = nullptr;
  std::vector<AppLifecycleListener*> listeners_;
  bool background_ = false;
  std::uint64_t counts_[6] = {};
};

}  // namespace eng
