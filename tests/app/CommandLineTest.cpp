// The executable's options: values, defaults taken from the environment, and bad input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

using app::CommandLine;
using app::CommandLineEnvironment;

// A made-up environment handed to parse(), so results do not depend on the machine's own
// variables. Root falls back to source_dir, and the data folder comes from home. Each call returns
// a fresh copy, which a test may change freely.
CommandLineEnvironment env_without_scenes() {
  CommandLineEnvironment env;
  env.current_dir = "/nowhere/cwd";  // no scenes/build.json here
  env.source_dir = PH_FIXTURES_DIR "/runner-basic";
  env.home = "/home/sam";
  return env;
}

TEST(CommandLine, ReadsEveryOption) {
  // Mixes the two ways to give a value, as the next argument and after an equals sign.
  const auto cl = CommandLine::parse({"--headless", "--scenario", "a.scn", "--data-dir", "/tmp/d", "--platform",
                                      "android", "--screen=1920x1080", "--root", PH_FIXTURES_DIR, "--log-file",
                                      "run.log", "--safe-area", "96,0,48.5,40"},
                                     env_without_scenes());
  // Stops the test here on a parse error, since the checks below read options that would mean
  // nothing then.
  ASSERT_TRUE(cl.ok()) << cl.error;
  const auto& o = cl.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scenario, "a.scn");
  EXPECT_EQ(o.data_dir, "/tmp/d");
  EXPECT_EQ(o.platform, eng::Platform::Android);
  EXPECT_EQ(o.screen_width, 1920);
  EXPECT_EQ(o.screen_height, 1080);
  EXPECT_EQ(o.root, PH_FIXTURES_DIR);
  EXPECT_EQ(o.log_file, "run.log");
  // Insets keep the order they were typed in and may be fractions of a pixel.
  EXPECT_EQ(o.safe_insets, (std::array<float, 4>{96, 0, 48.5f, 40}));
  // Left unset rather than 0, because 0 is itself a time that --seconds accepts.
  EXPECT_FALSE(o.seconds.has_value());

  // Needs its own parse: --scenario is refused together with --seconds and with --autoplay.
  const auto game = CommandLine::parse({"--seconds", "2.5", "--autoplay"}, env_without_scenes());
  ASSERT_TRUE(game.ok()) << game.error;
  EXPECT_DOUBLE_EQ(*game.options.seconds, 2.5);
  EXPECT_TRUE(game.options.autoplay);
  EXPECT_EQ(game.options.autoplay_levels, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));  // all, by default
  // The level after --autoplay is optional: 7 is taken as its value, while --headless is read as
  // the next switch.
  EXPECT_EQ(CommandLine::parse({"--autoplay", "7", "--headless"}, env_without_scenes()).options.autoplay_levels,
            std::vector<int>{7});
  EXPECT_EQ(CommandLine::parse({"--autoplay=all"}, env_without_scenes()).options.autoplay_levels.size(), 10u);
  const auto told = CommandLine::parse({"--autoplay", "--autoplay-verbose", "--autoplay-ignore-hints"}, env_without_scenes());
  ASSERT_TRUE(told.ok()) << told.error;
  EXPECT_EQ(told.options.autoplay_levels.size(), 10u);  // the switch after it is no level
  EXPECT_TRUE(told.options.autoplay_verbose && told.options.autoplay_ignore_hints);
  EXPECT_TRUE(CommandLine::parse({"--help"}, env_without_scenes()).options.help);

  // A losing plan needs a single level, here 2, and the shots folder needs a run without
  // --headless.
  const auto lose = CommandLine::parse({"--autoplay", "2", "--autoplay-plan", "caught", "--autoplay-shots", "shots"},
                                       env_without_scenes());
  ASSERT_TRUE(lose.ok()) << lose.error;
  EXPECT_EQ(lose.options.autoplay_plan, app::AutoplayPlan::Caught);
  EXPECT_EQ(lose.options.autoplay_shots, "shots");
  // The word on the command line is timeout, but the plan it selects is called Idle.
  EXPECT_EQ(CommandLine::parse({"--autoplay=1", "--autoplay-plan=timeout"}, env_without_scenes()).options.autoplay_plan,
            app::AutoplayPlan::Idle);
  // Winning is the one plan that may cover all levels; caught and timeout without a level are
  // errors, as the table of bad options shows.
  EXPECT_TRUE(CommandLine::parse({"--autoplay", "--autoplay-plan", "win"}, env_without_scenes()).ok());  // all, to win
}

TEST(CommandLine, DefaultsComeFromTheEnvironment) {
  auto env = env_without_scenes();
  auto o = CommandLine::parse({}, env).options;
  EXPECT_EQ(o.root, env.source_dir);  // the working folder has no scenes
  EXPECT_EQ(o.data_dir, "/home/sam/.local/share/prankhouse");
  EXPECT_EQ(o.screen_width, 1280);
  EXPECT_EQ(o.screen_height, 720);
  EXPECT_EQ(o.platform, eng::Platform::Other);

  env.current_dir = PH_FIXTURES_DIR "/runner-basic";  // has scenes/build.json
  // Changed as well, so a root equal to current_dir cannot have come from the fallback.
  env.source_dir = "/src";
  // home is still set here, so this also shows that an absolute XDG folder wins over it.
  env.xdg_data_home = "/xdg";
  o = CommandLine::parse({}, env).options;
  EXPECT_EQ(o.root, env.current_dir);
  EXPECT_EQ(o.data_dir, "/xdg/prankhouse");

  env.xdg_data_home = "relative/xdg";  // not absolute: ignored, as the XDG rules say
  EXPECT_EQ(CommandLine::parse({}, env).options.data_dir, "/home/sam/.local/share/prankhouse");

  env.xdg_data_home.clear();
  env.home.clear();
  // With neither folder known, parsing fails and names the option that helps, instead of choosing
  // a place itself. Giving --data-dir makes both variables unnecessary.
  EXPECT_NE(CommandLine::parse({}, env).error.find("pass --data-dir"), std::string::npos);
  EXPECT_TRUE(CommandLine::parse({"--data-dir", "/d"}, env).ok());
}

TEST(CommandLine, BadOptionsSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    // A piece of the expected message, not always the whole, so the wording around it may change.
    // It must not be empty, since an empty piece is found in any text.
    const char* error;
  };
  // Rows with one option test its own value; rows with several mostly test which options go
  // together. Numbers must be read to their end and stay in range: 12a0x720 fails on the letter,
  // 99999x720 on its size, and inf is refused although it can be read as a floating-point number.
  // For --safe-area, 10,,0,0 has four fields, but one is blank.
  const Case cases[] = {
      {{"--fly"}, "unknown option --fly"},
      {{"-x"}, "unknown option -x"},
      {{"game.scn"}, "unexpected argument \"game.scn\""},
      {{"--scenario"}, "--scenario needs a value"},
      {{"--scenario="}, "not empty"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--headless", "--headless"}, "--headless is given twice"},
      {{"--platform", "windows"}, "android, ios or other"},
      {{"--screen", "1280"}, "WIDTHxHEIGHT"},
      {{"--screen", "0x720"}, "WIDTHxHEIGHT"},
      {{"--screen", "1280x-1"}, "WIDTHxHEIGHT"},
      {{"--screen", "99999x720"}, "WIDTHxHEIGHT"},
      {{"--screen", "12a0x720"}, "WIDTHxHEIGHT"},
      {{"--safe-area", "10,0,0"}, "four pixel counts"},
      {{"--safe-area", "10,0,0,0,5"}, "four pixel counts"},
      {{"--safe-area", "10,-1,0,0"}, "four pixel counts"},
      {{"--safe-area", "10,,0,0"}, "four pixel counts"},
      {{"--seconds", "-1"}, "0 or more"},
      {{"--seconds", "soon"}, "0 or more"},
      {{"--seconds", "inf"}, "0 or more"},
      {{"--root", "/nonexistent/root"}, "is not a folder"},
      {{"--autoplay", "--scenario", "a.scn"}, "do not go together"},
      {{"--autoplay", "11"}, "--autoplay takes a level from 1 to 10 or all, not \"11\""},
      {{"--autoplay", "first"}, "--autoplay takes a level from 1 to 10 or all"},
      {{"--autoplay-verbose"}, "--autoplay-verbose goes with --autoplay"},
      {{"--autoplay-ignore-hints", "--headless"}, "--autoplay-ignore-hints goes with --autoplay"},
      {{"--autoplay", "2", "--autoplay-plan", "lose"}, "--autoplay-plan must be win, caught or timeout, not \"lose\""},
      {{"--autoplay-plan", "caught"}, "--autoplay-plan goes with --autoplay LEVEL"},
      {{"--autoplay", "--autoplay-plan", "caught"}, "--autoplay-plan caught loses one level: give it with --autoplay LEVEL"},
      {{"--autoplay", "all", "--autoplay-plan", "timeout"}, "--autoplay-plan timeout loses one level"},
      {{"--autoplay-shots", "d"}, "--autoplay-shots goes with --autoplay"},
      {{"--headless", "--autoplay", "1", "--autoplay-shots", "d"}, "does not go with --headless"},
      {{"--scenario", "a.scn", "--seconds", "3"}, "a scenario says how long"},
      {{"--events", "--banner-test"}, "--events only prints the saved events"},
      {{"--events=1"}, "--events takes no value"},
      {{"--banner-test", "--scenario", "a.scn"}, "--banner-test is for game runs"},
  };
  for (const Case& c : cases) {
    // The environment is complete, so an error can come from the arguments alone.
    const auto cl = CommandLine::parse(c.args, env_without_scenes());
    // A line accepted by mistake fails here too, because its empty error does not contain the
    // piece. The failure text prints args[0], so each row needs at least one argument.
    EXPECT_NE(cl.error.find(c.error), std::string::npos) << c.args[0] << " -> " << cl.error;
  }
}

}  // namespace
