/*
 * Records handler and method calls as text lines in the state of the current program, and
 * registers the type with its fields and methods so that bindings can reach them by name.
 */
#include "support/RecordingBehaviour.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Program.h"
#include "platform/core/TypeBuilder.h"

namespace testing_support {

// Looked up on each call, so a new program starts with its own list.
std::vector<std::string>& recordings() { return eng::program().state<Recordings>().lines; }

void RecordingBehaviour::PingFloat(float v) { record("Ping(" + eng::float_text(static_cast<double>(v)) + ")"); }

void RecordingBehaviour::record(const std::string& what) {
  // The label is read at the time of the call, so lines recorded before it is set carry the
  // object's name.
  recordings().push_back((label.empty() ? game_object().name() : label) + ":" + what);
}

void register_recording_behaviours(eng::Registry& registry) {
  registry.add(eng::TypeBuilder<RecordingBehaviour>("Recording")
                   .field("label", &RecordingBehaviour::label)
                   .field("frames", &RecordingBehaviour::frames)
                   .method("Ping", &RecordingBehaviour::Ping)
                   .method("PingInt", &RecordingBehaviour::PingInt)
                   .method("PingFloat", &RecordingBehaviour::PingFloat)
                   .method("PingBool", &RecordingBehaviour::PingBool)
                   .method("PingString", &RecordingBehaviour::PingString)
                   .build());
}

}  // namespace testing_support
