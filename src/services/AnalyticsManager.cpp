/*
 * Joins a name and a level number into one event name and hands it to the platform's analytics.
 * The static entry goes through the live component when there is one and straight to the service
 * otherwise. Both ways build the name with the same function, so the recorded event is identical.
 */
#include "services/AnalyticsManager.h"

#include "platform/analytics/Analytics.h"
#include "platform/core/Program.h"
#include "platform/core/TypeBuilder.h"

namespace game {

namespace {
struct AnalyticsStatics {
  eng::Ref<AnalyticsManager> instance;
};
}  // namespace

eng::TypeInfo AnalyticsManager::describe() {
  return eng::TypeBuilder<AnalyticsManager>("AnalyticsManager")
      .shown("instance", [] { return AnalyticsManager::instance(); })
      .build();
}

eng::Ref<AnalyticsManager>& AnalyticsManager::instance() { return eng::program().state<AnalyticsStatics>().instance; }

std::string AnalyticsManager::event_name(const std::string& name, int levelNumber) {
  return name + std::to_string(levelNumber);
}

void AnalyticsManager::record(const std::string& name, int levelNumber) {
  if (AnalyticsManager* live = instance().get()) {
    live->VelAnalyticsEvent(name, levelNumber);
    return;
  }
  // A scene without the component still has the service: the event is not lost.
  eng::Analytics::of(eng::program()).record(event_name(name, levelNumber));
}

// A manager that starts later replaces the earlier one as the target of record().
void AnalyticsManager::on_start() { instance() = this; }

void AnalyticsManager::VelAnalyticsEvent(const std::string& name, int levelNumber) {
  eng::Analytics::of(program()).record(event_name(name, levelNumber));
}

}  // namespace game
