/*
 * Reads the two test identifiers from the AdsSettings resource into a plain struct; when the
 * resource does not load, the caller still gets a struct, with both strings empty.
 */
#include "ads/AdsSettings.h"

#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/device/Resources.h"

namespace game {

AdsSettings AdsSettings::load(eng::Program& program) {
  AdsSettings s;
  const auto r = program.resources().load("AdsSettings");
  if (!r) {
    program.log().error("AdsSettings: resources/AdsSettings.json is missing; the second ad network has no test game identifiers");
    return s;
  }
  s.testGameIdAndroid = r->get_string("testGameIdAndroid");
  s.testGameIdIos = r->get_string("testGameIdIos");
  return s;
}

}  // namespace game
