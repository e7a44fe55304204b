/*
 * Takes the player's place and facing once, at start, then fails the level through Level_Manager
 * after a delay. The delay is armed on both branches, so a missing player costs only the pose.
 */
#include "level/LevelFailCaught.h"

#include "level/Level_Manager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace game {

void LevelFailCaught::on_start() {
  if (const eng::SceneObject* player = world().find_with_tag("Player")) {
    transform().set_position(player->transform().position());
    transform().set_rotation(player->transform().rotation());
  } else {
    world().log().error("LevelFailCaught on \"" + game_object().path() +
                        "\": no active object tagged \"Player\" to stand at; the level still fails in 6 s");
  }
  invoke(&LevelFailCaught::OnFail, kFailSeconds);
}

// The manager is looked up when the delay ends, not at start. Its Fail ignores the call if the
// level was won, lost or hidden in the meantime.
void LevelFailCaught::OnFail() {
  if (Level_Manager* manager = Level_Manager::instance().get()) manager->Fail(Level_Manager::FailCause::Caught);
  else
    world().log().error("LevelFailCaught on \"" + game_object().path() + "\": no Level_Manager.instance to fail the level");
}

eng::TypeInfo LevelFailCaught::describe() {
  return eng::TypeBuilder<LevelFailCaught>("LevelFailCaught").method("OnFail", &LevelFailCaught::OnFail).build();
}

}  // namespace game
