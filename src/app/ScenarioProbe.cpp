/*
 * Gives scenarios a behaviour whose effects can be read back from the log, from its fields or from
 * the world's time scale. The methods that report something end in say, which puts the label in
 * front and writes to the program's log. register_scenario_behaviours ties the names used in scene
 * data and scenario lines to the members, and must run before a scene that uses the behaviour is
 * loaded.
 */
#include "app/ScenarioProbe.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/device/Clock.h"
#include "platform/device/Device.h"

namespace app {

void ScenarioProbe::on_start() {
  if (!startMessage.empty()) say(startMessage);
}

void ScenarioProbe::say(const std::string& text) {
  // With label "a", the text "count 1" is logged as "a: count 1"; without a label it is logged
  // bare.
  program().log().info(label.empty() ? text : label + ": " + text);
}

void ScenarioProbe::Say(std::string text) { say(text); }

void ScenarioProbe::Count() {
  // Raised before it is logged, so a count of 4 from the scene data gives "count 5" on the first
  // call.
  ++count;
  say("count " + std::to_string(count));
}

void ScenarioProbe::CountLater(float seconds) { invoke(&ScenarioProbe::Count, seconds); }

void ScenarioProbe::SetTimeScale(float scale) { world().time().scale = scale; }

void ScenarioProbe::TouchTarget() { say("target is " + target->name()); }

void ScenarioProbe::SayClock() {
  say("clock " + program().device().clock().now().truncated_to_seconds().to_string());
}

void ScenarioProbe::SayPlatform() { say("platform " + std::string(eng::to_string(program().device().platform()))); }

void ScenarioProbe::Quit() { program().device().quit(); }

void register_scenario_behaviours(eng::Registry& registry) {
  // These strings are what a scenario's `call` and field expectations look up, so renaming one
  // breaks the scenes and scenarios that use it.
  registry.add(eng::TypeBuilder<ScenarioProbe>("ScenarioProbe")
                   .field("label", &ScenarioProbe::label)
                   .field("startMessage", &ScenarioProbe::startMessage)
                   .field("count", &ScenarioProbe::count)
                   .field("value", &ScenarioProbe::value)
                   .field("target", &ScenarioProbe::target)
                   .method("Say", &ScenarioProbe::Say)
                   .method("Count", &ScenarioProbe::Count)
                   .method("CountLater", &ScenarioProbe::CountLater)
                   .method("SetValue", &ScenarioProbe::SetValue)
                   .method("SetTimeScale", &ScenarioProbe::SetTimeScale)
                   .method("TouchTarget", &ScenarioProbe::TouchTarget)
                   .method("SayClock", &ScenarioProbe::SayClock)
                   .method("SayPlatform", &ScenarioProbe::SayPlatform)
                   .method("Quit", &ScenarioProbe::Quit)
                   .build());
}

}  // namespace app
