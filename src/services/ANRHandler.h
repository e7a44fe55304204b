#pragma once
// Starts the watcher plug-in (the Java class com.anr.solace.ProcessExecuter, shipped with the
// build) on builds signed under one of the publisher keystores. The aliases are a build setting
// (resources/PublisherKeystores.json), the build's own alias is its StoreData. One watcher per
// process: a later scene's facade logs the match again but starts nothing more.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/StoreData.h"

namespace eng {
class JavaClass;
class Program;
}  // namespace eng

namespace game {

class ANRHandler {
 public:
  static constexpr const char* kPluginClass = "com.anr.solace.ProcessExecuter";
  static constexpr const char* kKeystoresResource = "PublisherKeystores";

  ANRHandler();
  ~ANRHandler();
  ANRHandler(const ANRHandler&) = delete;
  ANRHandler& operator=(const ANRHandler&) = delete;

  std::optional<StoreData> storeData;
  std::unique_ptr<eng::JavaClass> pluginClass;
  std::vector<std::string> keystores;

  void AnalyseANRThreads();

  // Whether this process has started the watcher.
  [[nodiscard]] static bool watcher_started(eng::Program& program);
};

}  // namespace game
