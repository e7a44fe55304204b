// The reading rules every store follows: absent or mistyped keys read the default, has_key sees any
// type. Run against the memory store, the SQLite store, and the SQLite store after a reopen (so the
// file keeps the type of each key, not just its bytes).
#include <functional>
#include <ostream>

#include "StoreTestSupport.h"
#include "platform/store/MemoryStore.h"

namespace eng::test {
namespace {

// One scenario for the key "k": write prepares the store, and the other fields are what each
// getter and has_key must then return.
struct ReadCase {
  const char* name;
  std::function<void(Store&)> write;
  std::int32_t as_int;
  float as_float;
  std::string as_string;
  bool has;
};

// In "last write sets the type", "k" is written as "x", then 1.0f, then 3. Only get_int sees a
// value, 3; the other getters fall back to 0.0f and "", so no trace of the earlier types may
// remain.
const std::vector<ReadCase>& read_cases() {
  static const std::vector<ReadCase> cases = {
      {"absent", [](Store&) {}, 0, 0.0f, "", false},
      {"int", [](Store& s) { s.set_int("k", -7); }, -7, 0.0f, "", true},
      {"float", [](Store& s) { s.set_float("k", 2.5f); }, 0, 2.5f, "", true},
      {"string is not parsed", [](Store& s) { s.set_string("k", "12"); }, 0, 0.0f, "12", true},
      {"empty string still a key", [](Store& s) { s.set_string("k", ""); }, 0, 0.0f, "", true},
      {"zero int still a key", [](Store& s) { s.set_int("k", 0); }, 0, 0.0f, "", true},
      {"last write sets the type",
       [](Store& s) {
         s.set_string("k", "x");
         s.set_float("k", 1.0f);
         s.set_int("k", 3);
       },
       3, 0.0f, "", true},
      {"other keys untouched", [](Store& s) { s.set_int("k2", 9); }, 0, 0.0f, "", false},
  };
  return cases;
}

enum class Backend { Memory, Sqlite, SqliteReopened };

const char* name_of(Backend b) {
  switch (b) {
    case Backend::Memory: return "Memory";
    case Backend::Sqlite: return "Sqlite";
    case Backend::SqliteReopened: return "SqliteReopened";
  }
  return "Unknown";
}
// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter by name in its messages.
void PrintTo(Backend b, std::ostream* os) { *os << name_of(b); }

class StoreReadingTest : public StoreTest, public ::testing::WithParamInterface<Backend> {};

TEST_P(StoreReadingTest, AbsentAndMistypedKeysReadDefaults) {
  for (const ReadCase& c : read_cases()) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<Store> store;
    // Each case starts with no file, or "k" from the case before would still be there. The
    // previous store is already closed, as it lives inside the loop body.
    std::filesystem::remove_all(dir);
    if (GetParam() == Backend::Memory) {
      store = std::make_unique<MemoryStore>();
      c.write(*store);
    } else {
      auto sqlite = open();
      c.write(*sqlite);
      if (GetParam() == Backend::SqliteReopened) {
        ASSERT_TRUE(sqlite->try_commit());
        // The first store must be closed before the second opens. Assigning open() directly would
        // build the new store while the old one still held the file.
        sqlite.reset();
        sqlite = open();
      }
      store = std::move(sqlite);
    }
    EXPECT_EQ(store->get_int("k"), c.as_int);
    EXPECT_EQ(store->get_float("k"), c.as_float);
    EXPECT_EQ(store->get_string("k"), c.as_string);
    EXPECT_EQ(store->has_key("k"), c.has);
  }
  // Reading an absent key or one of another type is normal use and must not log an error.
  EXPECT_EQ(log.error_count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreReadingTest,
                         ::testing::Values(Backend::Memory, Backend::Sqlite, Backend::SqliteReopened),
                         [](const auto& param_info) { return std::string(name_of(param_info.param)); });

}  // namespace
}  // namespace eng::test
