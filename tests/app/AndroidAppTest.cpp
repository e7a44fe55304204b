// The phone's front-end on desktop: it makes a program that reads its data through SDL's file
// access (the package's assets on a device), runs Android's branches and keeps its store where it
// is told, and without a device's storage it needs its data folder given.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/AndroidApp.h"
#include "app/GameBoot.h"
#include "platform/core/Program.h"
#include "platform/core/SceneManager.h"
#include "platform/files/FileSource.h"

namespace {

namespace fs = std::filesystem;

TEST(AndroidApp, ThePhonesFrontEndReadsThePackageAndKeepsTheStoreWhereItIsTold) {
  std::string why;
  // Off a device there is no internal storage: the front-end needs its data folder given.
  EXPECT_FALSE(app::AndroidApp::launch_options(why));
  const char* tmp = std::getenv("PH_TEST_TMP");
  const fs::path data = (tmp != nullptr ? fs::path(tmp) : fs::temp_directory_path()) / "android-internal";
  fs::remove_all(data);
  const std::optional<app::AppOptions> options = app::AndroidApp::launch_options(why, data.string());
  ASSERT_TRUE(options) << why;
  EXPECT_EQ(options->platform, eng::Platform::Android);
  EXPECT_EQ(options->data_dir, data.string());

  app::AndroidApp front(*options);
  eng::ProgramOptions p = app::GameBoot::program_options(*options, options->root);
  front.configure(p);
  p.log_console = false;
  p.headless = true;  // no window is opened here
  eng::Program program(p);
  // The tests run in the source folder, which is where SDL's file access looks off a device.
  EXPECT_EQ(program.files().describe(), "package assets");
  EXPECT_FALSE(program.scenes().build_list().empty());
  EXPECT_EQ(program.options().platform, eng::Platform::Android);
  EXPECT_EQ(program.options().data_dir, data.string());
}

}  // namespace
