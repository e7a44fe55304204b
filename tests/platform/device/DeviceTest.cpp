/*
 * Checks the platform names, then a HeadlessDevice and the openers, largely through what they
 * leave in a Log. An address given to open_address is checked first; an accepted one goes on to
 * the opener, while a refused one stops there with an error entry. Each fixture test starts with a
 * fresh Log, which the device or opener writes to and so must not outlive.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Log.h"
#include "platform/device/HeadlessDevice.h"
#include "platform/core/Platform.h"
#include "platform/device/RecordingOpener.h"
#include "platform/device/SpawnOpener.h"

using namespace eng;

namespace {

struct DeviceTest : ::testing::Test {
  DeviceTest() { log.set_console(false); }
  Log log;
};

}  // namespace

TEST(Platform, ParsesAnyLetterCase) {
  struct Case {
    const char* text;
    std::optional<Platform> expected;
  };
  // Letter case is ignored but nothing is trimmed: "ios " with its trailing blank gives nullopt,
  // as an unlisted name does.
  const Case cases[] = {{"android", Platform::Android}, {"ANDROID", Platform::Android}, {"iOS", Platform::IOS},
                        {"other", Platform::Other},     {"", std::nullopt},             {"ios ", std::nullopt},
                        {"windows", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(parse_platform(c.text), c.expected) << c.text;
  for (Platform p : {Platform::Android, Platform::IOS, Platform::Other}) EXPECT_EQ(parse_platform(to_string(p)), p);
}

TEST_F(DeviceTest, OpensAcceptedAddressesAndRefusesOthersWithOneErrorLine) {
  auto recorder = std::make_unique<RecordingOpener>();
  // Taken before the move: the unique_ptr changes hands but the recorder itself stays where it is,
  // so the reference holds as long as the device keeps the opener.
  RecordingOpener& opened = *recorder;
  HeadlessDevice device(log, {}, std::move(recorder));

  EXPECT_TRUE(device.open_address("market://details?id=com.prankhouse.game"));
  EXPECT_EQ(log.count_containing("Open address: market://details?id=com.prankhouse.game"), 1u);

  EXPECT_FALSE(device.open_address("javascript:alert(1)"));
  // Written raw, the line break would let the rest of this address pass for a log entry of its
  // own; the loop below checks that no captured entry contains one.
  EXPECT_FALSE(device.open_address("https://x.y/\nI [0.000] fake line"));
  EXPECT_EQ(log.error_count(), 2u);
  EXPECT_EQ(log.count_containing("'javascript' is not allowed"), 1u);
  for (const auto& e : log.captured()) EXPECT_EQ(e.text.find('\n'), std::string::npos) << "one line per entry";

  // Three addresses went in, and only the accepted one reached the opener.
  ASSERT_EQ(opened.opened().size(), 1u);
  EXPECT_EQ(opened.opened()[0], "market://details?id=com.prankhouse.game");
}

TEST_F(DeviceTest, SettingsAndState) {
  DeviceSettings settings;
  settings.platform = Platform::IOS;
  settings.application_identifier = "com.a.b";
  settings.store_scheme = "itms-apps";
  settings.locale = "de-DE";
  HeadlessDevice device(log, settings);
  EXPECT_EQ(device.platform(), Platform::IOS);
  EXPECT_EQ(device.application_identifier(), "com.a.b");
  EXPECT_EQ(device.locale().name(), "de-DE");
  EXPECT_TRUE(device.open_address("itms-apps://app/id1"));
  EXPECT_FALSE(device.open_address("market://details?id=com.a.b"));

  EXPECT_FALSE(device.quit_requested());
  device.quit();
  // A repeated quit leaves the request standing and adds no second log entry.
  device.quit();
  EXPECT_TRUE(device.quit_requested());
  EXPECT_EQ(log.count_containing("Quit requested"), 1u);

  EXPECT_TRUE(device.cursor_visible());
  device.set_cursor_visible(false);
  EXPECT_FALSE(device.cursor_visible());

  EXPECT_EQ(device.sleep_timeout(), SleepTimeout::system_setting());
  device.set_sleep_timeout(SleepTimeout::never_sleep());
  EXPECT_EQ(device.sleep_timeout().kind, SleepTimeout::Kind::NeverSleep);
  // Zero seconds is not kept as a timeout but becomes the system setting, while 30 stays 30.
  EXPECT_EQ(SleepTimeout::after_seconds(0), SleepTimeout::system_setting());
  EXPECT_EQ(SleepTimeout::after_seconds(30).seconds, 30);
}

TEST_F(DeviceTest, UnknownLocaleFallsBackToEnglishUsWithANote) {
  DeviceSettings settings;
  settings.locale = "xx-YY";
  HeadlessDevice device(log, settings);
  EXPECT_EQ(device.locale().name(), "en-US");
  EXPECT_EQ(log.count_containing("Unknown locale 'xx-YY'"), 1u);
  // The fallback is logged, but it does not count as an error.
  EXPECT_EQ(log.error_count(), 0u);
}

TEST_F(DeviceTest, SpawnOpenerRunsTheProgramWithoutAShell) {
  SpawnOpener missing(log, "prankhouse-no-such-opener");
  EXPECT_FALSE(missing.open("https://ok.example/"));
  EXPECT_EQ(log.count_containing("prankhouse-no-such-opener was not found"), 1u);

  // `true` ignores its argument; a shell would have run the substitution.
  SpawnOpener opener(log, "true");
  EXPECT_TRUE(opener.open("https://ok.example/$(exit)"));
  // The program `true` succeeds whatever its argument, so this refusal comes from the opener: text
  // that starts with a dash could be taken for an option.
  EXPECT_FALSE(opener.open("-n"));
}
