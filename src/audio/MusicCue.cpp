/*
 * Switches one audio source between two clips by polling a list of objects on each update. The
 * source's own clip is remembered at the start, and cued_ holds the last answer, so that the
 * source is touched only on a change.
 */
#include "audio/MusicCue.h"

#include "platform/audio/AudioCodecs.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/DataReport.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

namespace game {

void MusicCue::on_start() { own_ = Music->clip; }

bool MusicCue::any_active() const {
  // Empty entries are skipped, and an empty list never cues.
  for (const auto& o : While)
    if (const eng::SceneObject* obj = o.get(); obj != nullptr && obj->active_in_hierarchy()) return true;
  return false;
}

// A look at a few flags a frame: the cut scenes need not know about the music.
void MusicCue::on_update() {
  const bool now = any_active();
  // Only a change goes further: calling play() on each update would keep starting the clip over.
  if (now == cued_) return;
  cued_ = now;
  eng::AudioSource& music = *Music;
  music.clip = cued_ ? Clip : own_;
  // Set on both changes, so the source's own clip loops too once it is back.
  music.loop = true;
  if (music.clip) music.play();
  program().log().info(std::string("MusicCue: ") + (music.clip ? music.clip->name() : "no clip") + " plays");
}

void MusicCue::on_check(eng::DataReport& report) const {
  report.set("Music", Music.get() != nullptr, "no music to change");
  report.set("Clip", Clip != nullptr, "the cue would silence the music");
  report.all_set("While", While);
}

eng::TypeInfo MusicCue::describe() {
  return eng::TypeBuilder<MusicCue>("MusicCue")
      .field("Music", &MusicCue::Music)
      .field("Clip", &MusicCue::Clip)
      .field("While", &MusicCue::While)
      .property("cued", [](const MusicCue& c) { return c.cued(); })
      .build();
}

}  // namespace game
