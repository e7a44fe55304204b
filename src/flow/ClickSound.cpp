/*
 * Plays the audio source found on the owner's object, or logs its absence.
 */
#include "flow/ClickSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"

namespace game {

void play_click(eng::Behaviour& owner, bool& reported) {
  if (auto* source = owner.get_component<eng::AudioSource>()) {
    source->play();
    return;
  }
  // The flag belongs to the caller and has to last between clicks, or every click would log again.
  if (!reported) {
    owner.program().log().error(owner.type_name() + " on \"" + owner.game_object().path() +
                                "\": no AudioSource on its object; button clicks stay silent");
    reported = true;
  }
}

}  // namespace game
