#include "flow/unlock.h"

#include "flow/SavedKeys.h"
#include "platform/core/DataReport.h"
#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/Store.h"

namespace game {

void unlock::on_start() {
  eng::Store& store = program().store();
  // Replaying an earlier level lowers "Unlock"; the high-water mark never goes down.
  if (store.get_int(keys::kUnlockStatus) < store.get_int(keys::kUnlock))
    store.set_int(keys::kUnlockStatus, store.get_int(keys::kUnlock));
  // Level 1 is open whatever the saved keys hold (a damaged or negative count must not lock it).
  for (int i = 0; (i == 0 || i <= store.get_int(keys::kUnlockStatus)) && i < Locks.count(); ++i)
    Locks[i]->set_active(false);
}

void unlock::on_check(eng::DataReport& report) const {
  report.entries("Locks", Locks.size(), 10, "one over each level button");
  report.all_set("Locks", Locks);
}

eng::TypeInfo unlock::describe() {
  return eng::TypeBuilder<unlock>("unlock").field("Locks", &unlock::Locks).field("loci", &unlock::loci).build();
}

}  // namespace game
