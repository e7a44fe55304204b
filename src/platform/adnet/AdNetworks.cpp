/*
 * Looks up the pair of network pointers kept in the program's state; each getter returns its
 * installed pointer, and when that is null it falls back to the program's one sandbox, making it
 * if need be.
 */
#include "platform/adnet/AdNetworks.h"

#include "platform/adnet/AdSandbox.h"
#include "platform/core/Program.h"

namespace eng {

namespace {
struct Installed {
  MobileAdNetwork* mobile = nullptr;
  UnitAdNetwork* unit = nullptr;
};
}  // namespace

MobileAdNetwork& mobile_ads(Program& program) {
  if (MobileAdNetwork* m = program.state<Installed>().mobile) return *m;
  return AdSandbox::of(program);
}

UnitAdNetwork& unit_ads(Program& program) {
  if (UnitAdNetwork* u = program.state<Installed>().unit) return *u;
  return AdSandbox::of(program);
}

void install_ad_networks(Program& program, MobileAdNetwork* mobile, UnitAdNetwork* unit) {
  program.state<Installed>() = Installed{mobile, unit};
}

}  // namespace eng
