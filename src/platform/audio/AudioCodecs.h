#pragma once
// A clip field in scene data is the sound's name ("door"), or null for none. Include where types
// with clip fields are described (it pulls in the JSON reader through TypeBuilder.h).
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/core/Program.h"
#include "platform/core/TypeBuilder.h"

namespace eng {

template <>
struct FieldCodec<AudioClipPtr> {
  static constexpr const char* name = "sound";
  static std::string read(AudioClipPtr& out, const nlohmann::json& j, FieldContext&) {
    out.reset();
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return {};
    if (!j.is_string()) return "expected the name of a sound in assets/sounds, or null";
    Program* p = Program::current_or_null();
    if (p == nullptr) return "no program to find sound files in";
    std::string err;
    out = AudioClipLibrary::find(*p, j.get<std::string>(), err);
    return out ? std::string() : err;
  }
  static std::string text(const AudioClipPtr& v) { return v ? v->name() : "null"; }
};

}  // namespace eng
