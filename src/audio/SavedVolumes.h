#pragma once
// The two volumes the menu's sound settings save, read back where a scene applies them (the menu's
// own sources, the play scene's music and effects). Keys that were never written read 0.0.
#include "platform/core/Ref.h"

namespace eng {
class AudioSource;
class Store;
}  // namespace eng

namespace game {

struct SavedVolumes {
  float background = 0.0f;
  float effects = 0.0f;

  [[nodiscard]] static SavedVolumes read(const eng::Store& store);
  // Music source := background, effects source := effects. An empty reference is a missing
  // reference, like any scene reference.
  void apply(const eng::Ref<eng::AudioSource>& music, const eng::Ref<eng::AudioSource>& effects_source) const;
};

}  // namespace game
