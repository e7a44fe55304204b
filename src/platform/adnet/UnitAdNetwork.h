#pragma once
// The second ad network's SDK as the game sees it: initialise with a game identifier, a test-mode
// flag and a listener; load and show an ad unit by identifier with listeners. Listeners are told on
// the main thread; one that goes away calls forget() first, and hears nothing more.
#include <string>

#include "platform/adnet/AdTypes.h"

namespace eng {

class UnitAdInitListener {
 public:
  virtual ~UnitAdInitListener() = default;
  virtual void on_initialization_complete() = 0;
  virtual void on_initialization_failed(const AdError& error) = 0;
};

class UnitAdLoadListener {
 public:
  virtual ~UnitAdLoadListener() = default;
  virtual void on_unit_loaded(const std::string& unit_id) = 0;
  virtual void on_unit_failed_to_load(const std::string& unit_id, const AdError& error) = 0;
};

class UnitAdShowListener {
 public:
  virtual ~UnitAdShowListener() = default;
  virtual void on_show_failed(const std::string& unit_id, const AdError& error) = 0;
  virtual void on_show_started(const std::string& unit_id) = 0;
  virtual void on_show_clicked(const std::string& unit_id) = 0;
  // `state` is the SDK's word: "COMPLETED" or "SKIPPED".
  virtual void on_show_completed(const std::string& unit_id, const std::string& state) = 0;
};

class UnitAdNetwork {
 public:
  virtual ~UnitAdNetwork() = default;
  virtual void initialize(const std::string& game_id, bool test_mode, UnitAdInitListener* listener) = 0;
  [[nodiscard]] virtual bool is_initialized() const = 0;
  virtual void load(const std::string& unit_id, UnitAdLoadListener* listener) = 0;
  virtual void show(const std::string& unit_id, UnitAdShowListener* listener) = 0;
  // The listener is going away: nothing pending reaches it.
  virtual void forget(const void* listener) = 0;
};

}  // namespace eng
