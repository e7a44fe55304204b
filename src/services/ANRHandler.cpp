/*
 * Compares the build's keystore alias with the publisher aliases and, on a match under Android,
 * starts the Java watcher. The constructor reads the alias list once, and AnalyseANRThreads loads
 * the store data afresh at each call before comparing. The started flag sits in the program's
 * state, not in the handler, so a second handler sees what the first one did.
 */
#include "services/ANRHandler.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/device/Device.h"
#include "platform/device/Resources.h"
#include "platform/javabridge/JavaBridge.h"

namespace game {

namespace {
struct WatcherStatics {
  // Goes up only after both Java calls succeed, so a later call can try a failed start again.
  bool started = false;
};

std::vector<std::string> read_keystores(eng::Program& program) {
  std::vector<std::string> out;
  const auto r = program.resources().load(ANRHandler::kKeystoresResource);
  if (!r) {
    program.log().error("ANRHandler: resources/PublisherKeystores.json is missing; no build matches a publisher keystore");
    return out;
  }
  const auto list = r->json().find("keystores");
  if (list == r->json().end() || !list->is_array()) {
    program.log().error(r->file() + ": \"keystores\" must be a list of aliases");
    return out;
  }
  for (const auto& alias : *list)
    if (alias.is_string() && !alias.get<std::string>().empty()) out.push_back(alias.get<std::string>());
  return out;
}
}  // namespace

ANRHandler::ANRHandler() {
  // Types are also made outside a run (to describe their defaults): no list then.
  if (eng::Program* p = eng::Program::current_or_null()) keystores = read_keystores(*p);
}
ANRHandler::~ANRHandler() = default;

bool ANRHandler::watcher_started(eng::Program& program) { return program.state<WatcherStatics>().started; }

void ANRHandler::AnalyseANRThreads() {
  eng::Program& program = eng::program();
  storeData = StoreData::load(program);
  if (!storeData) {
    program.log().error("'storeData' not found, ANR-Threads will not be analysed.");
    return;
  }
  for (const std::string& alias : keystores) {
    // An empty build alias matches nothing.
    if (storeData->keystoreAlias.empty() || alias != storeData->keystoreAlias) continue;
    if (program.device().platform() == eng::Platform::Android) {
      WatcherStatics& w = program.state<WatcherStatics>();
      if (w.started) {
        program.log().info("ANRHandler: the watcher already runs in this process");
      } else if (eng::JavaBridge* bridge = eng::java_bridge(program)) {
        pluginClass = bridge->find_class(kPluginClass);
        // The chain stops at the first failure: "start" is not called unless "create" succeeded.
        if (pluginClass && pluginClass->call_static("create") && pluginClass->call_static("start")) w.started = true;
      }
    }
    // Logged on other platforms too, and when the start failed.
    program.log().info("STORE MATCHED = " + alias);
  }
}

}  // namespace game
