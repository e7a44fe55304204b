// The phone's platform parts, on desktop: SDL's file access (which reads the package's assets on a
// device) reads the data as the data folder does; what only a device has says so. The phone's
// front-end that puts them together is tested with the app (tests/app/AndroidAppTest.cpp).
#include <gtest/gtest.h>

#include <string>

#include "platform/android/AndroidJava.h"
#include "platform/android/AndroidStorage.h"
#include "platform/android/SdlFiles.h"
#include "platform/core/Log.h"
#include "platform/files/FolderFiles.h"

namespace {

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

TEST(AndroidSeams, WhatOnlyADeviceHasSaysSoOnDesktop) {
  std::string why;
  EXPECT_EQ(eng::AndroidStorage::internal_dir(why), "");
  EXPECT_NE(why.find("--data-dir"), std::string::npos) << why;
  eng::Log log;
  log.set_console(false);
  EXPECT_EQ(eng::AndroidJava::make_bridge(log, why), nullptr);
  EXPECT_NE(why.find("Android"), std::string::npos) << why;
}

}  // namespace
