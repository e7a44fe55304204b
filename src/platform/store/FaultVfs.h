#pragma once
// A fault-injecting SQLite VFS for tests: it wraps the default VFS and makes chosen calls fail, so
// the store's error paths can be driven without a broken disk. The game never registers it.
//
// Open a database with the VFS name kName to route it through here. Faults count calls from the
// moment they are armed: fail(FaultOp::Write, 3, FaultMode::Once) fails the third write after the
// call and lets the rest through; FaultMode::Persistent fails that one and every later one.
#include <cstdint>

namespace eng {

enum class FaultOp { Open, Write, Sync };
enum class FaultMode { Once, Persistent };

class FaultVfs {
 public:
  static constexpr const char* kName = "ph-fault";

  // Registers the VFS (not as the default) on first use; false if SQLite refused it.
  [[nodiscard]] static bool install();

  // Arms a fault for `op`, replacing any armed before. nth counts from 1.
  static void fail(FaultOp op, std::uint32_t nth, FaultMode mode);
  // Every write fails with SQLITE_FULL while on.
  static void set_disk_full(bool on);
  // Main database files open read-only while on, as a file the process may not write would.
  static void set_read_only(bool on);
  // Clears every fault and every counter.
  static void reset();

  // Calls of `op` seen since the last reset, and how many were made to fail.
  [[nodiscard]] static std::uint32_t calls(FaultOp op);
  [[nodiscard]] static std::uint32_t injected();
  // Every call into an open file (reads, writes, locks, shared memory...).
  [[nodiscard]] static std::uint32_t file_calls();
};

}  // namespace eng
