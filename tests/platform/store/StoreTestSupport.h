/*
 * Gives each test its own directory on the real disk and the means to look at what a store leaves
 * there. The fixture creates the root first and derives the data directory from it, and its
 * destructor deletes the whole tree. Stores opened through the fixture use the directory set at
 * that moment, so a test can point it elsewhere before opening. The free functions go straight to
 * the file system, so they check results without relying on the store.
 */
#pragma once
// Shared by the store tests: a scratch data directory per test and a quiet, capturing log.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"

namespace eng::test {

inline std::filesystem::path make_scratch_dir() {
  const char* root = std::getenv("PH_TEST_TMP");
  std::filesystem::path base = root != nullptr && *root != '\0' ? root : "/tmp";
  std::filesystem::create_directories(base);
  std::string templ = (base / "store-XXXXXX").string();
  std::vector<char> buf(templ.begin(), templ.end());
  // mkdtemp rewrites the X characters in place, so it needs a writable, zero-terminated buffer.
  buf.push_back('\0');
  if (mkdtemp(buf.data()) == nullptr) ADD_FAILURE() << "mkdtemp under " << base;
  return buf.data();
}

inline std::string read_file(const std::filesystem::path& p) {
  std::string out;
  if (std::FILE* f = std::fopen(p.c_str(), "rb")) {
    char buf[65536];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
  }
  return out;
}

inline void write_file(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline unsigned mode_of(const std::filesystem::path& p) {
  struct stat st {};
  // A missing file yields 0, which fails any comparison with an expected mode such as 0600.
  if (::stat(p.c_str(), &st) != 0) return 0;
  return st.st_mode & 0777;
}

// Files in `dir` whose name contains `part`.
inline std::vector<std::filesystem::path> files_containing(const std::filesystem::path& dir, const std::string& part) {
  std::vector<std::filesystem::path> out;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().find(part) != std::string::npos) out.push_back(e.path());
  return out;
}

class StoreTest : public ::testing::Test {
 public:
  StoreTest() {
    log.set_console(false);
    log.set_capture(true);
  }
  ~StoreTest() override {
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  [[nodiscard]] std::filesystem::path db_path() const { return dir / "prefs.sqlite"; }
  [[nodiscard]] std::unique_ptr<SqliteStore> open(SqliteStoreOptions options = {}) {
    return std::make_unique<SqliteStore>(dir, log, std::move(options));
  }

  // root must stay declared before dir, because members are initialised in declaration order and
  // dir is built from root.
  std::filesystem::path root = make_scratch_dir();
  std::filesystem::path dir = root / "data";  // made by the store, so its creation is tested too
  Log log;
};

}  // namespace eng::test
