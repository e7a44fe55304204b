/*
 * Turns the argument list and a snapshot of the process environment into AppOptions or an error
 * text, and holds the usage text. parse works in two stages: a loop reads and checks one option at
 * a time, then, with all of them known, it rejects combinations that clash and fills in the root
 * and data folders left unset. Combinations wait for the second stage because options may come in
 * any order. parse reads no environment variables itself; from_process collects them beforehand.
 * It does look at the disk, for --root, --data-pack and scenes/build.json.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace app {

namespace {

namespace fs = std::filesystem;

// The largest screen side we accept; anything above is a typo.
constexpr int kMaxScreenSide = 16384;

// The whole text must be a decimal int: from_chars stops at the first character it cannot use, so
// the end pointer is compared too. "12a", "+5", "" and a number too big for int all fail. `out`
// may already be changed on failure ("12a" leaves 12), so callers use it only after true.
bool parse_int(std::string_view s, int& out) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && r.ec == std::errc{} && r.ptr == s.data() + s.size();
}

// With the error_code overload a path that cannot be examined counts as no folder instead of
// throwing.
bool is_dir(const std::string& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

bool has_build_list(const std::string& dir) {
  std::error_code ec;
  // Without the empty test, an empty `dir` would make a relative path and look in the working
  // directory.
  return !dir.empty() && fs::is_regular_file(fs::path(dir) / "scenes" / "build.json", ec);
}

}  // namespace

CommandLineEnvironment CommandLineEnvironment::from_process(std::string source_dir) {
  CommandLineEnvironment env;
  std::error_code ec;
  // If the working directory cannot be read this stays empty, which has_build_list takes as no
  // build list.
  env.current_dir = fs::current_path(ec).string();
  env.source_dir = std::move(source_dir);
  // getenv gives null for an unset variable, and a std::string must not be assigned null; unset
  // therefore ends up the same as empty.
  if (const char* x = std::getenv("XDG_DATA_HOME")) env.xdg_data_home = x;
  if (const char* h = std::getenv("HOME")) env.home = h;
  return env;
}

// The defaults and limits quoted here are written out by hand, so a change to them in AppOptions
// or parse needs one here as well.
std::string CommandLine::usage() {
  return "usage: prankhouse [options]\n"
         "  --headless              run without a window\n"
         "  --fullscreen            (window) fill the screen\n"
         "  --no-vsync              (window) do not wait for the screen between frames\n"
         "  --record-frames DIR     (window) save ten frames a second, a quarter of the window's\n"
         "                          size each way, into DIR (frame_0000.png, ...)\n"
         "  --scenario FILE         run a scenario (docs/scenario.md); exit 0 if it passes, 1 if not\n"
         "  --autoplay [LEVEL|all]  let the game play itself: one level (1 to 10) or all of them\n"
         "                          in order (the default); exit 0 only if every one is completed\n"
         "  --autoplay-verbose      (autoplay) say each step: what the screen said, where the player\n"
         "                          goes, what he presses\n"
         "  --autoplay-ignore-hints (autoplay) play by the guide arrow alone, without route hints\n"
         "  --autoplay-plan PLAN    with --autoplay LEVEL: win (the default), caught (walk into the\n"
         "                          walking teacher) or timeout (stand still till the time runs out);\n"
         "                          exit 0 only if the level ended that way\n"
         "  --autoplay-shots DIR    with --autoplay in a window: save a screenshot at each route step,\n"
         "                          the finale and the end panel into DIR\n"
         "  --data-dir DIR          the saved store's folder (default $XDG_DATA_HOME/prankhouse,\n"
         "                          else $HOME/.local/share/prankhouse)\n"
         "  --platform NAME         android, ios or other (default other)\n"
         "  --screen WxH            screen size in pixels (default 1280x720)\n"
         "  --safe-area L,T,R,B     pixels a notch or system bars take from each edge (default 0,0,0,0)\n"
         "  --root DIR              the folder with scenes/, resources/ and assets/ (default: the\n"
         "                          current folder if it has scenes/build.json, else the source tree)\n"
         "  --seconds N             stop a game run after N seconds of frames (default: until quit)\n"
         "  --log-file FILE         also append the log to FILE\n"
         "  --banner-test           start at the banner position test screen instead of the splash\n"
         "  --events                print the analytics events saved in --data-dir and exit\n"
         "  --describe-types        print every behaviour type (fields with type and default,\n"
         "                          methods) as JSON and exit\n"
         "  --help                  show this and exit\n"
         "exit codes: 0 done or passed, 1 a failed scenario or a game that could not start, 2 bad input\n";
}

// Stops at the first problem and returns with `error` set; the options then hold only what was
// read before it, so check ok() before using them.
CommandLine CommandLine::parse(const std::vector<std::string>& args, const CommandLineEnvironment& env) {
  CommandLine cl;
  AppOptions& o = cl.options;
  std::vector<std::string> seen;
  // Stores the reason and returns a copy of `cl`, so that each check can end parse with `return
  // fail(...)`.
  auto fail = [&](std::string why) {
    cl.error = std::move(why);
    return cl;
  };

  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inline_value;
    // Splits at the first '=' only, so "--log-file=a=b" gives the value "a=b". An argument without
    // leading dashes is left whole, to be quoted in full by the error below.
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      inline_value = name.substr(eq + 1);
      name.resize(eq);
    }
    // Every option must be in one of these two lists, which decide whether a value is read. A new
    // one needs its name here and its own branch further down; a flag without a branch would fall
    // into the last else and turn on help.
    const bool flag = name == "--headless" || name == "--autoplay" || name == "--help" || name == "-h" ||
                      name == "--events" || name == "--banner-test" || name == "--describe-types" ||
                      name == "--autoplay-verbose" || name == "--autoplay-ignore-hints";
    const bool valued = name == "--scenario" || name == "--data-dir" || name == "--platform" || name == "--screen" ||
                        name == "--safe-area" || name == "--autoplay-plan" || name == "--autoplay-shots" ||
                        name == "--root" || name == "--seconds" || name == "--log-file" || name == "--data-pack";
    if (!flag && !valued) {
      if (name.rfind("-", 0) == 0) return fail("unknown option " + name);
      return fail("unexpected argument \"" + name + "\" (options start with --)");
    }
    // Names are compared after the '=' split, so "--screen=800x600 --screen 1280x720" is caught as
    // a repeat. This also keeps autoplay_levels from being filled twice.
    for (const auto& s : seen)
      if (s == name) return fail(name + " is given twice");
    seen.push_back(name);

    if (flag) {
      if (inline_value && name != "--autoplay") return fail(name + " takes no value");
      if (name == "--headless") o.headless = true;
      else if (name == "--autoplay") {
        o.autoplay = true;
        // An optional LEVEL or "all" right after it.
        std::string which = inline_value ? *inline_value : "all";
        // Whatever follows without a leading dash is taken as the level, and ++i keeps the loop
        // from reading it again. "--autoplay 3" plays level 3 and "--autoplay --headless" plays
        // all, while "--autoplay foo" fails the level check below.
        if (!inline_value && i + 1 < args.size() && args[i + 1].rfind("-", 0) != 0) which = args[++i];
        if (which == "all") {
          for (int l = 1; l <= 10; ++l) o.autoplay_levels.push_back(l);
        } else {
          int l = 0;
          if (!parse_int(which, l) || l < 1 || l > 10)
            return fail("--autoplay takes a level from 1 to 10 or all, not \"" + which + "\"");
          o.autoplay_levels.push_back(l);
        }
      }
      else if (name == "--autoplay-verbose") o.autoplay_verbose = true;
      else if (name == "--autoplay-ignore-hints") o.autoplay_ignore_hints = true;
      else if (name == "--events") o.events = true;
      else if (name == "--banner-test") o.banner_test = true;
      else if (name == "--describe-types") o.describe_types = true;
      else o.help = true;
      continue;
    }
    std::string value;
    if (inline_value) {
      value = *inline_value;
    } else {
      if (i + 1 >= args.size()) return fail(name + " needs a value");
      // Unlike the optional level, a required value is taken even if it starts with a dash, so
      // "--seconds -1" gets the message about seconds and not one about an unknown option.
      value = args[++i];
    }
    // Later code reads an empty string as "not given" (data_dir, root, scenario and others), so an
    // explicit empty value is refused here.
    if (value.empty()) return fail(name + " needs a value that is not empty");

    if (name == "--scenario") {
      o.scenario = value;
    } else if (name == "--data-dir") {
      o.data_dir = value;
    } else if (name == "--autoplay-plan") {
      const auto plan = parse_autoplay_plan(value);
      if (!plan) return fail("--autoplay-plan must be win, caught or timeout, not \"" + value + "\"");
      o.autoplay_plan = *plan;
    } else if (name == "--autoplay-shots") {
      o.autoplay_shots = value;
    } else if (name == "--platform") {
      const auto p = eng::parse_platform(value);
      if (!p) return fail("--platform must be android, ios or other, not \"" + value + "\"");
      o.platform = *p;
    } else if (name == "--screen") {
      const auto x = value.find('x');
      int w = 0;
      int h = 0;
      // The npos test must come first, since x + 1 would wrap round to 0. "1280x720" splits into
      // 1280 and 720; "1280x720x2" fails because "720x2" is not a whole number, and "x720" because
      // its first half is empty.
      if (x == std::string::npos || !parse_int(std::string_view(value).substr(0, x), w) ||
          !parse_int(std::string_view(value).substr(x + 1), h) || w <= 0 || h <= 0 || w > kMaxScreenSide ||
          h > kMaxScreenSide)
        return fail("--screen must be WIDTHxHEIGHT in pixels (1 to " + std::to_string(kMaxScreenSide) +
                    "), e.g. 1280x720, not \"" + value + "\"");
      o.screen_width = w;
      o.screen_height = h;
    } else if (name == "--safe-area") {
      std::array<float, 4> in{};
      std::string_view rest = value;
      bool good = true;
      for (std::size_t k = 0; k < in.size() && good; ++k) {
        const auto comma = rest.find(',');
        // For the last part `comma` is npos, and substr then takes all that is left.
        const std::string_view part = rest.substr(0, comma);
        double v = 0.0;
        const auto r = std::from_chars(part.data(), part.data() + part.size(), v);
        // The comma test holds the count at exactly four: every part but the fourth must have a
        // comma after it. "1,2,3" fails at 3, which has none, and "1,2,3,4,5" fails at 4, which
        // has one. isfinite is needed because from_chars also reads "inf" and "nan" as numbers.
        good = !part.empty() && r.ec == std::errc{} && r.ptr == part.data() + part.size() && std::isfinite(v) && v >= 0 &&
               v <= kMaxScreenSide && (comma == std::string_view::npos) == (k + 1 == in.size());
        in[k] = static_cast<float>(v);
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
      }
      if (!good) return fail("--safe-area must be four pixel counts of 0 or more, LEFT,TOP,RIGHT,BOTTOM, e.g. 96,0,96,40, not \"" + value + "\"");
      o.safe_insets = in;
    } else if (name == "--data-pack") {
      std::error_code ec;
      // Only looks for a regular file; whether it opens as a pack is for check_data_pack to find
      // out.
      if (!fs::is_regular_file(value, ec)) return fail("--data-pack \"" + value + "\" is not a file");
      o.data_pack = value;
    } else if (name == "--root") {
      if (!is_dir(value)) return fail("--root \"" + value + "\" is not a folder");
      o.root = value;
    } else if (name == "--seconds") {
      double s = 0.0;
      const auto r = std::from_chars(value.data(), value.data() + value.size(), s);
      if (r.ec != std::errc{} || r.ptr != value.data() + value.size() || !std::isfinite(s) || s < 0)
        return fail("--seconds must be a number of 0 or more, not \"" + value + "\"");
      // 0 is stored as a real limit, which differs from the empty optional that means no limit.
      o.seconds = s;
    } else if (name == "--log-file") {
      o.log_file = value;
    }
  }
  // Help wins over clashing options but not over a malformed one, which has already returned from
  // the loop. The root and data folders are left unresolved on this path.
  if (o.help) return cl;
  if (o.describe_types && (o.events || o.autoplay || !o.scenario.empty() || o.banner_test))
    return fail("--describe-types only prints the behaviour types; it runs nothing else");
  if (o.events && (o.autoplay || !o.scenario.empty() || o.banner_test))
    return fail("--events only prints the saved events; it runs nothing else");
  if (o.banner_test && !o.scenario.empty()) return fail("--banner-test is for game runs; a scenario loads its own scenes");
  if (o.autoplay && !o.scenario.empty()) return fail("--autoplay and --scenario do not go together; pick one");
  // Names the option that was given; if both were, the message mentions --autoplay-verbose.
  if (!o.autoplay && (o.autoplay_verbose || o.autoplay_ignore_hints))
    return fail(std::string(o.autoplay_verbose ? "--autoplay-verbose" : "--autoplay-ignore-hints") + " goes with --autoplay");
  if (!o.scenario.empty() && o.seconds) return fail("--seconds is for game runs; a scenario says how long it runs");
  // Win is also the default, so the plan's value cannot show whether the option was used; the list
  // of seen names can.
  const bool plan_given = std::find(seen.begin(), seen.end(), "--autoplay-plan") != seen.end();
  if (plan_given && !o.autoplay) return fail("--autoplay-plan goes with --autoplay LEVEL");
  // Losing opens nothing, so a losing plan has no next level to go on to.
  if (o.autoplay_plan != AutoplayPlan::Win && o.autoplay_levels.size() != 1)
    return fail(std::string("--autoplay-plan ") + autoplay_plan_name(o.autoplay_plan) +
                " loses one level: give it with --autoplay LEVEL, not all");
  if (!o.autoplay_shots.empty() && !o.autoplay) return fail("--autoplay-shots goes with --autoplay");
  if (!o.autoplay_shots.empty() && o.headless)
    return fail("--autoplay-shots saves what the window shows; it does not go with --headless");

  // The || binds tighter than the ?:, so the current folder is chosen if it has a build list or if
  // there is no source tree to fall back on.
  if (o.root.empty()) o.root = has_build_list(env.current_dir) || env.source_dir.empty() ? env.current_dir : env.source_dir;
  if (o.data_dir.empty()) {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (!env.xdg_data_home.empty() && fs::path(env.xdg_data_home).is_absolute())
      o.data_dir = (fs::path(env.xdg_data_home) / "prankhouse").string();
    else if (!env.home.empty())
      o.data_dir = (fs::path(env.home) / ".local" / "share" / "prankhouse").string();
    else
      return fail("no folder for saved data: HOME is not set; pass --data-dir DIR");
  }
  return cl;
}

}  // namespace app

