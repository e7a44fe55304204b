/*
 * Plays the part of two ad networks, with delays, failures and a single full-screen slot, but
 * without a real SDK. A request on the main thread puts work in a time-ordered heap; the sandbox
 * thread runs it once the published clock reaches its due time, and that work posts a callback,
 * which pump runs back on the main thread. Ad records, listeners and the ad on screen belong to
 * the main thread, while the heap, the scripts and the published clock are shared under the mutex.
 * Callbacks carry an ad's id or a listener's address and look it up again on delivery, so an
 * answer for something already gone is dropped.
 */
#include "platform/adnet/AdSandbox.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Program.h"

namespace eng {

namespace {
struct SandboxSlot {
  std::unique_ptr<AdSandbox> sandbox;
};

// The standard heap functions keep the largest element in front, so the comparison is turned round
// to bring the earliest due time there. Equal times fall back to the request number: of two items
// due at 1.5, number 3 runs before number 4.
bool later_first(const auto& a, const auto& b) { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }

std::string size_text(AdSize s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }
}  // namespace

// --- The SDK objects handed to the game: thin handles on the sandbox's records ---

class AdSandbox::Banner final : public BannerView {
 public:
  Banner(AdSandbox& s, std::uint64_t id) : s_(s), id_(id) {}
  // Dropping the handle removes the record without a log line. After destroy() the record is
  // already gone and this does nothing.
  ~Banner() override { s_.remove(id_, true); }
  void load(const AdRequest&) override { s_.request_load(id_); }
  void show() override {
    auto it = s_.ads_.find(id_);
    // Showing a banner that has not loaded is ignored and not remembered, so the caller has to
    // show it again once it has loaded.
    if (it == s_.ads_.end() || !it->second.loaded || it->second.visible) return;
    it->second.visible = true;
    s_.log_.info("AdSandbox: banner " + it->second.unit + " " + size_text(it->second.size) + " shown at " +
                 ad_position_name(it->second.position));
  }
  void hide() override {
    auto it = s_.ads_.find(id_);
    if (it != s_.ads_.end()) it->second.visible = false;
  }
  void destroy() override { s_.remove(id_, false); }
  void set_position(AdPosition position) override {
    auto it = s_.ads_.find(id_);
    if (it == s_.ads_.end()) return;
    it->second.position = position;
    s_.log_.info("AdSandbox: banner " + it->second.unit + " " + size_text(it->second.size) + " moved to " +
                 ad_position_name(position));
  }

 private:
  // The handle calls into the sandbox even from its destructor, so the sandbox must outlive it.
  AdSandbox& s_;
  std::uint64_t id_;
};

class AdSandbox::FullScreen final : public FullScreenAd {
 public:
  FullScreen(AdSandbox& s, std::uint64_t id) : s_(s), id_(id) {}
  ~FullScreen() override { s_.remove(id_, true); }
  void load(const AdRequest&) override { s_.request_load(id_); }
  [[nodiscard]] bool is_loaded() const override {
    auto it = s_.ads_.find(id_);
    // An ad that has been shown counts as not loaded until it is requested again.
    return it != s_.ads_.end() && it->second.loaded && !it->second.used;
  }
  void show() override { s_.show_full(id_); }
  void destroy() override { s_.remove(id_, false); }

 private:
  AdSandbox& s_;
  std::uint64_t id_;
};

// --- The sandbox ---

AdSandbox::AdSandbox(Log& log, bool deterministic)
    : log_(log), deterministic_(deterministic), thread_([this] { thread_main(); }) {}

AdSandbox::~AdSandbox() {
  {
    // The flag is set under the lock so the thread cannot miss it between testing its condition
    // and going to sleep. Work still in the heap is dropped, and the join comes before any member
    // the thread uses is destroyed.
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

AdSandbox& AdSandbox::of(Program& program) {
  auto& slot = program.state<SandboxSlot>();
  if (!slot.sandbox) {
    slot.sandbox = std::make_unique<AdSandbox>(program.log(), program.options().deterministic_loading);
    // Starts the clock at the program's current time, so a request made before the first pump is
    // timed from now. At real time 12 with a latency of 0.5 it falls due at 12.5; from a clock at
    // 0 it would be due at once.
    slot.sandbox->now_ = program.world().time().real_time;
    program.world().add_system(slot.sandbox.get());
  }
  return *slot.sandbox;
}

AdSandbox* AdSandbox::find(Program& program) { return program.state<SandboxSlot>().sandbox.get(); }

const char* AdSandbox::kind_name(Kind k) noexcept {
  switch (k) {
    case Kind::Banner: return "banner";
    case Kind::Interstitial: return "interstitial";
    case Kind::Rewarded: return "rewarded";
    case Kind::UnitInterstitial: return "unit";
  }
  return "ad";
}

void AdSandbox::script(const std::string& unit_id, Rule rule, int count) {
  const std::lock_guard lock(mutex_);
  // Replaces any earlier script for the unit, along with its remaining count. A count below 1 is
  // taken as 1.
  scripts_[unit_id] = Script{rule, std::max(count, 1)};
}

void AdSandbox::clear_script(const std::string& unit_id) {
  const std::lock_guard lock(mutex_);
  if (unit_id.empty())
    scripts_.clear();
  else
    scripts_.erase(unit_id);
}

// Runs when the answer is due, not when the ad is requested, so a script set or cleared during the
// latency still takes effect.
std::optional<AdError> AdSandbox::decide(const std::string& unit_id) {
  if (unit_id.empty()) return AdError{"INVALID_REQUEST", "the ad unit identifier is empty"};
  const std::lock_guard lock(mutex_);
  auto it = scripts_.find(unit_id);
  if (it == scripts_.end()) return std::nullopt;
  switch (it->second.rule) {
    case Rule::NoFill: return AdError{"NO_FILL", "no ad to show"};
    case Rule::FailAlways: return AdError{"INTERNAL_ERROR", "scripted failure"};
    case Rule::FailTimes:
      // With a count of 2 the first answer leaves 1, the second reaches 0 and removes the script,
      // and both fail; the third request fills.
      if (--it->second.remaining <= 0) scripts_.erase(it);
      return AdError{"INTERNAL_ERROR", "scripted failure"};
  }
  return std::nullopt;
}

void AdSandbox::later(double delay, std::function<void()> work) {
  {
    const std::lock_guard lock(mutex_);
    // Due times are taken from the main thread's now_, so this is to be called from there. A delay
    // of 0 may run on the sandbox thread straight away, but the callback it posts still waits for
    // the queue to be drained.
    pending_.push_back(Pending{now_ + std::max(delay, 0.0), seq_++, std::move(work)});
    std::push_heap(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) { return later_first(a, b); });
  }
  wake_.notify_all();
}

void AdSandbox::thread_main() {
  const auto cmp = [](const Pending& a, const Pending& b) { return later_first(a, b); };
  std::unique_lock lock(mutex_);
  for (;;) {
    // Wakes for shutdown, for a frame that pump wants answered, or for work already due. Due times
    // are compared with the published clock and not with a system clock, so time moves only when
    // pump is called.
    wake_.wait(lock, [&] {
      return stop_ || answered_frame_ != published_frame_ ||
             (!pending_.empty() && pending_.front().due <= published_now_ + Time::kEpsilon);
    });
    if (stop_) return;
    working_ = true;
    while (!pending_.empty() && pending_.front().due <= published_now_ + Time::kEpsilon) {
      std::pop_heap(pending_.begin(), pending_.end(), cmp);
      Pending p = std::move(pending_.back());
      pending_.pop_back();
      // The lock is let go while the work runs, because decide takes the same mutex and would
      // deadlock. The main thread may add work or publish a new time meanwhile, so the loop tests
      // the heap afresh after locking again.
      lock.unlock();
      p.work();
      lock.lock();
    }
    working_ = false;
    // Nothing due by the published time is left here, so the newest frame counts as answered even
    // if several were published while the work ran.
    answered_frame_ = published_frame_;
    caught_up_.notify_all();
  }
}

void AdSandbox::on_input(World& world) { pump(world.time().real_time); }

void AdSandbox::pump(double real_time) {
  // Set before the callbacks run, so requests they make are timed from this frame.
  now_ = real_time;
  {
    std::unique_lock lock(mutex_);
    published_now_ = real_time;
    // Most frames nothing falls due: then the thread is not woken, and a fixed-step run does not
    // wait on a round trip to it every frame.
    const bool due = !pending_.empty() && pending_.front().due <= real_time + Time::kEpsilon;
    // working_ covers an item already taken off the heap whose callback may not be posted yet;
    // testing the heap alone would overlook it.
    if (due || working_) {
      ++published_frame_;
      wake_.notify_all();
      // Without deterministic loading the frame does not wait, and an answer that misses this
      // drain is delivered by a later one.
      if (deterministic_) caught_up_.wait(lock, [&] { return answered_frame_ == published_frame_ || stop_; });
    }
  }
  // Drained after the lock is released, because callbacks often make new requests and later()
  // locks the mutex again. An exception is caught around each callback, so one failing handler
  // does not hold back the others.
  queue_.drain([this](const std::function<void()>& work) {
    try {
      work();
    } catch (const std::exception& e) {
      log_.error(std::string("AdSandbox: an ad callback failed: ") + e.what());
    }
  });
}

// --- First network ---

void AdSandbox::initialize(std::function<void()> done) {
  // Raised in the caller's own call, before anything is queued, so done is not called in this
  // case.
  if (settings_.initialize_throws) throw std::runtime_error("the first ad network did not start (sandbox script)");
  log_.info("AdSandbox: first network initialising");
  later(settings_.latency, [this, done = std::move(done)] {
    queue_.post([this, done] {
      log_.info("AdSandbox: first network ready");
      if (done) done();
    });
  });
}

std::unique_ptr<BannerView> AdSandbox::make_banner(const std::string& unit_id, AdSize size, AdPosition position) {
  // Ids only count up and are not reused, so a late answer for a destroyed ad cannot reach a newer
  // one.
  const std::uint64_t id = next_id_++;
  AdRecord r{Kind::Banner, unit_id};
  r.size = size;
  r.position = position;
  auto view = std::make_unique<Banner>(*this, id);
  // The caller owns the view and the record keeps a plain pointer to it. That pointer stays good
  // because the view's destructor removes the record.
  r.banner = view.get();
  ads_.emplace(id, std::move(r));
  return view;
}

std::unique_ptr<FullScreenAd> AdSandbox::make_interstitial(const std::string& unit_id) {
  const std::uint64_t id = next_id_++;
  auto ad = std::make_unique<FullScreen>(*this, id);
  AdRecord r{Kind::Interstitial, unit_id};
  r.full = ad.get();
  ads_.emplace(id, std::move(r));
  return ad;
}

std::unique_ptr<FullScreenAd> AdSandbox::make_rewarded(const std::string& unit_id) {
  const std::uint64_t id = next_id_++;
  auto ad = std::make_unique<FullScreen>(*this, id);
  AdRecord r{Kind::Rewarded, unit_id};
  r.full = ad.get();
  ads_.emplace(id, std::move(r));
  return ad;
}

// Puts the ad back to "not loaded" and queues an answer. visible is left alone, so a banner on
// screen stays there while it reloads. A second request does not cancel the first; both are
// answered.
void AdSandbox::request_load(std::uint64_t id) {
  auto it = ads_.find(id);
  if (it == ads_.end()) return;
  AdRecord& r = it->second;
  r.loading = true;
  r.loaded = false;
  r.used = false;
  if (r.kind == Kind::Banner)
    log_.info("AdSandbox: load banner " + r.unit + " " + size_text(r.size) + " at " + ad_position_name(r.position));
  else
    log_.info(std::string("AdSandbox: load ") + kind_name(r.kind) + " " + r.unit);
  // The unit is copied because the sandbox thread must not read ads_, and the record may be gone
  // by then.
  later(settings_.latency, [this, id, unit = r.unit] {
    auto error = decide(unit);
    queue_.post([this, id, error = std::move(error)] { deliver_load(id, error); });
  });
}

void AdSandbox::deliver_load(std::uint64_t id, const std::optional<AdError>& error) {
  auto it = ads_.find(id);
  if (it == ads_.end()) return;  // destroyed or replaced meanwhile: nobody hears
  AdRecord& r = it->second;
  r.loading = false;
  const std::string what = std::string(kind_name(r.kind)) + " " + r.unit;
  // Copies: a handler may drop the very ad object whose handler it is.
  if (!error) {
    // Set before the handler is called, so the handler can show the ad right away.
    r.loaded = true;
    log_.info("AdSandbox: " + what + " loaded");
    auto handler = r.banner != nullptr ? r.banner->on_loaded : r.full->on_loaded;
    if (handler) handler();
  } else {
    log_.info("AdSandbox: " + what + " failed to load: " + error->code + " - " + error->message);
    auto handler = r.banner != nullptr ? r.banner->on_failed : r.full->on_failed;
    if (handler) handler(*error);
  }
}

void AdSandbox::remove(std::uint64_t id, bool quiet) {
  auto it = ads_.find(id);
  if (it == ads_.end()) return;
  if (!quiet) log_.info(std::string("AdSandbox: ") + kind_name(it->second.kind) + " " + it->second.unit + " destroyed");
  // If this ad is on screen, showing_ stays set: it has its own copy of the kind and unit, so the
  // ad can still be closed, but its handlers are no longer called.
  ads_.erase(it);
}

void AdSandbox::show_full(std::uint64_t id) {
  auto it = ads_.find(id);
  if (it == ads_.end()) return;
  AdRecord& r = it->second;
  const std::string what = std::string(kind_name(r.kind)) + " " + r.unit;
  if (!r.loaded) {
    log_.info("AdSandbox: show " + what + ": not loaded, nothing shown");
    return;
  }
  if (r.used) {
    log_.info("AdSandbox: show " + what + ": this ad was shown already, nothing shown");
    return;
  }
  if (showing_) {
    log_.info("AdSandbox: show " + what + ": another ad is on screen, nothing shown");
    return;
  }
  // Marked only once the ad really goes on screen, so one refused because another was showing can
  // be tried again later.
  r.used = true;
  const double wait = r.kind == Kind::Rewarded ? settings_.rewarded_seconds : settings_.interstitial_close_after;
  // With the default settings, an ad shown at 20 can be closed at 25 if rewarded and at 23 if not.
  showing_ = Showing{id, r.kind, r.unit, now_, now_ + wait};
  log_.info("AdSandbox: show " + what);
}

bool AdSandbox::close_button_shown() const { return showing_ && now_ + Time::kEpsilon >= showing_->closable_at; }

bool AdSandbox::close_showing() {
  if (!close_button_shown()) return false;
  const Showing s = *showing_;
  // The screen is freed before any callback is queued, so a handler told of the closing can show
  // the next ad at once.
  showing_.reset();
  log_.info(std::string("AdSandbox: ") + kind_name(s.kind) + " " + s.unit + " closed");
  if (s.kind == Kind::UnitInterstitial) {
    UnitAdShowListener* l = std::exchange(showing_listener_, nullptr);
    later(0.0, [this, l, unit = s.unit] {
      queue_.post([this, l, unit] {
        if (listening(l)) l->on_show_completed(unit, "COMPLETED");
      });
    });
    return true;
  }
  // Copied at the moment of closing, so a later change to the settings does not alter a reward
  // already earned.
  const AdReward reward = settings_.reward;
  later(0.0, [this, id = s.id, kind = s.kind, reward] {
    queue_.post([this, id, kind, reward] {
      if (kind == Kind::Rewarded) {
        auto it = ads_.find(id);
        if (it == ads_.end()) return;
        auto earned = it->second.full->on_earned_reward;
        if (earned) earned(reward);
      }
      // Looked up again because the reward handler may have destroyed the ad. The reward is
      // delivered before the closing, in the same callback.
      auto it = ads_.find(id);
      if (it == ads_.end()) return;
      auto closed = it->second.full->on_closed;
      if (closed) closed();
    });
  });
  return true;
}

void AdSandbox::click_showing() {
  if (!showing_) return;
  log_.info(std::string("AdSandbox: ") + kind_name(showing_->kind) + " " + showing_->unit + " clicked");
  // Clicks on the first network's ads are only logged; the second network's listener is told.
  if (showing_->kind != Kind::UnitInterstitial) return;
  UnitAdShowListener* l = showing_listener_;
  later(0.0, [this, l, unit = showing_->unit] {
    queue_.post([this, l, unit] {
      if (listening(l)) l->on_show_clicked(unit);
    });
  });
}

// --- Second network ---

void AdSandbox::initialize(const std::string& game_id, bool test_mode, UnitAdInitListener* listener) {
  listeners_.insert(listener);
  log_.info("AdSandbox: second network initialising, game " + game_id + (test_mode ? ", test mode" : ""));
  std::optional<AdError> error;
  // An empty identifier also fails. The characters are taken as unsigned because isdigit is
  // undefined for negative values.
  const bool digits = !game_id.empty() && std::all_of(game_id.begin(), game_id.end(), [](unsigned char c) {
    return std::isdigit(c) != 0;
  });
  if (!digits) error = AdError{"INVALID_ARGUMENT", "the game identifier must be digits"};
  else if (settings_.unit_init_fails) error = AdError{"INTERNAL_ERROR", "scripted failure"};
  later(settings_.latency, [this, listener, error] {
    queue_.post([this, listener, error] {
      // Recorded even if the listener has been forgotten, since the network is ready either way.
      if (!error) unit_initialized_ = true;
      if (!listening(listener)) return;
      if (error)
        listener->on_initialization_failed(*error);
      else
        listener->on_initialization_complete();
    });
  });
}

void AdSandbox::load(const std::string& unit_id, UnitAdLoadListener* listener) {
  listeners_.insert(listener);
  log_.info("AdSandbox: load unit " + unit_id);
  // Read at the time of the request. If initialising starts at 0 and a load follows at 0.2, with
  // latency 0.5, the load still fails at 0.7 although the network was ready at 0.5. Such a load
  // does not reach decide, so it uses up no scripted failure.
  const bool ready = unit_initialized_;
  later(settings_.latency, [this, unit_id, listener, ready] {
    std::optional<AdError> error =
        ready ? decide(unit_id) : std::optional<AdError>(AdError{"NOT_INITIALIZED", "the network is not initialised"});
    queue_.post([this, unit_id, listener, error = std::move(error)] {
      if (!error) {
        // A set, so loading the same unit twice before showing it still allows one show.
        units_loaded_.insert(unit_id);
        log_.info("AdSandbox: unit " + unit_id + " loaded");
      } else {
        log_.info("AdSandbox: unit " + unit_id + " failed to load: " + error->code + " - " + error->message);
      }
      if (!listening(listener)) return;
      if (error)
        listener->on_unit_failed_to_load(unit_id, *error);
      else
        listener->on_unit_loaded(unit_id);
    });
  });
}

void AdSandbox::show(const std::string& unit_id, UnitAdShowListener* listener) {
  listeners_.insert(listener);
  std::optional<AdError> error;
  if (!unit_initialized_) error = AdError{"NOT_INITIALIZED", "the network is not initialised"};
  else if (showing_) error = AdError{"ALREADY_SHOWING", "another ad is on screen"};
  else if (units_loaded_.erase(unit_id) == 0) error = AdError{"NOT_READY", "unit " + unit_id + " is not loaded"};
  if (!error) {
    // Ad ids start at 1, so 0 matches no record.
    showing_ = Showing{0, Kind::UnitInterstitial, unit_id, now_, now_ + settings_.interstitial_close_after};
    showing_listener_ = listener;
    log_.info("AdSandbox: show unit " + unit_id);
  } else {
    log_.info("AdSandbox: show unit " + unit_id + " failed: " + error->code);
  }
  later(0.0, [this, unit_id, listener, error] {
    queue_.post([this, unit_id, listener, error] {
      if (!listening(listener)) return;
      if (error)
        listener->on_show_failed(unit_id, *error);
      else
        listener->on_show_started(unit_id);
    });
  });
}

void AdSandbox::forget(const void* listener) {
  // Listeners are not owned, so one must be forgotten before it is destroyed. Callbacks already
  // queued test this set before touching the pointer. The match is by address, so pass the same
  // pointer value that was registered.
  listeners_.erase(listener);
  if (showing_listener_ == listener) showing_listener_ = nullptr;
}

std::vector<AdSandbox::BannerState> AdSandbox::visible_banners() const {
  std::vector<BannerState> out;
  // The map is ordered by id, so banners come out in the order they were made.
  for (const auto& [id, r] : ads_)
    if (r.kind == Kind::Banner && r.visible) out.push_back(BannerState{id, r.unit, r.size, r.position});
  return out;
}

}  // namespace eng
