// The scenario language as written: each command's arguments, the TEXT and comment rules, and the
// error a bad line gives (file, line, reason) before anything runs.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/ScenarioParser.h"

namespace {

using app::CommandKind;
using app::ScenarioCommand;
using app::ScenarioParser;

// Feeds scenario text to ScenarioParser and checks the commands or errors it returns, without
// running any command. The single-line helper expects one clean command and returns a default one
// when there is none, so a failed parse shows up as a failed check and not as a read from an empty
// vector. Good lines pin the parsed arguments, and tables of bad lines pin the line number and
// part of the reason. The later tests cover rules that span several lines or the whole file: the
// cap on errors, the order of root and platform, and input that cannot be read as text.
ScenarioCommand only_command(const std::string& line) {
  const app::ScenarioParse p = ScenarioParser::parse(line, "t.scn");
  EXPECT_TRUE(p.ok()) << line << " -> " << (p.errors.empty() ? "" : p.errors[0].message());
  EXPECT_EQ(p.scenario.commands.size(), 1u) << line;
  return p.scenario.commands.empty() ? ScenarioCommand{} : p.scenario.commands[0];
}

TEST(ScenarioParser, ReadsEveryCommandsArguments) {
  {
    // Quotes let a path contain a space; the words after it are still split into behaviour, method
    // and argument.
    auto c = only_command("call \"Canvas/Main Camera\" Door Open 3");
    EXPECT_EQ(c.kind, CommandKind::Call);
    EXPECT_EQ(c.path, "Canvas/Main Camera");
    EXPECT_EQ(c.behaviour, "Door");
    EXPECT_EQ(c.name, "Open");
    EXPECT_TRUE(c.has_text);
    // The argument stays text at this stage. Whether it suits the method is only decided when the
    // call runs, which is why a call with a wrong argument fails in the runner tests and not here.
    EXPECT_EQ(c.text, "3");
  }
  {
    // An empty text could mean either no argument or an empty one, so has_text is what tells the
    // two calls apart.
    auto c = only_command("call Menu Main_Menu Play");
    EXPECT_FALSE(c.has_text);
    auto e = only_command("call Menu Main_Menu SetName \"\"");
    EXPECT_TRUE(e.has_text);  // an empty string argument, written on purpose
    EXPECT_EQ(e.text, "");
  }
  {
    auto c = only_command("wait 1.5");
    EXPECT_EQ(c.kind, CommandKind::Wait);
    // Seconds become frames during parsing, at 60 a second: 1.5 × 60 = 90. For 0.01 s the product
    // is 0.6, which gives 1.
    EXPECT_EQ(c.count, 90);
    EXPECT_EQ(only_command("wait 0.01").count, 1);  // rounded to whole frames
    EXPECT_EQ(only_command("frames 7").count, 7);
  }
  {
    auto c = only_command("clock 2026-02-28 23:59:59");
    EXPECT_EQ(c.kind, CommandKind::ClockSet);
    EXPECT_EQ(c.when.to_string(), "2026-02-28 23:59:59");
    // A leading sign makes the argument a shift and not a date. The suffixes s, m, h and d set the
    // unit, and a bare number counts as seconds, so +2 is two seconds and +1d is 24 hours.
    EXPECT_EQ(only_command("clock +90s").shift, std::chrono::seconds(90));
    EXPECT_EQ(only_command("clock +2").shift, std::chrono::seconds(2));
    EXPECT_EQ(only_command("clock -3h").shift, -std::chrono::hours(3));
    EXPECT_EQ(only_command("clock +1d").shift, std::chrono::hours(24));
    EXPECT_EQ(only_command("clock +5m").shift, std::chrono::minutes(5));
  }
  {
    auto c = only_command("pref float Volume 0.5");
    EXPECT_EQ(c.pref, app::PrefType::Float);
    EXPECT_DOUBLE_EQ(c.number, 0.5);
    EXPECT_EQ(only_command("pref int Coins -3").int_value, -3);
    EXPECT_EQ(only_command("pref string Name \"Ann Lee\"").text, "Ann Lee");
    // The expected string is the rest of the line, so it may hold spaces without quotes, and it
    // gives the same text as the quoted form above.
    auto e = only_command("expect pref string Name Ann Lee");
    EXPECT_EQ(e.kind, CommandKind::ExpectPref);
    EXPECT_EQ(e.text, "Ann Lee");
  }
  // Capitals are accepted in the platform name, and the root test further down uses lower-case
  // ios. Command words are stricter: "Boot" is an error.
  EXPECT_EQ(only_command("platform IOS").platform, eng::Platform::IOS);
  // An empty path is how "no object" reaches the runner: for aim it means no target, for dump it
  // means the whole tree.
  EXPECT_EQ(only_command("aim none").path, "");
  EXPECT_EQ(only_command("aim Door").path, "Door");
  EXPECT_EQ(only_command("dump").path, "");
  EXPECT_DOUBLE_EQ(only_command("slide Canvas/Volume 0.25").number, 0.25);
  EXPECT_TRUE(only_command("expect active Door true").flag);
  EXPECT_FALSE(only_command("expect enabled Door Door_Open false").flag);
  EXPECT_EQ(only_command("expect log-count 3 Door opened").count, 3);
  EXPECT_EQ(only_command("expect field Player Stats pos (1, 2, 3)").text, "(1, 2, 3)");
  EXPECT_DOUBLE_EQ(only_command("expect timescale 0").number, 0.0);
  EXPECT_EQ(only_command("expect scene GamePlay").path, "GamePlay");
  EXPECT_EQ(only_command("screenshot shots/menu.png").path, "shots/menu.png");
  {
    auto c = only_command("expect position Player 1 -2.5 3");
    EXPECT_EQ(c.kind, CommandKind::ExpectPosition);
    // The extra parentheses keep the commas in the template arguments and the braces from being
    // taken as separators between macro arguments.
    EXPECT_EQ(c.point, (std::array<double, 3>{1, -2.5, 3}));
    // The tolerance is optional. When it is left out the parser fills in its own constant, so the
    // runner gets a usable value either way; a fourth number, as in the next line, replaces it.
    EXPECT_DOUBLE_EQ(c.tolerance, ScenarioParser::kPositionTolerance);
    EXPECT_DOUBLE_EQ(only_command("expect position Player 1 2 3 0.5").tolerance, 0.5);
    auto y = only_command("expect yaw Player 90");
    EXPECT_DOUBLE_EQ(y.number, 90.0);
    EXPECT_DOUBLE_EQ(y.tolerance, ScenarioParser::kYawTolerance);
    EXPECT_EQ(only_command("expect plays Music 2").count, 2);
    EXPECT_FALSE(only_command("expect parameter Door IsOpen false").flag);
    EXPECT_EQ(only_command("walk-to \"Landing/Old Chest\"").path, "Landing/Old Chest");
    EXPECT_EQ(only_command("look-at Table/Pot").kind, CommandKind::LookAt);
    EXPECT_DOUBLE_EQ(only_command("expect near Kitchen 0.5").number, 0.5);
  }
  {
    // wait-until takes any expectation; a last word of seconds with its `s` is the timeout.
    auto w = only_command("wait-until state Door Open 2.5s");
    // A wait-until line has the same kind as the matching expect line. Only wait_until and timeout
    // set it apart, so code that switches on kind must look at wait_until as well.
    EXPECT_EQ(w.kind, CommandKind::ExpectState);
    EXPECT_TRUE(w.wait_until);
    EXPECT_DOUBLE_EQ(w.timeout, 2.5);
    // No last word ends in s here, so the timeout falls back to the default and the 2 remains the
    // count of plays.
    EXPECT_DOUBLE_EQ(only_command("wait-until plays Door 2").timeout, ScenarioParser::kWaitUntilSeconds);
    EXPECT_EQ(only_command("wait-until plays Door 2").count, 2);  // the condition's own number stays its own
    auto l = only_command("wait-until log Door opened 3s");
    // For a condition that ends in free text, an unquoted last word such as 3s is taken off the
    // text and becomes the timeout. Text that really ends that way has to be quoted, as in the
    // next case.
    EXPECT_EQ(l.text, "Door opened");
    EXPECT_DOUBLE_EQ(l.timeout, 3.0);
    EXPECT_EQ(only_command("wait-until log \"took 3s\"").text, "took 3s");  // quoted: all text
    EXPECT_FALSE(only_command("expect state Door Open").wait_until);
  }
  EXPECT_EQ(only_command("tap Canvas/Lock").kind, CommandKind::Tap);
  EXPECT_EQ(only_command("back").kind, CommandKind::Back);
  EXPECT_EQ(only_command("expect on-screen Canvas").kind, CommandKind::ExpectOnScreen);
  {
    auto c = only_command("screen 2400x1080");
    EXPECT_EQ(c.kind, CommandKind::ScreenSize);
    EXPECT_EQ(c.width, 2400);
    EXPECT_EQ(c.height, 1080);
    // Insets that are not given are zero. The values compared here are exact in a float, 20.5
    // included, so plain equality is enough.
    EXPECT_EQ(c.inset[0], 0.0f);
    auto n = only_command("screen 2400x1080 96 0 48 20.5");
    EXPECT_EQ(n.inset[0], 96.0f);
    EXPECT_EQ(n.inset[2], 48.0f);
    EXPECT_EQ(n.inset[3], 20.5f);
  }
}

TEST(ScenarioParser, TextIsTheRestOfTheLineWithOnePairOfQuotesRemoved) {
  struct Case {
    const char* line;
    const char* text;
  };
  // Blanks around the text are dropped while runs of blanks inside it stay. Quotes protect both
  // outer blanks and a '#', and then one pair is removed: ""quoted"" keeps its inner pair. A '#'
  // starts a comment only outside quotes and after whitespace, so Score#1 is kept whole while Day
  // #1 is cut to Day.
  const Case cases[] = {
      {"expect log Door opened", "Door opened"},
      {"expect log   spaced   out  ", "spaced   out"},
      {"expect log \"  kept spaces \"", "  kept spaces "},
      {"expect log \"\"quoted\"\"", "\"quoted\""},     // only one pair goes
      {"expect log say \"hi\" now", "say \"hi\" now"},  // quotes inside stay
      {"expect log Score#1", "Score#1"},               // '#' not after whitespace
      {"expect log Day #1", "Day"},                    // ' #' starts a comment
      {"expect log \"Day #1\"", "Day #1"},             // not inside quotes
      {"expect log \"Day #1\" # why", "Day #1"},
      {"expect log tab\t# comment", "tab"},
      {"expect log a\r", "a"},  // Windows line ends
  };
  for (const Case& c : cases) EXPECT_EQ(only_command(c.line).text, c.text) << c.line;
}

TEST(ScenarioParser, CommentsAndBlankLinesAreSkippedAndLinesKeepTheirNumbers) {
  const auto p = ScenarioParser::parse("# a scenario\n\n   # indented comment\nboot # start\r\n\nwait 1\n", "t.scn");
  ASSERT_TRUE(p.ok());
  ASSERT_EQ(p.scenario.commands.size(), 2u);
  EXPECT_EQ(p.scenario.commands[0].line, 4);
  // The stored source is the command alone, without the trailing comment or the carriage return.
  EXPECT_EQ(p.scenario.commands[0].source, "boot");
  EXPECT_EQ(p.scenario.commands[1].line, 6);
}

TEST(ScenarioParser, BadLinesAreReportedWithFileLineAndReason) {
  struct Case {
    // Words are assigned from left to right, which decides what is reported as missing. In "expect
    // active true" the word true is taken as the PATH, so the complaint is about the absent true
    // or false. In "expect enabled Door true" it is taken as the BEHAVIOUR.
    const char* line;
    const char* reason;  // a part of the message
  };
  // Several rows sit just past a limit. 1e9 seconds is far more than the 86400 of a day,
  // 3000000000 is above the 2147483647 that a signed 32-bit integer holds, and February has no
  // 30th. Insets of 700 and 600 add up to 1300, more than either side of a 1280x720 screen, so
  // nothing would be left to draw on.
  const Case cases[] = {
      {"jump Door", "unknown command \"jump\""},
      {"Boot", "unknown command \"Boot\""},
      {"adnet open", "adnet \"open\" is not known"},
      {"adnet latency -1", "the latency cannot be negative"},
      {"adnet fail unit-a sometimes", "N must be a whole number"},
      {"adnet fail", "missing UNIT"},
      {"adnet close now", "unexpected \"now\" at the end"},
      {"boot now", "unexpected \"now\" at the end"},
      {"expect active Door maybe", "expected true or false, not \"maybe\""},
      {"expect active true", "missing true or false; write expect active PATH true|false"},
      {"expect active", "missing PATH"},
      {"expect enabled Door true", "missing true or false; write expect enabled PATH BEHAVIOUR"},
      {"expect visible Door", "unknown expectation \"visible\""},
      {"expect", "expect what?"},
      {"expect log", "missing TEXT"},
      {"expect log \"\"", "not empty"},
      {"expect log-count many Door", "N must be a whole number"},
      {"expect log-count 2", "missing TEXT"},
      {"expect text Canvas/Title", "missing TEXT"},
      {"expect field Door Door_Open", "missing FIELD"},
      {"expect field Door Door_Open angle", "missing VALUE"},
      {"expect pref bool Sound 1", "must be int, float or string"},
      {"expect pref int Coins lots", "an int VALUE must be a whole number"},
      {"expect pref-absent", "missing KEY"},
      {"expect scene", "missing NAME"},
      {"expect timescale fast", "VALUE must be a number"},
      {"click", "missing PATH; write click PATH"},
      {"click \"Canvas/Play", "never closed"},
      {"click \"Canvas\"/Play", "put a space after the closing quote"},
      {"slide Canvas/Volume", "missing VALUE"},
      {"slide Canvas/Volume loud", "VALUE must be a number"},
      {"call Door Door_Open", "missing METHOD"},
      {"aim", "missing PATH (or none)"},
      {"teleport", "missing PATH"},
      {"wait", "missing SECONDS"},
      {"wait -1", "0 or more"},
      {"wait soon", "SECONDS must be a number"},
      {"wait 1e9", "longer than a day"},
      {"frames 1.5", "whole number"},
      {"frames 99999999999999999999", "out of range"},
      {"platform windows", "android, ios or other"},
      {"clock 2026-02-30 10:00:00", "bad clock"},
      {"clock 2026-02-01", "missing the time of day"},
      {"clock 10:00", "missing the time of day"},
      {"clock +", "a clock shift is"},
      {"clock +3w", "a clock shift is"},
      {"clock +99999999d", "more than a hundred years"},
      {"pref int Coins 3000000000", "whole number from"},
      {"pref float Volume", "missing VALUE"},
      {"load", "missing SCENE"},
      {"screenshot", "missing FILE"},
      {"root", "missing DIR"},
      {"expect position Player 1 2", "missing Z; write expect position PATH X Y Z [TOLERANCE]"},
      {"expect position Player 1 2 north", "Z must be a number"},
      {"expect position Player 1 2 3 -1", "TOLERANCE must be 0 or more"},
      {"expect position Player 1 2 3 0.1 9", "unexpected \"9\" at the end"},
      {"expect yaw Player", "missing DEGREES; write expect yaw PATH DEGREES [TOLERANCE]"},
      {"expect yaw Player left", "DEGREES must be a number"},
      {"expect state Door", "missing STATE; write expect state PATH STATE"},
      {"expect state Door Open now", "unexpected \"now\" at the end"},
      {"expect parameter Door IsOpen", "missing true or false; write expect parameter PATH NAME true|false"},
      {"expect parameter Door IsOpen yes", "expected true or false, not \"yes\""},
      {"expect playing Music", "missing true or false; write expect playing PATH true|false"},
      {"expect plays Music", "missing N; write expect plays PATH N"},
      {"expect plays Music twice", "N must be a whole number"},
      {"expect plays Music -1", "N must be a whole number"},
      {"wait-until", "wait-until what? one of: log,"},
      {"wait-until sunrise", "unknown expectation \"sunrise\"; wait-until one of:"},
      {"wait-until state Door", "missing STATE; write wait-until state PATH STATE [Ns]"},
      {"wait-until state Door Open 5", "unexpected \"5\" at the end; write wait-until state PATH STATE [Ns]"},
      {"wait-until state Door Open 0s", "TIMEOUT must be more than 0"},
      {"wait-until state Door Open 99999999s", "at most a day"},
      {"walk-to", "missing PATH; write walk-to PATH"},
      {"walk-to Kitchen now", "unexpected \"now\" at the end; write walk-to PATH"},
      {"look-at", "missing PATH; write look-at PATH"},
      {"expect near Kitchen", "missing DISTANCE; write expect near PATH DISTANCE"},
      {"expect near Kitchen close", "DISTANCE must be a number"},
      {"expect near Kitchen 0", "DISTANCE must be more than 0"},
      {"screen", "missing WIDTHxHEIGHT"},
      {"screen 1280", "the screen size is WIDTHxHEIGHT"},
      {"screen 0x720", "the screen size is WIDTHxHEIGHT"},
      {"screen 1280x720 10 0 0", "missing the four safe-area insets"},
      {"screen 1280x720 -1 0 0 0", "0 or more pixels"},
      {"screen 1280x720 700 0 600 0", "leave nothing of the screen"},
      {"back now", "unexpected \"now\""},
      {"expect on-screen", "missing PATH"},
  };
  for (const Case& c : cases) {
    const std::string text = std::string("boot\n") + c.line + "\n";
    const auto p = ScenarioParser::parse(text, "dir/t.scn");
    // A line gives one error even if more than one thing is wrong with it. After boot, a bare
    // "root" is both misplaced and without its DIR, and the missing DIR is what gets reported, so
    // arguments are checked before order.
    ASSERT_EQ(p.errors.size(), 1u) << c.line;
    const std::string m = p.errors[0].message();
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test for file and line.
    EXPECT_EQ(m.rfind("dir/t.scn:2: ", 0), 0u) << c.line << " -> " << m;
    EXPECT_NE(m.find(c.reason), std::string::npos) << c.line << " -> " << m;
  }
}

TEST(ScenarioParser, EveryBadLineIsReportedNotOnlyTheFirst) {
  const auto p = ScenarioParser::parse("boot\njump\nwait 1\nfly\n", "t.scn");
  ASSERT_EQ(p.errors.size(), 2u);
  EXPECT_EQ(p.errors[0].line, 2);
  EXPECT_EQ(p.errors[1].line, 4);

  // Fifty bad lines with "30 more" in the last message means 20 are reported one by one. The
  // summary is one further entry, hence kMaxErrors + 1. Changing the limit means changing the 30
  // below too.
  std::string many;
  for (int i = 0; i < 50; ++i) many += "jump\n";
  const auto q = ScenarioParser::parse(many, "t.scn");
  ASSERT_EQ(q.errors.size(), ScenarioParser::kMaxErrors + 1);
  EXPECT_NE(q.errors.back().message().find("30 more bad lines"), std::string::npos);
}

TEST(ScenarioParser, RootComesFirstAndPlatformBeforeTheFirstScene) {
  const auto ok = ScenarioParser::parse("# fixture\nroot ../fixtures/x\nplatform ios\nboot\n", "t.scn");
  ASSERT_TRUE(ok.ok());
  EXPECT_EQ(ok.scenario.root, "../fixtures/x");
  EXPECT_EQ(ok.scenario.root_line, 2);

  struct Case {
    const char* text;
    int line;
    const char* reason;
  };
  // The line reported is that of the late or repeated command, not of the earlier one it clashes
  // with. Both boot and load close the door on platform.
  const Case cases[] = {
      {"boot\nroot x\n", 2, "root must come before every other command"},
      {"root x\nroot y\n", 2, "root is given twice"},
      {"boot\nplatform ios\n", 2, "platform must come before boot and load"},
      {"load Menu\nplatform ios\n", 2, "platform must come before boot and load"},
  };
  for (const Case& c : cases) {
    const auto p = ScenarioParser::parse(c.text, "t.scn");
    ASSERT_EQ(p.errors.size(), 1u) << c.text;
    EXPECT_EQ(p.errors[0].line, c.line) << c.text;
    EXPECT_NE(p.errors[0].reason.find(c.reason), std::string::npos) << p.errors[0].reason;
  }
}

TEST(ScenarioParser, AMissingOrBinaryFileIsOneClearError) {
  const auto missing = ScenarioParser::parse_file("/nonexistent/none.scn");
  ASSERT_EQ(missing.errors.size(), 1u);
  // No line is to blame when the file cannot be opened, so the message goes from the file name
  // straight to the reason, without a number.
  EXPECT_EQ(missing.errors[0].message(), "/nonexistent/none.scn: cannot open the scenario file (missing or unreadable)");

  const auto folder = ScenarioParser::parse_file(PH_FIXTURES_DIR);
  // For a folder only the failure is checked, not its wording or the number of errors.
  EXPECT_FALSE(folder.ok());

  // The length is given because a string built from the bare literal would stop at the zero byte
  // and leave a valid "boot". The six bytes are the four letters, the zero and the 1.
  const auto binary = ScenarioParser::parse(std::string("boot\0\x01", 6), "b.scn");
  ASSERT_EQ(binary.errors.size(), 1u);
  EXPECT_NE(binary.errors[0].reason.find("not a text file"), std::string::npos);
}

TEST(ScenarioParser, EveryScenarioInTheTreeParses) {
  // The names are listed by hand, so a new scenario file is covered only once it is added here. A
  // change to the language that breaks one of these files fails in this test with the parser's own
  // message, before the file is ever run.
  for (const char* f : {"runner_scenes.scn", "runner_time.scn", "runner_device.scn"}) {
    const auto p = ScenarioParser::parse_file(std::string(PH_SOURCE_DIR) + "/tests/scenarios/" + f);
    EXPECT_TRUE(p.ok()) << f << ": " << (p.errors.empty() ? "" : p.errors[0].message());
  }
}

}  // namespace
