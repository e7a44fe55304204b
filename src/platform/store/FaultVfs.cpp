/*
 * Puts a layer between SQLite and its default VFS that passes calls on and can turn opens, writes
 * and syncs into errors. register_vfs fills in fault_vfs, v_open pairs each opened file with the
 * real VFS's own file, and the functions in fault_methods then forward to that file. The static
 * FaultVfs methods change one process-wide FaultState, which v_open, f_write and f_sync consult on
 * their way through. install() has to succeed before a database is opened under this VFS name,
 * since the forwarding relies on base_vfs.
 */
#include "platform/store/FaultVfs.h"

#include <sqlite3.h>

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>

namespace eng {
namespace {

struct OpState {
  // Keeps counting through arming and firing; only reset() sets it back to zero.
  std::uint32_t calls = 0;
  std::uint32_t armed_at = 0;  // `calls` when the fault was armed
  std::uint32_t nth = 0;       // 0: nothing armed
  FaultMode mode = FaultMode::Once;
};

// SQLite may call in from any connection's thread, so the fault state sits behind one lock.
struct FaultState {
  std::mutex mutex;
  // One slot per FaultOp, indexed by the enum's value. A new enumerator needs a larger array, or
  // at() in op_state throws.
  std::array<OpState, 3> ops;
  bool disk_full = false;
  bool read_only = false;
  std::uint32_t injected = 0;
};

FaultState& state() {
  static FaultState s;
  return s;
}

// Takes no lock itself: the caller must already hold s.mutex, which is not recursive.
OpState& op_state(FaultState& s, FaultOp op) { return s.ops.at(static_cast<std::size_t>(op)); }

// Counts one call of `op` and says whether it is to fail.
bool should_fail(FaultOp op) {
  FaultState& s = state();
  const std::lock_guard lock(s.mutex);
  OpState& o = op_state(s, op);
  ++o.calls;
  if (o.nth == 0) return false;
  // The call has counted itself already, so the first one after arming gives 1. Armed at calls = 5
  // with nth = 3, calls 6 and 7 pass and call 8 gives 3 and fails.
  const std::uint32_t since = o.calls - o.armed_at;
  bool fail = false;
  if (o.mode == FaultMode::Once) {
    fail = since == o.nth;
    // Zero disarms the operation, so a Once fault hits a single call. A Persistent one leaves nth
    // alone and keeps failing until it is replaced or reset.
    if (fail) o.nth = 0;
  } else {
    fail = since >= o.nth;
  }
  if (fail) ++s.injected;
  return fail;
}

// Asking counts as an injected failure while the flag is on, so ask once per write and then really
// fail that write.
bool disk_full_now() {
  FaultState& s = state();
  const std::lock_guard lock(s.mutex);
  if (s.disk_full) ++s.injected;
  return s.disk_full;
}

sqlite3_vfs* base_vfs = nullptr;
// Atomic and outside the mutex, so forwarding a read or a lock does not have to wait for the fault
// state.
std::atomic<std::uint32_t> g_file_calls{0};

// Our file: the wrapper's header, followed in the same allocation by the real VFS's file.
struct FaultFile {
  // Must stay the first member: SQLite hands back a pointer to this header, and real_of casts it
  // to the whole FaultFile.
  sqlite3_file header;
  sqlite3_file* real;
};

// Also does the counting for file_calls(), so each forwarding function calls it once. A write or
// sync failed on purpose returns earlier and is not counted there.
sqlite3_file* real_of(sqlite3_file* f) {
  g_file_calls.fetch_add(1, std::memory_order_relaxed);
  return reinterpret_cast<FaultFile*>(f)->real;
}

int f_close(sqlite3_file* f) {
  sqlite3_file* r = real_of(f);
  return r->pMethods->xClose(r);
}
int f_read(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
  sqlite3_file* r = real_of(f);
  return r->pMethods->xRead(r, buf, n, off);
}
int f_write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
  // Checked before should_fail, so a write refused for a full disk neither adds to the Write count
  // nor uses up an armed fault.
  if (disk_full_now()) return SQLITE_FULL;
  if (should_fail(FaultOp::Write)) return SQLITE_IOERR_WRITE;
  sqlite3_file* r = real_of(f);
  return r->pMethods->xWrite(r, buf, n, off);
}
int f_truncate(sqlite3_file* f, sqlite3_int64 size) {
  sqlite3_file* r = real_of(f);
  return r->pMethods->xTruncate(r, size);
}
int f_sync(sqlite3_file* f, int flags) {
  // The real sync is skipped, but data from earlier writes has already gone to the real file.
  if (should_fail(FaultOp::Sync)) return SQLITE_IOERR_FSYNC;
  sqlite3_file* r = real_of(f);
  return r->pMethods->xSync(r, flags);
}
int f_file_size(sqlite3_file* f, sqlite3_int64* size) {
  sqlite3_file* r = real_of(f);
  return r->pMethods->xFileSize(r, size);
}
int f_lock(sqlite3_file* f, int level) {
  sqlite3_file* r = real_of(f);
  return r->pMethods->xLock(r, level);
}
int f_unlock(sqlite3_file* f, int level) {
  sqlite3_file* r = real_of(f);
  return r->pMethods->xUnlock(r, level);
}
int f_check_reserved(sqlite3_file* f, int* out) {
  sqlite3_file* r = real_of(f);
  return r->pMethods->xCheckReservedLock(r, out);
}
int f_file_control(sqlite3_file* f, int op, void* arg) {
  sqlite3_file* r = real_of(f);
  return r->pMethods->xFileControl(r, op, arg);
}
int f_sector_size(sqlite3_file* f) {
  sqlite3_file* r = real_of(f);
  return r->pMethods->xSectorSize(r);
}
int f_device_characteristics(sqlite3_file* f) {
  sqlite3_file* r = real_of(f);
  return r->pMethods->xDeviceCharacteristics(r);
}
int f_shm_map(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  sqlite3_file* r = real_of(f);
  // fault_methods announces version 3 whatever the real file offers, so the shared-memory and
  // fetch functions must check the real version before using pointers an older table does not
  // have.
  if (r->pMethods->iVersion < 2) return SQLITE_IOERR_SHMMAP;
  return r->pMethods->xShmMap(r, region, size, extend, out);
}
int f_shm_lock(sqlite3_file* f, int offset, int n, int flags) {
  sqlite3_file* r = real_of(f);
  if (r->pMethods->iVersion < 2) return SQLITE_IOERR_SHMLOCK;
  return r->pMethods->xShmLock(r, offset, n, flags);
}
void f_shm_barrier(sqlite3_file* f) {
  sqlite3_file* r = real_of(f);
  if (r->pMethods->iVersion >= 2) r->pMethods->xShmBarrier(r);
}
int f_shm_unmap(sqlite3_file* f, int delete_flag) {
  sqlite3_file* r = real_of(f);
  if (r->pMethods->iVersion < 2) return SQLITE_OK;
  return r->pMethods->xShmUnmap(r, delete_flag);
}
int f_fetch(sqlite3_file* f, sqlite3_int64 off, int n, void** out) {
  sqlite3_file* r = real_of(f);
  if (r->pMethods->iVersion < 3) {
    *out = nullptr;
    // Success with a null pointer tells SQLite that no mapped page is to be had, and it falls back
    // to xRead.
    return SQLITE_OK;
  }
  return r->pMethods->xFetch(r, off, n, out);
}
int f_unfetch(sqlite3_file* f, sqlite3_int64 off, void* p) {
  sqlite3_file* r = real_of(f);
  if (r->pMethods->iVersion < 3) return SQLITE_OK;
  return r->pMethods->xUnfetch(r, off, p);
}

// Filled by position, so the entries must keep the order of sqlite3_io_methods; the leading 3 is
// the interface version.
const sqlite3_io_methods fault_methods = {
    3,        f_close,          f_read,         f_write,          f_truncate,
    f_sync,   f_file_size,      f_lock,         f_unlock,         f_check_reserved,
    f_file_control, f_sector_size, f_device_characteristics, f_shm_map, f_shm_lock,
    f_shm_barrier,  f_shm_unmap,   f_fetch,      f_unfetch,
};

int v_open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out_flags) {
  auto* ff = reinterpret_cast<FaultFile*>(f);
  ff->header.pMethods = nullptr;  // SQLite must not close a file whose open failed
  if (should_fail(FaultOp::Open)) return SQLITE_CANTOPEN;
  // The real file starts right behind our header, in the room register_vfs reserved through
  // szOsFile.
  ff->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + sizeof(FaultFile));
  if ((flags & SQLITE_OPEN_MAIN_DB) != 0) {
    FaultState& s = state();
    const std::lock_guard lock(s.mutex);
    // READWRITE | CREATE | MAIN_DB (0x106) becomes READONLY | MAIN_DB (0x101). WAL and journal
    // files keep their flags, and a file already open is not affected.
    if (s.read_only) flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  const int rc = base_vfs->xOpen(base_vfs, name, ff->real, flags, out_flags);
  // Follows the real file's pMethods, not rc: if a failed open still left methods there, SQLite
  // must call our xClose so that the real file gets closed.
  if (ff->real->pMethods != nullptr) ff->header.pMethods = &fault_methods;
  return rc;
}
// These forwarders pass base_vfs, not the pointer they were given, because the real VFS may read
// its own fields through it.
int v_delete(sqlite3_vfs*, const char* name, int sync_dir) { return base_vfs->xDelete(base_vfs, name, sync_dir); }
int v_access(sqlite3_vfs*, const char* name, int flags, int* out) {
  return base_vfs->xAccess(base_vfs, name, flags, out);
}
int v_full_pathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return base_vfs->xFullPathname(base_vfs, name, n, out);
}
void* v_dl_open(sqlite3_vfs*, const char* name) { return base_vfs->xDlOpen(base_vfs, name); }
void v_dl_error(sqlite3_vfs*, int n, char* msg) { base_vfs->xDlError(base_vfs, n, msg); }
void (*v_dl_sym(sqlite3_vfs*, void* h, const char* sym))(void) { return base_vfs->xDlSym(base_vfs, h, sym); }
void v_dl_close(sqlite3_vfs*, void* h) { base_vfs->xDlClose(base_vfs, h); }
int v_randomness(sqlite3_vfs*, int n, char* out) { return base_vfs->xRandomness(base_vfs, n, out); }
int v_sleep(sqlite3_vfs*, int us) { return base_vfs->xSleep(base_vfs, us); }
int v_current_time(sqlite3_vfs*, double* out) { return base_vfs->xCurrentTime(base_vfs, out); }
int v_get_last_error(sqlite3_vfs*, int n, char* out) {
  return base_vfs->xGetLastError != nullptr ? base_vfs->xGetLastError(base_vfs, n, out) : 0;
}
int v_current_time_int64(sqlite3_vfs*, sqlite3_int64* out) {
  if (base_vfs->iVersion >= 2 && base_vfs->xCurrentTimeInt64 != nullptr)
    return base_vfs->xCurrentTimeInt64(base_vfs, out);
  // The older call gives the Julian day as a fraction, and the newer one wants milliseconds:
  // 2440587.5 days x 86400000 is 210866760000000.
  double days = 0.0;
  const int rc = base_vfs->xCurrentTime(base_vfs, &days);
  *out = static_cast<sqlite3_int64>(days * 86400000.0);
  return rc;
}

sqlite3_vfs fault_vfs;

bool register_vfs() {
  if (sqlite3_initialize() != SQLITE_OK) return false;
  base_vfs = sqlite3_vfs_find(nullptr);
  if (base_vfs == nullptr) return false;
  std::memset(&fault_vfs, 0, sizeof fault_vfs);
  fault_vfs.iVersion = 2;
  // SQLite allocates this many bytes per file, so it must cover our header and the real VFS's file
  // behind it; anything less would let the real open write past the end.
  fault_vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + base_vfs->szOsFile;
  fault_vfs.mxPathname = base_vfs->mxPathname;
  fault_vfs.zName = FaultVfs::kName;
  fault_vfs.xOpen = v_open;
  fault_vfs.xDelete = v_delete;
  fault_vfs.xAccess = v_access;
  fault_vfs.xFullPathname = v_full_pathname;
  fault_vfs.xDlOpen = v_dl_open;
  fault_vfs.xDlError = v_dl_error;
  fault_vfs.xDlSym = v_dl_sym;
  fault_vfs.xDlClose = v_dl_close;
  fault_vfs.xRandomness = v_randomness;
  fault_vfs.xSleep = v_sleep;
  fault_vfs.xCurrentTime = v_current_time;
  fault_vfs.xGetLastError = v_get_last_error;
  fault_vfs.xCurrentTimeInt64 = v_current_time_int64;
  return sqlite3_vfs_register(&fault_vfs, 0) == SQLITE_OK;
}

}  // namespace

bool FaultVfs::install() {
  // The static runs the registration once, even with several threads calling. A failure is
  // remembered too: later calls return false without trying again.
  static const bool ok = register_vfs();
  return ok;
}

void FaultVfs::fail(FaultOp op, std::uint32_t nth, FaultMode mode) {
  FaultState& s = state();
  const std::lock_guard lock(s.mutex);
  OpState& o = op_state(s, op);
  // Remembers the count instead of clearing it, so calls() keeps its total while nth is measured
  // from here. An nth of 0 disarms the operation.
  o.armed_at = o.calls;
  o.nth = nth;
  o.mode = mode;
}

void FaultVfs::set_disk_full(bool on) {
  FaultState& s = state();
  const std::lock_guard lock(s.mutex);
  s.disk_full = on;
}

void FaultVfs::set_read_only(bool on) {
  FaultState& s = state();
  const std::lock_guard lock(s.mutex);
  s.read_only = on;
}

void FaultVfs::reset() {
  FaultState& s = state();
  const std::lock_guard lock(s.mutex);
  // Clears the counts and armed_at together, so any armed fault is gone and the next one is
  // measured from zero.
  s.ops = {};
  s.disk_full = false;
  s.read_only = false;
  s.injected = 0;
  g_file_calls = 0;
}

std::uint32_t FaultVfs::calls(FaultOp op) {
  FaultState& s = state();
  const std::lock_guard lock(s.mutex);
  return op_state(s, op).calls;
}

std::uint32_t FaultVfs::file_calls() { return g_file_calls.load(); }

std::uint32_t FaultVfs::injected() {
  FaultState& s = state();
  const std::lock_guard lock(s.mutex);
  return s.injected;
}

}  // namespace eng
