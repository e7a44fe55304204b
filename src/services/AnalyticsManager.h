#pragma once
// Records named custom events with the platform's analytics, the level number folded into the name
// ("LevelStart_" and 3 give "LevelStart_3"). Any component may call it through `instance`.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace eng {
struct TypeInfo;
}

namespace game {

class AnalyticsManager : public eng::Behaviour {
 public:
  [[nodiscard]] static eng::TypeInfo describe();

  // The live manager, set when it first starts; not cleared when it goes.
  [[nodiscard]] static eng::Ref<AnalyticsManager>& instance();
  // The event name: `name` followed directly by the decimal level number.
  [[nodiscard]] static std::string event_name(const std::string& name, int levelNumber);
  // Records through the live manager, or straight with the platform's analytics without one.
  static void record(const std::string& name, int levelNumber);

  void on_start() override;
  void VelAnalyticsEvent(const std::string& name, int levelNumber);
};

}  // namespace game
