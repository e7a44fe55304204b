/*
 * Chooses which Java bridge a program gets and implements the one that only records. find_class()
 * makes a Recorded, whose static calls are logged and appended to the bridge's calls_, and no Java
 * is run. The choice lives in a per-program BridgeSlot that install_java_bridge() writes and
 * java_bridge() reads.
 */
#include "platform/javabridge/RecordingJavaBridge.h"

#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/device/Device.h"

namespace eng {

// Writes into the bridge through a reference, so it must not outlive it.
class RecordingJavaBridge::Recorded final : public JavaClass {
 public:
  Recorded(RecordingJavaBridge& bridge, std::string name) : bridge_(bridge), name_(std::move(name)) {}
  const std::string& name() const override { return name_; }
  bool call_static(std::string_view method) override {
    std::string call = name_ + "." + std::string(method);
    bridge_.log_.info("JavaBridge: " + call + "()");
    bridge_.calls_.push_back(std::move(call));
    return true;
  }

 private:
  RecordingJavaBridge& bridge_;
  std::string name_;
};

std::unique_ptr<JavaClass> RecordingJavaBridge::find_class(std::string_view qualified_name) {
  return std::make_unique<Recorded>(*this, std::string(qualified_name));
}

namespace {
struct BridgeSlot {
  // Not owned: whoever installs it keeps it alive, and installing null goes back to the default
  // choice.
  JavaBridge* installed = nullptr;
  std::unique_ptr<RecordingJavaBridge> recording;
};
}  // namespace

JavaBridge* java_bridge(Program& program) {
  BridgeSlot& slot = program.state<BridgeSlot>();
  if (slot.installed != nullptr) return slot.installed;
  if (program.device().platform() != Platform::Android) return nullptr;
  if (!slot.recording) slot.recording = std::make_unique<RecordingJavaBridge>(program.log());
  return slot.recording.get();
}

void install_java_bridge(Program& program, JavaBridge* bridge) { program.state<BridgeSlot>().installed = bridge; }

}  // namespace eng
