#pragma once
// Starts making the named sounds (the scenes' music) on a worker thread when it first starts, so
// that they are ready by the time a scene asks for them: the splash waits two seconds anyway. The
// names are plain text, not sound fields: a sound field would make the clip on the spot.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Table.h"

namespace game {

class MusicPrefetch : public eng::Behaviour {
 public:
  static eng::TypeInfo describe();

  eng::Table<std::string> Sounds;

  void on_start() override;
};

}  // namespace game
