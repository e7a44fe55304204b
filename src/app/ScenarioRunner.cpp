/*
 * Plays a parsed scenario against a program, one command after another, and stops at the first
 * that fails. run() gives each command to execute, which acts on the program itself, passes the
 * deed to a driver that handles it, or sends an expectation to expect or wait_until. A Result is
 * empty on success and otherwise holds what was asked and what was found. Frames go through
 * run_frames, which moves the manual clock and the program by the same step; when it sees a stop
 * request it sets interrupted_, and run() turns that into a failure.
 */
#include "app/ScenarioRunner.h"

#include "platform/device/AppLifecycle.h"
#include "platform/adnet/AdSandbox.h"

#include <cctype>
#include <csignal>
#include <cmath>
#include <charconv>
#include <string_view>

#include "app/ObjectDump.h"
#include "app/ValueCompare.h"
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/AppLifecycle.h"
#include "platform/device/Clock.h"
#include "platform/device/Device.h"
#include "platform/input/ControlState.h"
#include "platform/input/Input.h"
#include "platform/store/Store.h"
#include "platform/ui/ReachCheck.h"
#include "platform/ui/Screen.h"

// A command kind the runner's switches do not name is a compile error, whatever the build's
// warning settings: each switch over CommandKind lists every kind and has no default.
#pragma GCC diagnostic error "-Wswitch"

namespace app {

namespace {

std::string quote_text(std::string_view s) { return "\"" + std::string(s) + "\""; }

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // std::tolower is undefined for a negative char, which a byte of non-ASCII text can be, hence
  // the casts.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Shortest text that reads back the same float, as fields print theirs.
std::string number_text(double v) {
  char buf[64];
  // Narrowed to float first: a float's 0.1 widened to double would print as 0.10000000149011612,
  // while this gives 0.1. The shortest form of a float fits easily in 64 characters.
  const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v));
  return std::string(buf, r.ptr);
}

const char* bool_text(bool b) { return b ? "true" : "false"; }

// `expect near` measures on the floor plan; this much height apart is another storey.
constexpr double kStorey = 2.0;

// The smaller way round between two headings, in degrees (0..180).
double angle_between(double a, double b) {
  // Headings 350 and 10 differ by 340, which is over 180, so the result is 360 - 340 = 20.
  // Headings -90 and 270 differ by 360, which fmod brings to 0.
  double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180.0 ? 360.0 - d : d;
}

// The first line containing `needle`, for messages.
std::string first_line_with(const eng::Log& log, std::string_view needle) {
  for (const auto& e : log.captured())
    if (e.text.find(needle) != std::string::npos) return e.text;
  // Reached when no line matches; the one caller asks only after it has counted at least one.
  return {};
}

}  // namespace

ScenarioRunner::ScenarioRunner(eng::Program& program, Scenario scenario, std::FILE* out)
    : program_(program), scenario_(std::move(scenario)), out_(out) {
  // Only the runner's frames move the clock: the same scenario reads the same times on every run.
  program_.device().clock().set_manual(true);
}

// The order of adding counts: driver_for asks the drivers in this order and the first that handles
// an action gets it. A null driver is dropped, so that loop can use each entry without a test.
void ScenarioRunner::add_driver(std::unique_ptr<ScenarioDriver> driver) {
  if (driver) drivers_.push_back(std::move(driver));
}

// Null means that no driver handles the action, and each caller decides what that means: act fails
// the command or skips a screenshot, a resize goes on without one, and app_event reports to
// AppLifecycle itself.
ScenarioDriver* ScenarioRunner::driver_for(DriverAction action) const {
  for (const auto& d : drivers_)
    if (d->handles(action)) return d.get();
  return nullptr;
}

void ScenarioRunner::run_frames(int count) {
  for (int i = 0; i < count; ++i) {
    // Asked before each frame, so a stop request ends a long wait within one frame. The function
    // returns nothing; callers learn of the stop from interrupted_.
    if (stopped()) {
      interrupted_ = true;
      return;
    }
    // The clock moves first, so the frame already reads the time that includes its own step.
    program_.device().clock().tick(kFrameSeconds);
    program_.frame(kFrameSeconds);
  }
}

// Returns 0 when all commands went through and 1 otherwise. Only expectations count as passed, and
// failed is at most 1 because the loop ends there: if the second of three expectations fails, the
// last line reads "1 passed, 1 failed".
int ScenarioRunner::run() {
  passed_ = 0;
  failure_.clear();
  int failed = 0;
  for (const ScenarioCommand& c : scenario_.commands) {
    Result r = execute(c);
    // Commands that run frames return success even when they were cut short, so the stop is picked
    // up here. It must come before the count below, or an interrupted wait_until would be counted
    // as passed. A failure the command found itself keeps its own message.
    if (!r && interrupted_) r = Failure{c.source, "interrupted"};
    if (r) {
      failure_ = "FAIL " + scenario_.file + ":" + std::to_string(c.line) + ": " + r->expected + " / " + r->found;
      std::fprintf(out_, "%s\n", failure_.c_str());
      failed = 1;
      break;
    }
    if (is_expectation(c.kind)) ++passed_;
  }
  std::fprintf(out_, "scenario %s: %d passed, %d failed\n", scenario_.file.c_str(), passed_, failed);
  std::fflush(out_);
  return failed == 0 ? 0 : 1;
}

// Carries out one command. The cases that need a pointer or a camera go through act to a driver;
// the others work on the device, store, scenes or world directly and so need no driver.
ScenarioRunner::Result ScenarioRunner::execute(const ScenarioCommand& c) {
  eng::Device& device = program_.device();
  eng::Store& store = program_.store();
  eng::SceneManager& scenes = program_.scenes();
  switch (c.kind) {
    case CommandKind::Root: return std::nullopt;  // taken when the program was made
    case CommandKind::Platform: device.set_platform(c.platform); return std::nullopt;
    case CommandKind::ClockSet: device.clock().set(c.when); return std::nullopt;
    case CommandKind::ClockShift: device.clock().advance(c.shift); return std::nullopt;
    case CommandKind::Pref:
      switch (c.pref) {
        case PrefType::Int: store.set_int(c.name, c.int_value); break;
        // The store takes floats, so the number loses its double precision here; ExpectPref allows
        // for that by comparing with numbers_match.
        case PrefType::Float: store.set_float(c.name, static_cast<float>(c.number)); break;
        case PrefType::String: store.set_string(c.name, c.text); break;
      }
      return std::nullopt;
    case CommandKind::Boot: {
      // Tested before loading because the next message calls front() on this list, which needs at
      // least one entry.
      if (scenes.build_list().empty())
        return Failure{"boot starts the first scene of the build",
                       "the build lists no scenes (root " + quote_text(program_.options().root_dir) +
                           ": see the log; a scenario picks its scenes with `root DIR`)"};
      if (!scenes.load_now(0))
        return Failure{"boot starts scene " + quote_text(scenes.build_list().front()), "it did not load (the log says why)"};
      return std::nullopt;
    }
    case CommandKind::Load:
      if (!scenes.load_now(std::string_view(c.path)))
        return Failure{"load " + c.path, "the scene did not load (the log says why)"};
      return std::nullopt;
    case CommandKind::Wait:
    // For both kinds c.count is already a number of frames. The limit kMaxFrames is 24 * 3600 * 60
    // = 5184000, which fits in an int.
    case CommandKind::Frames: run_frames(static_cast<int>(c.count)); return std::nullopt;
    case CommandKind::Click: return act(c, DriverAction::Click);
    case CommandKind::Tap: return act(c, DriverAction::Tap);
    case CommandKind::Back:
      eng::Input::of(program_).press_back();
      // One frame is run at once so that the program has had a frame with the press before the
      // next command looks at the result.
      run_frames(1);
      return std::nullopt;
    case CommandKind::ScreenSize: {
      // Size and insets are set before the driver is asked, so its resize finds the new values in
      // Screen.
      eng::Screen::set_size(program_, c.width, c.height);
      eng::Screen::set_safe_insets(program_, eng::SafeInsets{c.inset[0], c.inset[1], c.inset[2], c.inset[3]});
      // A driver is optional here: without one the command still succeeds, with only the values
      // kept by Screen changed.
      if (ScenarioDriver* d = driver_for(DriverAction::Resize)) {
        if (std::string why = d->resize(*this, c.width, c.height); !why.empty()) return Failure{c.source, why};
      }
      return std::nullopt;
    }
    case CommandKind::Slide: return act(c, DriverAction::Slide);
    case CommandKind::Aim: return act(c, DriverAction::Aim);
    case CommandKind::Teleport: return act(c, DriverAction::Teleport);
    case CommandKind::WalkTo: return act(c, DriverAction::WalkTo);
    case CommandKind::LookAt: return act(c, DriverAction::LookAt);
    case CommandKind::Screenshot: return act(c, DriverAction::Screenshot);
    case CommandKind::Call: return call(c);
    case CommandKind::Activate: {
      std::string why;
      eng::SceneObject* o = object_at(c.path, why);
      if (o == nullptr) return Failure{c.source, why};
      o->set_active(c.flag);
      return std::nullopt;
    }
    case CommandKind::Walk: {
      // The stick held where it says for the whole run, then let go, as a thumb would.
      eng::ControlState& controls = program_.state<eng::ControlState>();
      for (std::int64_t i = 0; i < c.count && !interrupted_; ++i) {
        // Written again before each frame, so that something which changes move during a frame
        // does not end the walk early.
        controls.move = glm::vec2(static_cast<float>(c.x), static_cast<float>(c.y));
        run_frames(1);
      }
      // Reached after an interruption too, so the stick is not left held.
      controls.move = glm::vec2(0.0f);
      return std::nullopt;
    }
    case CommandKind::AdNet: return adnet(c);
    case CommandKind::App: return app_event(c);
    case CommandKind::Dump: dump(c); return std::nullopt;
    // From here on the kinds only look. The wait_until flag chooses between one look now and a
    // look after each frame until the timeout.
    case CommandKind::ExpectLog:
    case CommandKind::ExpectNoLog:
    case CommandKind::ExpectLogCount:
    case CommandKind::ExpectActive:
    case CommandKind::ExpectEnabled:
    case CommandKind::ExpectPref:
    case CommandKind::ExpectPrefAbsent:
    case CommandKind::ExpectText:
    case CommandKind::ExpectTag:
    case CommandKind::ExpectField:
    case CommandKind::ExpectScene:
    case CommandKind::ExpectTimescale:
    case CommandKind::ExpectPosition:
    case CommandKind::ExpectYaw:
    case CommandKind::ExpectState:
    case CommandKind::ExpectParameter:
    case CommandKind::ExpectPlaying:
    case CommandKind::ExpectPlays:
    case CommandKind::ExpectOnScreen:
    case CommandKind::ExpectNear: return c.wait_until ? wait_until(c) : expect(c);
  }
  // Reached only with a value that is no CommandKind. There is no default case, because one would
  // silence the -Wswitch error for a newly added kind.
  return Failure{c.source, "a command kind outside the list (a runner fault)"};
}

// Turns one word into the lifecycle events a system would send, in their Will, then Did order. No
// frame is run here, so a scenario that wants the program to go on afterwards has to ask for
// frames itself.
ScenarioRunner::Result ScenarioRunner::app_event(const ScenarioCommand& c) {
  if (c.name == "killed") {
    // As a phone ends an app in the background: no exit handler, no flush, nothing written after.
    std::fflush(out_);
    // Both streams are flushed first because SIGKILL cannot be caught and text still in a stdio
    // buffer would be lost, including the scenario's own output up to this point.
    std::fflush(stderr);
    std::raise(SIGKILL);
  }
  using eng::AppEvent;
  // A name other than those tested ends in the last branch and means Terminating, so the name has
  // to be checked before the command gets here.
  std::vector<AppEvent> events;
  if (c.name == "background") events = {AppEvent::WillEnterBackground, AppEvent::DidEnterBackground};
  else if (c.name == "foreground") events = {AppEvent::WillEnterForeground, AppEvent::DidEnterForeground};
  else if (c.name == "low-memory") events = {AppEvent::LowMemory};
  else events = {AppEvent::Terminating};
  for (AppEvent e : events) {
    // A driver that handles app events gets them instead of AppLifecycle, not as well, so passing
    // them on is its job. The first complaint ends the loop: if WillEnterBackground fails,
    // DidEnterBackground is not sent.
    if (ScenarioDriver* d = driver_for(DriverAction::AppEvent)) {
      if (std::string why = d->app_event(*this, e); !why.empty()) return Failure{c.source, why};
    } else {
      eng::AppLifecycle::of(program_).report(e);
    }
  }
  return std::nullopt;
}

// Sets up or acts on the ad sandbox. The settings and scripts shape what the sandbox does later,
// while close and click need an ad on screen at this moment and fail without one.
ScenarioRunner::Result ScenarioRunner::adnet(const ScenarioCommand& c) {
  eng::AdSandbox& sandbox = eng::AdSandbox::of(program_);
  if (c.name == "latency") {
    sandbox.settings().latency = c.number;
  } else if (c.name == "fail") {
    // Rules are kept per c.path. A text other than off, always and nofill falls to FailTimes and
    // uses c.count, so the count must be filled in for that form.
    if (c.text == "off") sandbox.clear_script(c.path);
    else if (c.text == "always") sandbox.script(c.path, eng::AdSandbox::Rule::FailAlways);
    else if (c.text == "nofill") sandbox.script(c.path, eng::AdSandbox::Rule::NoFill);
    else sandbox.script(c.path, eng::AdSandbox::Rule::FailTimes, static_cast<int>(c.count));
  } else if (c.name == "close") {
    // Asked separately from close_showing so that the message can tell a missing ad from one whose
    // close button has yet to appear.
    if (!sandbox.showing()) return Failure{"a full-screen ad to close", "no ad is on screen"};
    if (!sandbox.close_showing()) return Failure{"a full-screen ad to close", "its close button is not shown yet"};
  } else if (c.name == "click") {
    if (!sandbox.showing()) return Failure{"a full-screen ad to click", "no ad is on screen"};
    sandbox.click_showing();
  } else if (c.name == "init-error") {
    // This can only be switched on; the command has no word to switch it off again.
    sandbox.settings().initialize_throws = true;
  } else {
    sandbox.settings().unit_init_fails = true;
  }
  return std::nullopt;
}

// Passes a deed to the driver that handles it. It looks for the driver first, then for the target
// object, and calls the driver only when both are there. Drivers answer with an empty string for
// success or with the reason for a failure, which becomes the found part of the result.
ScenarioRunner::Result ScenarioRunner::act(const ScenarioCommand& c, DriverAction action) {
  ScenarioDriver* driver = driver_for(action);
  // Handled apart because c.path names the picture here, not an object in the scene, and object_at
  // would fail on it.
  if (action == DriverAction::Screenshot) {
    // Without a driver a headless run prints a note and goes on, so the same scenario can pass
    // there. In a run that is not headless the missing driver is a failure.
    if (driver == nullptr && headless_) {
      std::fprintf(out_, "note %s:%d: screenshot %s skipped: screenshots are taken in desktop runs only\n",
                   scenario_.file.c_str(), c.line, c.path.c_str());
      return std::nullopt;
    }
    const std::string why = driver != nullptr ? driver->screenshot(*this, c.path) : ScenarioDriver::not_available(action);
    if (!why.empty()) return Failure{c.source, why};
    return std::nullopt;
  }
  if (driver == nullptr) return Failure{c.source, ScenarioDriver::not_available(action)};

  eng::SceneObject* target = nullptr;
  // Only Aim may come without a path; its target then stays null and is passed on as a pointer.
  // The other actions dereference target below and rely on this lookup having succeeded.
  if (!(action == DriverAction::Aim && c.path.empty())) {
    std::string why;
    target = object_at(c.path, why);
    if (target == nullptr) return Failure{c.source, why};
  }
  std::string why;
  switch (action) {
    case DriverAction::Click: why = driver->click(*this, *target); break;
    case DriverAction::Tap: why = driver->tap(*this, *target); break;
    // Resize and AppEvent reach their drivers from execute and app_event, and Screenshot has
    // returned above. The empty cases are here because -Wswitch is an error in this file and wants
    // each action named.
    case DriverAction::Resize: break;
    case DriverAction::Slide: why = driver->slide(*this, *target, static_cast<float>(c.number)); break;
    case DriverAction::Aim: why = driver->aim(*this, target); break;
    case DriverAction::Teleport: why = driver->teleport(*this, *target); break;
    case DriverAction::WalkTo: why = driver->walk_to(*this, *target); break;
    case DriverAction::LookAt: why = driver->look_at(*this, *target); break;
    case DriverAction::Screenshot:
    case DriverAction::AppEvent: break;
  }
  if (!why.empty()) return Failure{c.source, why};
  return std::nullopt;
}

// Finds an object or returns null with the reason in why; on success why is left as it was. The
// scene is looked up only for the message, which tells a wrong path from a scenario that has not
// loaded a scene yet.
eng::SceneObject* ScenarioRunner::object_at(const std::string& path, std::string& why) const {
  eng::SceneObject* o = program_.world().find_path(path);
  if (o == nullptr) {
    const eng::SceneRecord* s = program_.world().active_scene();
    why = "no object at path " + quote_text(path) +
          (s != nullptr ? " in scene " + quote_text(s->name) : std::string(" (no scene is loaded: boot or load first)"));
  }
  return o;
}

// Looks a component up by its type's name. On failure why lists what the object does have, for
// instance: "Door" has no Lock (it has Animator, AudioSource).
eng::Behaviour* ScenarioRunner::behaviour_on(eng::SceneObject& object, const std::string& type, std::string& why) const {
  eng::Behaviour* b = object.component_by_type_name(type);
  if (b == nullptr) {
    std::string names;
    for (const auto& comp : object.components()) names += (names.empty() ? "" : ", ") + comp->type_name();
    why = quote_text(object.path()) + " has no " + type + " (it has " + (names.empty() ? std::string("none") : names) + ")";
  }
  return b;
}

// Calls a method by name through the type's registered methods. Object, behaviour, method and
// argument are checked in that order, and each failure names what was there instead, so a typo can
// be mended from the message.
ScenarioRunner::Result ScenarioRunner::call(const ScenarioCommand& c) {
  std::string why;
  eng::SceneObject* o = object_at(c.path, why);
  if (o == nullptr) return Failure{c.source, why};
  eng::Behaviour* b = behaviour_on(*o, c.behaviour, why);
  if (b == nullptr) return Failure{c.source, why};
  const eng::MethodInfo* m = b->type().find_method(c.name);
  if (m == nullptr) {
    std::string names;
    for (const auto& mi : b->type().methods) names += (names.empty() ? "" : ", ") + mi.name;
    return Failure{c.source, c.behaviour + " has no method " + quote_text(c.name) + " (it has " +
                                 (names.empty() ? std::string("none") : names) + ")"};
  }
  eng::Arg arg;
  // has_text, and not an empty c.text, says whether an argument was written, so an empty text can
  // still be an argument.
  if (m->arg == eng::ArgKind::None && c.has_text)
    return Failure{c.source, c.behaviour + "." + m->name + " takes no argument"};
  if (m->arg != eng::ArgKind::None && !c.has_text)
    return Failure{c.source, c.behaviour + "." + m->name + " takes " + eng::arg_kind_name(m->arg) + " argument"};
  // This runs for ArgKind::None as well, so parse_arg has to accept that kind with no text, or
  // each call without an argument would fail.
  if (!eng::parse_arg(m->arg, c.text, arg))
    return Failure{c.source, quote_text(c.text) + " is not " + eng::arg_kind_name(m->arg) + " for " + c.behaviour + "." + m->name};
  // Nothing comes back from guarded, so the command succeeds whether or not the method did its
  // work. An expectation after it has to check the effect.
  program_.world().guarded(*b, m->name.c_str(), [&] { m->call(*b, arg); });
  return std::nullopt;
}

// Looks once at the present state and runs no frame, which is what lets wait_until call it again
// and again. Where an object has to be found, the demand is worded first, so that even a missing
// object is reported next to what was asked of it.
ScenarioRunner::Result ScenarioRunner::expect(const ScenarioCommand& c) {
  const eng::Log& log = program_.log();
  eng::Store& store = program_.store();
  std::string why;
  switch (c.kind) {
    case CommandKind::ExpectLog:
      if (log.count_containing(c.text) > 0) return std::nullopt;
      return Failure{"a log line containing " + quote_text(c.text), "none so far"};
    case CommandKind::ExpectNoLog: {
      // Speaks only of the lines captured so far; the same text logged by a later frame needs
      // another expectation after it.
      const std::size_t n = log.count_containing(c.text);
      if (n == 0) return std::nullopt;
      return Failure{"no log line containing " + quote_text(c.text),
                     std::to_string(n) + " so far, the first: " + quote_text(first_line_with(log, c.text))};
    }
    case CommandKind::ExpectLogCount: {
      const std::size_t n = log.count_containing(c.text);
      // The number must be exact, not a minimum: 3 lines fail an expectation of 2.
      if (n == static_cast<std::size_t>(c.count)) return std::nullopt;
      return Failure{std::to_string(c.count) + " log lines containing " + quote_text(c.text), std::to_string(n)};
    }
    case CommandKind::ExpectActive: {
      eng::SceneObject* o = object_at(c.path, why);
      if (o == nullptr) return Failure{c.path + " active " + bool_text(c.flag), why};
      // Compares the state with the parents taken into account. The message adds the object's own
      // flag, so "active false (its own flag is true)" points to a parent that is switched off.
      if (o->active_in_hierarchy() == c.flag) return std::nullopt;
      return Failure{c.path + " active " + bool_text(c.flag),
                     std::string("active ") + bool_text(o->active_in_hierarchy()) + " (its own flag is " +
                         bool_text(o->active_self()) + ")"};
    }
    case CommandKind::ExpectEnabled: {
      const std::string asked = c.path + " " + c.behaviour + " enabled " + bool_text(c.flag);
      eng::SceneObject* o = object_at(c.path, why);
      if (o == nullptr) return Failure{asked, why};
      eng::Behaviour* b = behaviour_on(*o, c.behaviour, why);
      if (b == nullptr) return Failure{asked, why};
      if (b->enabled() == c.flag) return std::nullopt;
      return Failure{asked, std::string("enabled ") + bool_text(b->enabled())};
    }
    case CommandKind::ExpectPref: {
      const std::string asked = std::string("pref ") + pref_type_name(c.pref) + " " + c.name + " = " + c.text;
      // Asked first so that a missing key is reported as such and not as whatever value the getter
      // gives for it.
      if (!store.has_key(c.name)) return Failure{asked, "no such key"};
      switch (c.pref) {
        case PrefType::Int: {
          const std::int32_t v = store.get_int(c.name);
          if (v == c.int_value) return std::nullopt;
          return Failure{asked, std::to_string(v)};
        }
        case PrefType::Float: {
          const float v = store.get_float(c.name);
          // The scenario's number is a double and the stored one a float, so 0.1 on both sides
          // would differ under ==.
          if (numbers_match(c.number, static_cast<double>(v))) return std::nullopt;
          return Failure{asked, number_text(static_cast<double>(v))};
        }
        case PrefType::String: {
          const std::string v = store.get_string(c.name);
          if (v == c.text) return std::nullopt;
          return Failure{asked, quote_text(v)};
        }
      }
      return std::nullopt;
    }
    case CommandKind::ExpectPrefAbsent:
      if (!store.has_key(c.name)) return std::nullopt;
      return Failure{"no pref " + c.name, "the key is there"};
    case CommandKind::ExpectText: {
      const std::string asked = c.path + " text " + quote_text(c.text);
      eng::SceneObject* o = object_at(c.path, why);
      if (o == nullptr) return Failure{asked, why};
      // The first component with a field named "text" decides, whether it matches or not; later
      // ones are not looked at. The comparison is exact, including case and spaces.
      for (const auto& comp : o->components()) {
        if (const eng::FieldInfo* f = comp->type().find_field("text")) {
          const std::string t = f->to_text(*comp);
          if (t == c.text) return std::nullopt;
          return Failure{asked, quote_text(t) + " (" + comp->type_name() + ")"};
        }
      }
      return Failure{asked, quote_text(o->path()) + " has no behaviour with a text field"};
    }
    case CommandKind::ExpectTag: {
      const std::string asked = c.path + " tag " + quote_text(c.text);
      eng::SceneObject* o = object_at(c.path, why);
      if (o == nullptr) return Failure{asked, why};
      if (o->tag() == c.text) return std::nullopt;
      return Failure{asked, "tag " + quote_text(o->tag())};
    }
    case CommandKind::ExpectField: {
      const std::string asked = c.path + " " + c.behaviour + "." + c.name + " = " + c.text;
      eng::SceneObject* o = object_at(c.path, why);
      if (o == nullptr) return Failure{asked, why};
      eng::Behaviour* b = behaviour_on(*o, c.behaviour, why);
      if (b == nullptr) return Failure{asked, why};
      const eng::FieldInfo* f = b->type().find_field(c.name);
      if (f == nullptr) {
        std::string names;
        for (const auto& fi : b->type().fields) names += (names.empty() ? "" : ", ") + fi.name;
        return Failure{asked, c.behaviour + " has no field " + quote_text(c.name) + " (it has " +
                                  (names.empty() ? std::string("none") : names) + ")"};
      }
      const std::string t = f->to_text(*b);
      // Compared as texts through values_match, with the field printed by its own to_text, so one
      // command covers fields of different types.
      if (values_match(c.text, t)) return std::nullopt;
      return Failure{asked, t};
    }
    case CommandKind::ExpectScene: {
      const eng::SceneRecord* s = program_.world().active_scene();
      if (s != nullptr && same_ignoring_case(s->name, c.path)) return std::nullopt;
      return Failure{"scene " + c.path, s != nullptr ? "scene " + s->name : std::string("no scene is active")};
    }
    case CommandKind::ExpectOnScreen: {
      eng::SceneObject* o = object_at(c.path, why);
      if (o == nullptr) return Failure{"every control under " + c.path + " on the screen", why};
      const glm::ivec2 size = eng::Screen::size_of(program_);
      const std::string asked = "every control under " + c.path + " whole on the " + std::to_string(size.x) + "x" +
                                std::to_string(size.y) + " screen and not covered";
      // An object that is off fails here, before the reach check, since an empty list of faults
      // from it would read as success.
      if (!o->active_in_hierarchy()) return Failure{asked, c.path + " is not active"};
      const std::vector<std::string> faults = eng::reach_faults(program_.world(), *o);
      if (faults.empty()) return std::nullopt;
      std::string found = faults.front();
      // Three faults A, B and C give "A (and 2 more: B, ...)"; two give "A (and 1 more: B)".
      if (faults.size() > 1) found += " (and " + std::to_string(faults.size() - 1) + " more: " + faults[1] + (faults.size() > 2 ? ", ..." : "") + ")";
      return Failure{asked, found};
    }
    case CommandKind::ExpectTimescale: {
      const float scale = program_.world().time().scale;
      if (numbers_match(c.number, static_cast<double>(scale))) return std::nullopt;
      return Failure{"timescale " + number_text(c.number), "timescale " + number_text(static_cast<double>(scale))};
    }
    case CommandKind::ExpectPosition:
    case CommandKind::ExpectYaw: return expect_pose(c);
    case CommandKind::ExpectState:
    case CommandKind::ExpectParameter: return expect_animator(c);
    case CommandKind::ExpectPlaying:
    case CommandKind::ExpectPlays: return expect_audio(c);
    case CommandKind::ExpectNear: return expect_near(c);
    // execute sends only expectation kinds here. The others are still listed so that a new
    // CommandKind does not compile until someone has decided where it belongs.
    case CommandKind::Root:
    case CommandKind::Platform:
    case CommandKind::ClockSet:
    case CommandKind::ClockShift:
    case CommandKind::Pref:
    case CommandKind::Boot:
    case CommandKind::Load:
    case CommandKind::Wait:
    case CommandKind::Frames:
    case CommandKind::Click:
    case CommandKind::Tap:
    case CommandKind::Back:
    case CommandKind::ScreenSize:
    case CommandKind::Slide:
    case CommandKind::Call:
    case CommandKind::Aim:
    case CommandKind::Teleport:
    case CommandKind::Activate:
    case CommandKind::Walk:
    case CommandKind::WalkTo:
    case CommandKind::LookAt:
    case CommandKind::Dump:
    case CommandKind::Screenshot:
    case CommandKind::App:
    case CommandKind::AdNet: return Failure{c.source, "not an expectation (a runner fault)"};
  }
  return Failure{c.source, "a command kind outside the list (a runner fault)"};
}

ScenarioRunner::Result ScenarioRunner::wait_until(const ScenarioCommand& c) {
  // Rounded to the nearest frame, because the division can land just under a whole number and a
  // plain cast would then lose a frame.
  const auto frames = static_cast<std::int64_t>(std::llround(c.timeout / kFrameSeconds));
  // The first look comes before any frame, so an expectation that already holds uses no game time,
  // and a timeout of 0 means exactly this one look. Otherwise there are up to frames + 1 looks,
  // and the wait ends on the frame that satisfies it.
  Result r = expect(c);
  for (std::int64_t i = 0; r && i < frames; ++i) {
    run_frames(1);
    if (interrupted_) return std::nullopt;  // run() reports the interruption
    r = expect(c);
  }
  if (!r) return std::nullopt;
  // The last failure is kept and the time added on both sides, as in: a log line containing
  // "Ready" within 10 s / after 10 s: none so far.
  return Failure{r->expected + " within " + number_text(c.timeout) + " s", "after " + number_text(c.timeout) + " s: " + r->found};
}

// Finds the component of type T on the command's object, or returns null with fail.found filled
// in; the caller has set fail.expected and can return fail as it is. T does the lookup and type
// only words the message, so the two must name the same component.
template <class T>
T* ScenarioRunner::component_at(const ScenarioCommand& c, const char* type, Failure& fail) const {
  std::string why;
  eng::SceneObject* o = object_at(c.path, why);
  if (o == nullptr) {
    fail.found = why;
    return nullptr;
  }
  T* comp = o->get_component<T>();
  // Called for its message alone, which lists the components the object has.
  if (comp == nullptr) (void)behaviour_on(*o, type, fail.found);
  return comp;
}

// Checks a position or a yaw against the command's tolerance, which is inclusive in both cases.
// The position case returns inside its block, so what follows it is the yaw case.
ScenarioRunner::Result ScenarioRunner::expect_pose(const ScenarioCommand& c) {
  Failure fail;
  std::string why;
  if (c.kind == CommandKind::ExpectPosition) {
    const glm::vec3 want(static_cast<float>(c.point[0]), static_cast<float>(c.point[1]), static_cast<float>(c.point[2]));
    fail.expected = c.path + " at (" + number_text(c.point[0]) + ", " + number_text(c.point[1]) + ", " +
                    number_text(c.point[2]) + ") within " + number_text(c.tolerance);
    eng::SceneObject* o = object_at(c.path, why);
    if (o == nullptr) return Failure{fail.expected, why};
    // Straight-line distance over all three axes: wanting (1, 0, 2) and standing at (1, 0, 2.005)
    // is 0.005 away, within the default 0.01.
    const float off = glm::length(o->transform().position() - want);
    if (static_cast<double>(off) <= c.tolerance) return std::nullopt;
    return Failure{fail.expected, ObjectDump::pose(*o) + ", " + number_text(static_cast<double>(off)) + " away"};
  }
  fail.expected = c.path + " yaw " + number_text(c.number) + " within " + number_text(c.tolerance);
  eng::SceneObject* o = object_at(c.path, why);
  if (o == nullptr) return Failure{fail.expected, why};
  const double yaw = static_cast<double>(o->transform().euler_angles().y);
  // Goes through angle_between so that the wrap at 360 does not matter: a yaw of 359.8 against 0
  // is 0.2 apart and passes the default 0.5, where plain subtraction would fail it.
  if (angle_between(yaw, c.number) <= c.tolerance) return std::nullopt;
  return Failure{fail.expected, "yaw " + number_text(yaw) + " (" + ObjectDump::pose(*o) + ")"};
}

ScenarioRunner::Result ScenarioRunner::expect_near(const ScenarioCommand& c) {
  const std::string asked = "the player within " + number_text(c.number) + " of " + c.path;
  std::string why;
  eng::SceneObject* o = object_at(c.path, why);
  if (o == nullptr) return Failure{asked, why};
  // The player is found by tag and not by path, so the same expectation works in scenes that place
  // it differently.
  const eng::SceneObject* player = program_.world().find_with_tag("Player");
  if (player == nullptr) return Failure{asked, "no active object is tagged \"Player\""};
  const glm::vec3 d = o->transform().position() - player->transform().position();
  const double flat = std::sqrt(static_cast<double>(d.x * d.x + d.z * d.z));
  // Offsets of 3 and 4 on the floor give a flat distance of 5, whatever the height. Height is a
  // separate test and is strict: 1.9 up or down passes, 2.0 does not.
  if (flat <= c.number && std::fabs(d.y) < kStorey) return std::nullopt;
  return Failure{asked, number_text(flat) + " away on the floor plan, " + number_text(static_cast<double>(d.y)) +
                            " in height (player " + ObjectDump::pose(*player) + ")"};
}

// Checks an animator's current state or one of its bool parameters. Names that the animator does
// not know get a message of their own, because waiting longer would not help with a misspelt one.
ScenarioRunner::Result ScenarioRunner::expect_animator(const ScenarioCommand& c) {
  Failure fail;
  fail.expected = c.kind == CommandKind::ExpectState
                      ? c.path + " in state " + quote_text(c.name)
                      : c.path + " parameter " + quote_text(c.name) + " " + bool_text(c.flag);
  const eng::Animator* a = component_at<eng::Animator>(c, "Animator", fail);
  if (a == nullptr) return fail;
  if (c.kind == CommandKind::ExpectState) {
    if (a->current_state() == c.name) return std::nullopt;
    if (!a->has_state(c.name)) return Failure{fail.expected, "it has no state " + quote_text(c.name) + " (it is in " +
                                                                 quote_text(a->current_state()) + ")"};
    // Rounded to milliseconds for the message only: 1.23456 is shown as 1.235.
    const double in = std::round(static_cast<double>(a->state_time()) * 1000.0) / 1000.0;
    // A switched-off Animator is mentioned because it can explain why the state has not moved on.
    return Failure{fail.expected, "state " + quote_text(a->current_state()) + " (" + number_text(in) + " s in)" +
                                      (a->enabled() ? "" : ", the Animator is switched off")};
  }
  const eng::AnimBools& values = a->parameter_values();
  // A null pointer means that the name is unknown, which is kept apart from a parameter that is
  // false.
  const bool* v = values.find(c.name);
  if (v == nullptr) {
    std::string names;
    for (const auto& [n, b] : values.values) names += (names.empty() ? "" : ", ") + n;
    return Failure{fail.expected, "no parameter " + quote_text(c.name) + " (it has " + (names.empty() ? "none" : names) + ")"};
  }
  if (*v == c.flag) return std::nullopt;
  return Failure{fail.expected, bool_text(*v)};
}

// Checks either whether the source is sounding now or how often it has been started. Both messages
// name the last clip, which helps to tell a wrong sound from none.
ScenarioRunner::Result ScenarioRunner::expect_audio(const ScenarioCommand& c) {
  Failure fail;
  fail.expected = c.kind == CommandKind::ExpectPlaying ? c.path + " playing " + bool_text(c.flag)
                                                       : c.path + " started " + std::to_string(c.count) + " times";
  const eng::AudioSource* a = component_at<eng::AudioSource>(c, "AudioSource", fail);
  if (a == nullptr) return fail;
  // last_clip() is null until something has been started, so it is tested before its name is read.
  const std::string last = a->last_clip() ? quote_text(a->last_clip()->name()) : std::string("nothing yet");
  if (c.kind == CommandKind::ExpectPlaying) {
    const bool playing = a->sounds_playing() > 0;
    if (playing == c.flag) return std::nullopt;
    return Failure{fail.expected, std::string(playing ? "playing" : "silent") + " (last started: " + last + ", " +
                                      std::to_string(a->plays()) + " starts since the scene loaded)"};
  }
  // Counts starts, so a short sound that is already over still counts. The number must match
  // exactly.
  if (a->plays() == c.count) return std::nullopt;
  return Failure{fail.expected, std::to_string(a->plays()) + " times (last: " + last + ")"};
}

// Prints the whole world, or one object when a path is given. It cannot fail the scenario: a path
// that finds nothing prints the reason in place of the dump and the run goes on.
void ScenarioRunner::dump(const ScenarioCommand& c) {
  std::string text;
  if (c.path.empty()) {
    text = ObjectDump::world(program_.world());
  } else if (eng::SceneObject* o = program_.world().find_path(c.path)) {
    text = ObjectDump::object(*o);
  } else {
    // object_at repeats the failed search only to word the reason as the other commands do.
    std::string why;
    (void)object_at(c.path, why);
    text = "(" + why + ")\n";
  }
  std::fprintf(out_, "dump %s:%d:\n%s", scenario_.file.c_str(), c.line, text.c_str());
  // Flushed at once so that the dump is already written if the program dies in a later command.
  std::fflush(out_);
}

}  // namespace app
