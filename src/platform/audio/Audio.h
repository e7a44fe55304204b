#pragma once
// Program-wide audio settings and questions, for game code and the scenario runner. Each call acts
// on the program running on this thread.
#include <cstddef>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace eng {

class RecordingOutput;

class Audio {
 public:
  // The global volume every sound is multiplied by (0..1; starts at 1).
  [[nodiscard]] static float listener_volume();
  static void set_listener_volume(float volume);
  // A clip by name; null and an error line if there is none.
  [[nodiscard]] static AudioClipPtr clip(std::string_view name);
  // What started playing so far.
  [[nodiscard]] static RecordingOutput& recording();
  // How many times `clip` started on the object at `object_path` ("Root/Child"; empty: anywhere).
  [[nodiscard]] static std::size_t times_started(std::string_view clip, std::string_view object_path = {});
};

}  // namespace eng
