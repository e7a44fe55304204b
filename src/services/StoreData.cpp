/*
 * Reads the store data resource and checks its declared type before taking the alias.
 */
#include "services/StoreData.h"

#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/device/Resources.h"

namespace game {

std::optional<StoreData> StoreData::load(eng::Program& program) {
  const auto r = program.resources().load(kResourceName);
  if (!r) return std::nullopt;
  if (r->type() != kResourceName) {
    program.log().error(r->file() + ": \"type\" is \"" + r->type() + "\", not \"StoreData\"");
    return std::nullopt;
  }
  // The alias is not checked here, so callers must handle an empty one.
  return StoreData{r->get_string("keystoreAlias")};
}

}  // namespace game
