/*
 * Asks the clip library, once at the start, to prefetch each sound named in Sounds; an empty table
 * asks for nothing.
 */
#include "audio/MusicPrefetch.h"

#include "platform/audio/AudioClipLibrary.h"
#include "platform/core/Program.h"
#include "platform/core/TypeBuilder.h"

namespace game {

void MusicPrefetch::on_start() {
  for (const std::string& name : Sounds) eng::AudioClipLibrary::prefetch(program(), name);
}

eng::TypeInfo MusicPrefetch::describe() {
  return eng::TypeBuilder<MusicPrefetch>("MusicPrefetch").field("Sounds", &MusicPrefetch::Sounds).build();
}

}  // namespace game
