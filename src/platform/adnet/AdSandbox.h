#pragma once
// The sandbox ad network: both networks' SDK interfaces, served on every platform without a real
// SDK (desktop, headless runs, tests). It fills any request for a well-formed unit identifier (the
// networks' published sample identifiers among them), after a settable real-time latency, unless a
// script says otherwise (fail N times, fail always, no fill, per unit identifier). Every request
// and answer is one information line ("AdSandbox: load interstitial <unit>"), which is what
// scenarios check.
//
// Threads: answers are decided on the sandbox's own thread when their latency is up, as a real
// SDK's are, and handed to the main thread through a CallbackQueue that the sandbox drains in the
// frame's input pass (first in the frame, before any first start or per-frame handler). Runs with
// deterministic loading (headless, scenarios) wait there until the thread has answered everything
// due by the frame's real time, so a scenario sees the same frames every run.
//
// What is on screen (banners, the full-screen ad, its close button) is state here; the desktop
// front-end draws it (AdOverlay) and passes the player's close press back.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/adnet/AdTypes.h"
#include "platform/adnet/CallbackQueue.h"
#include "platform/adnet/MobileAdNetwork.h"
#include "platform/adnet/UnitAdNetwork.h"
#include "platform/core/World.h"

namespace eng {

class Log;
class Program;

struct AdSandboxSettings {
  double latency = 0.5;                 // real seconds from a request to its answer
  double interstitial_close_after = 3.0;  // real seconds before the close button shows
  double rewarded_seconds = 5.0;        // the rewarded ad's countdown; then the reward and the close button
  AdReward reward{"coins", 10.0};
  bool initialize_throws = false;       // the first network's initialise raises
  bool unit_init_fails = false;         // the second network reports a failed initialisation
};

class AdSandbox final : public System, public MobileAdNetwork, public UnitAdNetwork {
 public:
  enum class Rule { FailTimes, FailAlways, NoFill };
  enum class Kind { Banner, Interstitial, Rewarded, UnitInterstitial };

  struct BannerState {
    std::uint64_t id;
    std::string unit;
    AdSize size;
    AdPosition position;
  };
  struct Showing {
    std::uint64_t id = 0;  // the ad object; 0 for the second network
    Kind kind = Kind::Interstitial;
    std::string unit;
    double shown_at = 0.0;  // real time
    double closable_at = 0.0;
  };

  AdSandbox(Log& log, bool deterministic);
  ~AdSandbox() override;
  AdSandbox(const AdSandbox&) = delete;
  AdSandbox& operator=(const AdSandbox&) = delete;

  // The program's sandbox, made (and joined to its frame) on first use.
  [[nodiscard]] static AdSandbox& of(Program& program);
  [[nodiscard]] static AdSandbox* find(Program& program);

  [[nodiscard]] AdSandboxSettings& settings() noexcept { return settings_; }
  // Scripted answers for one unit identifier; `count` is used by FailTimes only.
  void script(const std::string& unit_id, Rule rule, int count = 1);
  void clear_script(const std::string& unit_id);  // "": every unit

  // --- What is on screen (main thread) ---
  [[nodiscard]] std::vector<BannerState> visible_banners() const;
  [[nodiscard]] const std::optional<Showing>& showing() const noexcept { return showing_; }
  [[nodiscard]] bool close_button_shown() const;
  [[nodiscard]] double now() const noexcept { return now_; }
  // The player closes the full-screen ad; false (and nothing happens) before its close button shows.
  bool close_showing();
  // The player taps the ad itself (the second network reports a click).
  void click_showing();

  // --- MobileAdNetwork ---
  void initialize(std::function<void()> done) override;
  std::unique_ptr<BannerView> make_banner(const std::string& unit_id, AdSize size, AdPosition position) override;
  std::unique_ptr<FullScreenAd> make_interstitial(const std::string& unit_id) override;
  std::unique_ptr<FullScreenAd> make_rewarded(const std::string& unit_id) override;

  // --- UnitAdNetwork ---
  void initialize(const std::string& game_id, bool test_mode, UnitAdInitListener* listener) override;
  [[nodiscard]] bool is_initialized() const override { return unit_initialized_; }
  void load(const std::string& unit_id, UnitAdLoadListener* listener) override;
  void show(const std::string& unit_id, UnitAdShowListener* listener) override;
  void forget(const void* listener) override;

  // --- Frame: drain the callbacks ---
  void on_input(World& world) override;
  [[nodiscard]] CallbackQueue& queue() noexcept { return queue_; }
  // Runs the sandbox thread's due answers and drains the queue, as the input pass does.
  void pump(double real_time);

 private:
  class Banner;
  class FullScreen;
  friend class Banner;
  friend class FullScreen;

  struct AdRecord {
    Kind kind;
    std::string unit;
    AdSize size{};
    AdPosition position = AdPosition::Top;
    BannerView* banner = nullptr;
    FullScreenAd* full = nullptr;
    bool loading = false;
    bool loaded = false;
    bool visible = false;
    bool used = false;
  };
  struct Pending {
    double due;
    std::uint64_t seq;
    std::function<void()> work;  // runs on the sandbox thread
  };
  struct Script {
    Rule rule;
    int remaining;
  };

  // Decided on the sandbox thread: empty means the ad fills.
  std::optional<AdError> decide(const std::string& unit_id);
  void later(double delay, std::function<void()> work);  // on the sandbox thread, then usually post
  void thread_main();
  void request_load(std::uint64_t id);
  void deliver_load(std::uint64_t id, const std::optional<AdError>& error);
  void remove(std::uint64_t id, bool quiet);
  void show_full(std::uint64_t id);
  [[nodiscard]] bool listening(const void* l) const { return listeners_.count(l) != 0; }
  static const char* kind_name(Kind k) noexcept;

  Log& log_;
  bool deterministic_;
  AdSandboxSettings settings_;
  CallbackQueue queue_;
  double now_ = 0.0;

  // Main thread only.
  std::uint64_t next_id_ = 1;
  std::map<std::uint64_t, AdRecord> ads_;
  std::optional<Showing> showing_;
  UnitAdShowListener* showing_listener_ = nullptr;
  bool unit_initialized_ = false;
  std::set<std::string> units_loaded_;
  std::set<const void*> listeners_;

  // Shared with the sandbox thread.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable caught_up_;
  std::vector<Pending> pending_;  // a heap by due time, then order of request
  std::uint64_t seq_ = 0;
  double published_now_ = 0.0;
  std::uint64_t published_frame_ = 0;
  std::uint64_t answered_frame_ = 0;
  bool working_ = false;  // the thread is running answers with the lock let go
  bool stop_ = false;
  std::map<std::string, Script> scripts_;
  std::thread thread_;
};

}  // namespace eng
