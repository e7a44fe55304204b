#pragma once
// The first ad network's SDK as the game sees it: initialise; banner views of a size at a screen
// position; interstitial and rewarded ads made from a unit identifier, loaded with a request, shown
// and destroyed. Callbacks arrive on the main thread (the network hands them over, see
// CallbackQueue), never while a request call is still on the stack. An ad object that was destroyed
// or dropped hears nothing more.
#include <functional>
#include <memory>
#include <string>

#include "platform/adnet/AdTypes.h"

namespace eng {

class BannerView {
 public:
  virtual ~BannerView() = default;
  std::function<void()> on_loaded;
  std::function<void(const AdError&)> on_failed;

  virtual void load(const AdRequest& request) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual void destroy() = 0;
  virtual void set_position(AdPosition position) = 0;
};

class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  std::function<void()> on_loaded;
  std::function<void(const AdError&)> on_failed;
  std::function<void()> on_closed;
  std::function<void(const AdReward&)> on_earned_reward;  // rewarded ads only

  virtual void load(const AdRequest& request) = 0;
  [[nodiscard]] virtual bool is_loaded() const = 0;
  virtual void show() = 0;
  virtual void destroy() = 0;
};

class MobileAdNetwork {
 public:
  virtual ~MobileAdNetwork() = default;
  // May throw when the SDK cannot start; `done` is called (later, on the main thread) once it has.
  virtual void initialize(std::function<void()> done) = 0;
  [[nodiscard]] virtual std::unique_ptr<BannerView> make_banner(const std::string& unit_id, AdSize size,
                                                                AdPosition position) = 0;
  [[nodiscard]] virtual std::unique_ptr<FullScreenAd> make_interstitial(const std::string& unit_id) = 0;
  [[nodiscard]] virtual std::unique_ptr<FullScreenAd> make_rewarded(const std::string& unit_id) = 0;
};

}  // namespace eng
