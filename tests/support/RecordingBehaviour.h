#pragma once
// A test double that writes "Label:handler" to a list kept in program-wide state, so a test can
// check the order of lifecycle calls. Label is its "label" field, else its object's name.
// Registered as "Recording" by register_recording_behaviours; per-frame and GUI calls are recorded
// only when its "frames" field is true (the type has those handlers either way).
// Methods for bindings and delayed calls: Ping(), PingInt(int), PingFloat(float), PingBool(bool),
// PingString(string): each records "Label:Ping(<arg>)".
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Registry.h"

namespace testing_support {

struct Recordings {
  std::vector<std::string> lines;
};

// The list of the current program.
[[nodiscard]] std::vector<std::string>& recordings();

class RecordingBehaviour : public eng::Behaviour {
 public:
  std::string label;
  bool frames = false;

  void on_create() override { record("create"); }
  void on_enable() override { record("enable"); }
  void on_start() override { record("start"); }
  void on_update() override { if (frames) record("update"); }
  void on_gui() override { if (frames) record("gui"); }
  void on_trigger_enter(eng::Collider&) override { record("trigger enter"); }
  void on_trigger_exit(eng::Collider&) override { record("trigger exit"); }
  void on_disable() override { record("disable"); }
  void on_destroy() override { record("destroy"); }

  void Ping() { record("Ping()"); }
  void PingInt(int v) { record("Ping(" + std::to_string(v) + ")"); }
  void PingFloat(float v);
  void PingBool(bool v) { record(std::string("Ping(") + (v ? "true" : "false") + ")"); }
  void PingString(std::string v) { record("Ping(" + v + ")"); }

  void record(const std::string& what);
};

void register_recording_behaviours(eng::Registry& registry);

}  // namespace testing_support
