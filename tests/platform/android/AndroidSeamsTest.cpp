// The phone's platform parts, on desktop: SDL's file access (which reads the package's assets on a
// device) reads the data as the data folder does; the phone's front-end makes a program that reads
// its data through it, runs Android's branches and keeps its store where it is told; what only a
// device has says so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/AndroidApp.h"
#include "app/GameBoot.h"
#include "platform/android/AndroidJava.h"
#include "platform/android/AndroidStorage.h"
#include "platform/android/SdlFiles.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/SceneManager.h"
#include "platform/files/FolderFiles.h"

namespace {

namespace fs = std::filesystem;

TEST(AndroidSeams, SdlFileAccessReadsTheDataAsTheFolderDoes) {
  const eng::SdlFiles sdl(std::string(PH_SOURCE_DIR) + "/");
  const eng::FolderFiles folder(PH_SOURCE_DIR);
  for (const char* f : {"scenes/build.json", "scenes/GamePlay.json", "resources/StoreData.json", "assets/textures/crosshair.png"}) {
    const eng::FileRead a = sdl.read(f);
    ASSERT_TRUE(a.ok()) << f << ": " << a.reason;
    EXPECT_EQ(a.bytes, folder.read(f).bytes) << f;
    EXPECT_TRUE(sdl.exists(f)) << f;
  }
  EXPECT_EQ(sdl.read("scenes/Nowhere.json").status, eng::FileStatus::NotFound);
  EXPECT_FALSE(sdl.exists("scenes/Nowhere.json"));
  const eng::FileRead big = sdl.read("scenes/GamePlay.json", 1000, "a scene");
  EXPECT_EQ(big.status, eng::FileStatus::TooLarge);
  EXPECT_NE(big.reason.find("larger than a scene may be"), std::string::npos) << big.reason;
  for (const char* bad : {"../CMakeLists.txt", "/etc/passwd", "scenes//build.json"}) {
    EXPECT_EQ(sdl.read(bad).status, eng::FileStatus::Unreadable) << bad;
    EXPECT_FALSE(sdl.exists(bad)) << bad;
  }
  EXPECT_EQ(eng::SdlFiles().describe(), "package assets");
}

TEST(AndroidSeams, ThePhonesFrontEndReadsThePackageAndKeepsTheStoreWhereItIsTold) {
  const char* tmp = std::getenv("PH_TEST_TMP");
  const fs::path data = (tmp != nullptr ? fs::path(tmp) : fs::temp_directory_path()) / "android-internal";
  fs::remove_all(data);
  std::string why;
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

TEST(AndroidSeams, WhatOnlyADeviceHasSaysSoOnDesktop) {
  std::string why;
  EXPECT_EQ(eng::AndroidStorage::internal_dir(why), "");
  EXPECT_NE(why.find("--data-dir"), std::string::npos) << why;
  EXPECT_FALSE(app::AndroidApp::launch_options(why));
  eng::Log log;
  log.set_console(false);
  EXPECT_EQ(eng::AndroidJava::make_bridge(log, why), nullptr);
  EXPECT_NE(why.find("Android"), std::string::npos) << why;
}

}  // namespace
