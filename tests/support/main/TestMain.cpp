// The main of every test program. CTest runs each test case in a process of its own, many at once,
// so each process gets a scratch folder of its own (PH_TEST_TMP and TMPDIR), removed at the end.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const char* base = std::getenv("PH_TEST_TMP");
  std::error_code ec;
  const fs::path root = fs::path(base != nullptr && *base != '\0' ? base : "/tmp") /
                        ("ph-" + std::to_string(::getpid()));
  fs::remove_all(root, ec);
  fs::create_directories(root, ec);
  ::setenv("PH_TEST_TMP", root.c_str(), 1);
  ::setenv("TMPDIR", root.c_str(), 1);
  ::testing::InitGoogleTest(&argc, argv);
  const int rc = RUN_ALL_TESTS();
  fs::remove_all(root, ec);
  return rc;
}
