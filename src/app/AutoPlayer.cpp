/*
 * Plays levels of the running game through its own screen controls and reports how each one ended.
 * play goes from the menus into a level; play_current_level then follows the route hint or the
 * guide arrow, walks into the teacher or stands still, until an end panel shows. Waiting means
 * running frames through the given callback, so objects can vanish during a call and are held by
 * references that are tested again. Steps return an empty string for success and a reason
 * otherwise. Walks and turns also watch the teacher, and one she interrupts is repeated after she
 * has passed.
 */
#include "app/AutoPlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "app/AutoplayShots.h"
#include "app/NavScenarioDriver.h"
#include "app/PlayerView.h"
#include "app/UiScenarioDriver.h"
#include "level/CrosshairReticle.h"
#include "level/Level_Manager.h"
#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavRouteHint.h"
#include "platform/nav/TouchPilot.h"
#include "platform/physics/Collider.h"
#include "platform/physics/FirstPersonController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace app {

namespace {

// Waits count each frame as this long, whatever time it really takes, so a limit of 2 s is about
// 120 frames.
constexpr double kFrame = 1.0 / 60.0;

bool showing(const eng::SceneObject* o) { return o != nullptr && o->active_in_hierarchy(); }

// The first button in `o`'s subtree named `name` (any name when empty).
eng::SceneObject* button_in(eng::SceneObject* o, const std::string& name = {}) {
  if (o == nullptr) return nullptr;
  if (o->get_component<eng::Button>() != nullptr && (name.empty() || o->name() == name)) return o;
  for (eng::SceneObject* c : o->children())
    if (eng::SceneObject* b = button_in(c, name)) return b;
  return nullptr;
}

eng::SceneObject* obj(const eng::Ref<eng::SceneObject>& r) { return r.get(); }

// Closer than this, and coming closer, she is in the way.
constexpr float kTeacherNear = 3.2f;
// How long the player keeps out of her way at most, over a whole level.
constexpr double kDodgeBudget = 90.0;

// The finale's screenshot: this long after the last step, if no end panel came yet.
constexpr double kFinaleShotAfter = 1.0;

// What a shown panel says: its texts in order, without its buttons' labels.
std::string panel_texts(const eng::SceneObject* o) {
  if (!showing(o) || o->get_component<eng::Button>() != nullptr) return {};
  std::string out;
  if (const auto* t = o->get_component<eng::Text>(); t != nullptr && t->enabled()) {
    std::string_view text = t->text;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    out = text;
  }
  // A hidden object or a button ends the descent, so what lies below it is left out too. A text
  // "Failed" with a child text "Time out" gives "Failed / Time out".
  for (const eng::SceneObject* c : o->children())
    if (std::string more = panel_texts(c); !more.empty()) out += (out.empty() ? "" : " / ") + more;
  return out;
}

glm::vec3 flat(glm::vec3 v) {
  v.y = 0.0f;
  return v;
}

}  // namespace

AutoPlayer::AutoPlayer(eng::Program& program, std::function<void()> frame)
    : program_(program), frame_(std::move(frame)) {}

void AutoPlayer::run_frames(int count) {
  for (int i = 0; i < count; ++i) {
    frame_();
    // Booked with the time scale found after the frame: paused frames (scale 0) add nothing to the
    // game clock, though they still use up a wait's limit.
    game_seconds_ += kFrame * static_cast<double>(program_.world().time().scale);
  }
}

bool AutoPlayer::wait_for(const std::function<bool()>& done, double seconds) {
  // Tested before the first frame, so a condition already true costs no frame, and once more after
  // the last, so a change on the final frame still counts.
  for (double t = 0.0; t <= seconds; t += kFrame) {
    if (done()) return true;
    run_frames(1);
  }
  return done();
}

std::string AutoPlayer::press(eng::SceneObject* button, const std::string& what) {
  if (button == nullptr) return "there is no " + what + " button";
  const eng::Ref<eng::SceneObject> ref(*button);
  if (!wait_for([&] { return showing(ref.get()); }, 2.0)) return "the " + what + " button (" + button->path() + ") did not show";
  UiScenarioDriver ui;
  const std::string why = ui.click(*this, *ref.get());
  return why.empty() ? why : "pressing " + what + ": " + why;
}

std::string AutoPlayer::press_path(const std::string& path) {
  return press(program_.world().find_path(path), path);
}

std::string AutoPlayer::to_level_selection() {
  eng::World& w = program_.world();
  auto scene_is = [&](const char* name) { return w.active_scene() != nullptr && w.active_scene()->name == name; };
  if (!wait_for([&] { return scene_is("MainMenu"); }, 20.0)) return "the main menu did not come";
  // Each pass reads the screen afresh and presses what leads on, so a start from the main panel,
  // the mode selection or a covered menu ends alike at the level selection.
  for (double t = 0.0; t < 20.0; t += kFrame) {
    // Whatever stands over the menu first, as a person would: the privacy question, the reward calendar.
    for (const char* over : {"Canvas/PrivacyPanel/Accept", "Canvas/DailyRewards/Panel/Frame/Close", "Canvas/ExitPanel/Dialog/No"}) {
      if (eng::SceneObject* b = w.find_path(over); showing(b)) {
        if (std::string why = press(b, over); !why.empty()) return why;
      }
    }
    if (showing(w.find_path("Canvas/LevelSelection"))) return {};
    if (showing(w.find_path("Canvas/ModeSelection"))) {
      if (std::string why = press_path("Canvas/ModeSelection/Career"); !why.empty()) return why;
    } else if (showing(w.find_path("Canvas/MainPanel"))) {
      if (std::string why = press_path("Canvas/MainPanel/Play"); !why.empty()) return why;
    } else {
      run_frames(1);
      t += kFrame;
    }
  }
  return "the level selection did not come";
}

std::vector<AutoplayResult> AutoPlayer::play(const std::vector<int>& levels, AutoplayPlan plan) {
  std::vector<AutoplayResult> out;
  eng::World& w = program_.world();
  // True when the last level's Next button already led into this one, so the way through the menus
  // is left out.
  bool in_play = false;
  for (std::size_t li = 0; li < levels.size(); ++li) {
    const int level = levels[li];
    const auto real_start = std::chrono::steady_clock::now();
    AutoplayResult r;
    r.level = level;
    r.plan = plan;
    std::string why;
    if (!in_play) {
      why = to_level_selection();
      if (why.empty()) {
        eng::SceneObject* b = w.find_path("Canvas/LevelSelection/Grid/Level" + std::to_string(level) + "/Button");
        const auto* button = b != nullptr ? b->get_component<eng::Button>() : nullptr;
        // A shown lock over the level's button is what a player sees of a level not yet open.
        const eng::SceneObject* lock = w.find_path("Canvas/LevelSelection/Grid/Level" + std::to_string(level) + "/Lock");
        if (button == nullptr || !showing(b)) why = "level " + std::to_string(level) + " has no button in the level selection";
        else if (!button->clickable() || showing(lock)) r.outcome = "locked";
        else why = press(b, "level " + std::to_string(level));
      }
    }
    // With both empty the level has been started. A locked level already has its outcome and skips
    // this wait and the play.
    if (r.outcome.empty() && why.empty()) {
      if (!wait_for([] { return game::Level_Manager::instance().get() != nullptr; }, 30.0))
        why = "the play scene did not start";
    }
    if (!why.empty()) {
      r.outcome = "stuck";
      r.detail = why;
    } else if (r.outcome.empty()) {
      r = play_current_level(level, plan);
    }
    r.real_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - real_start).count();
    out.push_back(r);
    in_play = false;
    if (r.outcome == "stuck" || r.outcome == "locked") break;  // the rest depends on this one
    // Next when the next asked level follows; else back to the menu.
    const game::Level_Manager* m = game::Level_Manager::instance().get();
    // For levels 3, 4, 7 a completed 3 goes on by Next, while a completed 4 goes home, since 7
    // does not follow it. A level that was not completed goes home too.
    const bool next = li + 1 < levels.size() && levels[li + 1] == level + 1 && r.outcome == "completed";
    eng::SceneObject* panel = m != nullptr ? obj(r.outcome == "completed" ? m->CompletePenal : m->FailPenal) : nullptr;
    if (std::string e = press(button_in(panel, next ? "Next" : "Home"), next ? "Next" : "Home"); !e.empty()) {
      out.back().detail += (out.back().detail.empty() ? "" : "; ") + e;
      break;
    }
    // Only Next waits below, because the old level's manager would otherwise pass for the new
    // one's; after Home, to_level_selection waits for the menu scene itself.
    if (next) in_play = true;
    // The loading panel shows before the next scene: wait for the old level's manager to go.
    (void)wait_for([&] { return game::Level_Manager::instance().get() == nullptr || !next; }, 15.0);
  }
  return out;
}

AutoplayResult AutoPlayer::play_current_level(int level, AutoplayPlan plan) {
  AutoplayResult r;
  r.level = level;
  r.plan = plan;
  const double start = game_seconds_;
  auto finish = [&](std::string outcome, std::string detail) {
    r.outcome = std::move(outcome);
    r.detail = std::move(detail);
    r.game_seconds = game_seconds_ - start;
    return r;
  };
  game::Level_Manager* m = game::Level_Manager::instance().get();
  if (m == nullptr) return finish("stuck", "no level manager in the play scene");
  // The waits below run frames in which the scene can go, so after them the manager is reached
  // through this reference and tested for null.
  const eng::Ref<game::Level_Manager> mref(m);

  // The opening cut scene: skip it as soon as the skip button shows.
  if (eng::SceneObject* skip = button_in(obj(m->SkipPenal)); showing(skip) || wait_for([&] { return showing(skip); }, 1.0))
    if (std::string why = press(skip, "skip"); !why.empty()) return finish("stuck", why);
  if (!wait_for([&] { return mref.get() != nullptr && showing(obj(mref->FPSControl)); }, 35.0))
    return finish("stuck", "the controls did not show after the opening cut scene");
  shot(level, "start");

  if (plan == AutoplayPlan::Idle) {
    level_ = level;
    say("standing still till the time runs out");
  }
  const std::string why = plan == AutoplayPlan::Win ? follow(level) : plan == AutoplayPlan::Caught ? get_caught(level) : "";
  // A walk cut short because the controls went (caught by the teacher, a cut scene) is no place the
  // player got stuck: the level's own end follows.
  if (!why.empty() && mref.get() != nullptr && !mref->level_over() && showing(obj(mref->FPSControl)))
    return finish("stuck", (step_.empty() ? "" : step_ + ": ") + why + "; on screen: " + PlayerView::read(program_).told());
  // The finale: the end cut scene runs on to its panel (idling: the time runs out).
  const double panel_wait = plan == AutoplayPlan::Idle ? 1800.0 : 90.0;
  const double last_step_at = game_seconds_;
  bool finale_shot = plan == AutoplayPlan::Idle;  // standing still has no finale to see
  const bool ended = wait_for(
      [&] {
        const game::Level_Manager* lm = mref.get();
        if (lm != nullptr && (showing(obj(lm->CompletePenal)) || showing(obj(lm->FailPenal)))) return true;
        if (!finale_shot && game_seconds_ - last_step_at >= kFinaleShotAfter) {
          finale_shot = true;
          shot(level, plan == AutoplayPlan::Caught ? "caught" : "finale");
        }
        return false;
      },
      panel_wait);
  if (!ended || mref.get() == nullptr) return finish("stuck", "no end panel came after the level's last step");
  const bool completed = showing(obj(mref->CompletePenal));
  const game::CrosshairReticle* controller = game::CrosshairReticle::Intance().get();
  // The fail panel serves both ways of losing; TeacherFail showing is what tells a catch, and
  // without it the level counts as timed out.
  const bool caught = !completed && controller != nullptr && showing(obj(controller->TeacherFail));
  r.how = completed ? "" : caught ? "caught" : "time out";
  r.panel = panel_texts(obj(completed ? mref->CompletePenal : mref->FailPenal));
  // A plan that missed its aim is not stuck: outcome and how keep what the screen showed. A Caught
  // plan that runs out of time gives "failed", "time out" and a detail saying so.
  std::string detail;
  if (plan == AutoplayPlan::Caught && !caught)
    detail = completed ? "asked to be caught, but the level was completed" : "asked to be caught, but the time ran out first";
  else if (plan == AutoplayPlan::Idle && r.how != "time out")
    detail = completed ? "asked to run out of time, but the level was completed" : "asked to run out of time, but the teacher caught the player first";
  // Fills r itself, so the returned copy is not needed; the game time is taken here, before the
  // extra frames for the panel's shot.
  finish(completed ? "completed" : "failed", detail);
  if (shots_ != nullptr) {
    run_frames(30);  // the panel settles
    shot(level, completed ? "panel_complete" : "panel_failed");
  }
  return r;
}

void AutoPlayer::shot(int level, const std::string& moment) {
  if (shots_ != nullptr) shots_->take(*this, level, moment);
}

// Win leaves the switch for the last line, where any completed level counts. Caught and Idle both
// want a failed level and differ in how it failed.
bool AutoplayResult::as_asked() const {
  switch (plan) {
    case AutoplayPlan::Caught: return outcome == "failed" && how == "caught";
    case AutoplayPlan::Idle: return outcome == "failed" && how == "time out";
    case AutoplayPlan::Win: break;
  }
  return outcome == "completed";
}

// The walk and look drivers get this as their frame function, and false tells them to stop. Both
// the level's end and the teacher closing in give false, but only the second sets dodging_, by
// which out_of_her_way knows that the act has to be repeated.
bool AutoPlayer::walk_frame() {
  run_frames(1);
  const game::Level_Manager* lm = game::Level_Manager::instance().get();
  if (lm == nullptr || lm->level_over()) return false;
  if (teacher_closing_in()) dodging_ = true;
  return !dodging_;
}

// Gives the screen's wording only when it differs from the last one told, so the log does not
// repeat it at every step.
std::string AutoPlayer::news(const PlayerView& v) {
  std::string told = v.told();
  if (told == last_told_) return {};
  last_told_ = told;
  return "the screen says " + told + "; ";
}

void AutoPlayer::say(const std::string& what) {
  if (say_) say_("level " + std::to_string(level_) + ": " + what);
}

std::string AutoPlayer::follow(int level) {
  level_ = level;
  last_told_.clear();
  step_.clear();
  dodged_ = 0.0;
  // Minus one stands for not in sight, so the first sighting in this level is not compared with a
  // distance from the last one.
  teacher_distance_ = -1.0f;
  game::Level_Manager* m = game::Level_Manager::instance().get();
  eng::SceneObject* content = m != nullptr && level >= 1 && level <= m->level_count() ? m->Levels[level - 1].get() : nullptr;
  if (content == nullptr) return "level " + std::to_string(level) + " has no content in the level manager";
  if (!ignore_hints_ && content->get_component_in_children<eng::NavRouteHint>() != nullptr) return follow_hint(level, *content);
  say(ignore_hints_ ? "following the guide arrow (route hints ignored)" : "no route hint: following the guide arrow");
  return follow_arrow(level);
}

// Repeats act from its start for as long as the teacher cuts it short. With dodging_ unset, act's
// answer is its own and goes to the caller; with it set, that answer is dropped, she is let by and
// act runs again. The budget is tested before a dodge and booked after it, so the last one may
// overrun: with 85 s spent another dodge begins, with 91 s none does.
std::string AutoPlayer::out_of_her_way(const std::function<std::string()>& act, const std::string& what) {
  for (;;) {
    dodging_ = false;
    std::string why = act();
    if (!dodging_ || game::Level_Manager::current_level_over()) return why;
    if (dodged_ > kDodgeBudget) return "kept meeting the walking teacher " + what;
    const double before = game_seconds_;
    if (std::string e = let_her_pass(); !e.empty()) return e;
    dodged_ += game_seconds_ - before;
  }
}

std::string AutoPlayer::out_of_her_way(eng::SceneObject& thing, const std::string& what,
                                       const std::function<std::string(eng::SceneObject&)>& act) {
  const eng::Ref<eng::SceneObject> ref(thing);
  // The path is copied and the object looked up anew for each repeat, since it can be destroyed
  // while she is let pass.
  const std::string name = "\"" + thing.path() + "\"";
  return out_of_her_way([&] { return ref.get() == nullptr ? name + " went away" : act(*ref.get()); }, what + name);
}

std::string AutoPlayer::walk_to(eng::SceneObject& target) {
  return out_of_her_way(target, "on the way to ", [this](eng::SceneObject& t) {
    return NavScenarioDriver::walk(program_, t, [this] { return walk_frame(); });
  });
}

std::string AutoPlayer::look_at(eng::SceneObject& thing) {
  return out_of_her_way(thing, "while turning to ", [this](eng::SceneObject& t) {
    return NavScenarioDriver::look(program_, t, [this] { return walk_frame(); });
  });
}

std::string AutoPlayer::follow_hint(int level, const eng::SceneObject& content) {
  const eng::Ref<eng::NavRouteHint> href(content.get_component_in_children<eng::NavRouteHint>());
  for (std::size_t i = 0; href.get() != nullptr && i < href->steps.size(); ++i) {
    // A copy, as the frames run during this step may destroy the hint that owns the list; the loop
    // condition tests for that before the next step.
    const eng::NavHintStep step = href->steps[i];
    const std::string name = "route step " + std::to_string(i + 1);
    eng::SceneObject* go = step.goTo.get();
    step_ = name;
    if (go == nullptr) return "it names no object to walk to";
    // A step's objects may show only once the step before is done (a drop spot, a hide zone).
    if (!wait_for([&] { return step.goTo.get() != nullptr && step.goTo->active_in_hierarchy(); }, 10.0))
      return "\"" + go->path() + "\" did not show";
    say(name + ": " + news(PlayerView::read(program_)) + "walking to \"" + go->path() + "\"");
    if (std::string why = walk_to(*step.goTo.get()); !why.empty()) return why;
    if (game::Level_Manager::current_level_over()) return {};
    const std::string moment = "step" + std::to_string(i + 1);
    shot(level, moment + "_arrive");
    // Without an object to look at, the walk's target is what the crosshair has to be on. A step
    // that names no button is done on arrival.
    eng::SceneObject* look = step.lookAt.get() != nullptr ? step.lookAt.get() : step.goTo.get();
    if (look != nullptr && step.press.is_set()) {
      // A reference can be set and yet lead to nothing once its object is destroyed; such a step
      // fails here instead of passing for one without a button.
      if (step.press.get() == nullptr) return "its button is gone";
      if (std::string why = press_on(*step.press.get(), *look, "its button", moment + "_press"); !why.empty()) return why;
    }
  }
  (void)level;
  return {};
}

namespace {

// Small turns about the thing first, as a person's thumb corrects; then a look round.
constexpr float kNudges[][2] = {{0, 0},  {3, 0},   {-3, 0}, {0, 3},  {0, -3},  {6, 0},   {-6, 0},
                                {0, 6},  {0, -6},  {6, 6},  {-6, 6}, {6, -6},  {-6, -6}, {10, 0},
                                {-10, 0}, {0, 10}, {0, -10}};

// What the guide arrow marks: the thing right under its mark (the mark sits on it), else the mark.
eng::SceneObject& marked_thing(eng::SceneObject& mark) {
  eng::SceneObject* p = mark.parent();
  // A mark with its own collider, or without a parent, is taken as it is. Otherwise nearness
  // decides: a parent 0.4 units away is the marked thing, while for one 6 units away the mark
  // itself is kept.
  if (mark.get_component<eng::Collider>() != nullptr || p == nullptr) return mark;
  return glm::length(p->transform().position() - mark.transform().position()) < 1.5f ? *p : mark;
}

// How far down the view looks, in degrees.
float view_pitch(eng::Program& program) {
  const eng::Camera* cam = eng::Camera::main(program);
  if (cam == nullptr) return 0.0f;
  const glm::vec3 f = glm::normalize(cam->game_object().transform().forward());
  // The y of a unit vector is the sine of its upward angle; the minus makes down positive, so a y
  // of -0.5 gives 30 degrees. The clamp keeps rounding from handing asin a value beyond 1, which
  // would give NaN.
  return glm::degrees(std::asin(std::clamp(-f.y, -1.0f, 1.0f)));
}

}  // namespace

bool AutoPlayer::turn_view(float yaw, float pitch) {
  const eng::Camera* cam = eng::Camera::main(program_);
  if (cam == nullptr) return false;
  const eng::Transform& eye = cam->game_object().transform();
  const glm::vec3 f = glm::normalize(eye.forward());
  // Yaw runs from +z towards +x and pitch is positive downwards; both arguments are changes to the
  // present view. From a view along +z, a yaw of 90 gives +x. The pitch limit of 1.4 radians,
  // about 80 degrees, keeps the view off the vertical, where yaw loses its meaning.
  const float y = std::atan2(f.x, f.z) + glm::radians(yaw);
  const float p = std::clamp(std::asin(std::clamp(-f.y, -1.0f, 1.0f)) + glm::radians(pitch), -1.4f, 1.4f);
  const glm::vec3 dir(std::cos(p) * std::sin(y), -std::sin(p), std::cos(p) * std::cos(y));
  // Where the view should end up stays put while the player steps out of the teacher's way.
  const glm::vec3 at = eye.position() + dir * 5.0f;
  return out_of_her_way(
             [&] {
               return NavScenarioDriver::look_toward(program_, at, [this] { return walk_frame(); }, "the turned view");
             },
             "while looking round")
      .empty();
}

// Turns the view in small steps about the thing until the wanted button shows and the crosshair is
// on the thing, and only then presses. The button alone proves little, as it can stay up from an
// earlier target.
std::string AutoPlayer::press_on(eng::SceneObject& button, eng::SceneObject& thing, const std::string& what,
                                 const std::string& shot_moment) {
  const eng::Ref<eng::SceneObject> bref(button), tref(thing);
  if (std::string why = look_at(thing); !why.empty()) return why;
  PlayerView v;
  float at_yaw = 0.0f, at_pitch = 0.0f;
  for (const auto& n : kNudges) {
    if (game::Level_Manager::current_level_over()) return {};
    // The table holds angles from the first look, while turn_view takes a change: going from {3,
    // 0} to {-3, 0} it is given -6. A turn that fails ends the search.
    if ((n[0] != at_yaw || n[1] != at_pitch) && !turn_view(n[0] - at_yaw, n[1] - at_pitch)) break;
    at_yaw = n[0];
    at_pitch = n[1];
    run_frames(2);  // the crosshair aims once a frame
    if (bref.get() == nullptr || tref.get() == nullptr) return what + ": the button or the thing went away";
    v = PlayerView::read(program_);
    const bool shows = (bref.get() == v.pick_up_button.get() && v.pick_up) ||
                       (bref.get() == v.action_button.get() && v.action);
    if (!shows || !v.crosshair_on(*tref.get())) continue;
    say("pressing \"" + bref->path() + "\" with the crosshair on " + v.under_crosshair());
    if (!shot_moment.empty()) shot(level_, shot_moment);
    if (std::string why = press(bref.get(), what); !why.empty()) return why;
    run_frames(3);
    return {};
  }
  return what + " (\"" + button.path() + "\") did not show with the crosshair on \"" + thing.path() +
         "\": the crosshair is on " + v.under_crosshair() + ", showing " + v.buttons();
}

// Asks the arrow afresh at each step, walks to what it marks and presses what shows there. The
// arrow alone measures progress: after a press that leaves it on the same mark, the search goes
// on. An empty answer means the level is over, and the 40 steps bound a level that does not end.
std::string AutoPlayer::follow_arrow(int level) {
  const auto over = [] { return game::Level_Manager::current_level_over(); };
  eng::Ref<eng::SceneObject> last;  // the arrow's last target, and how often it was tried
  int tries = 0;
  std::string pressed;
  for (int step = 1; step <= 40; ++step) {
    step_ = "arrow step " + std::to_string(step);
    PlayerView v;
    // A spot may show a moment after the press that switched it on.
    const bool pointing = wait_for(
        [&] {
          v = PlayerView::read(program_);
          return over() || (v.arrow_shown && v.arrow_target.get() != nullptr);
        },
        3.0);
    if (over()) return {};
    if (!pointing) return v.arrow_shown ? "the guide arrow points at nothing" : "the guide arrow does not show";
    eng::SceneObject* mark = v.arrow_target.get();
    // The first time at a mark sets tries to 0; meeting the same mark again raises it to 1 and 2,
    // and the fourth time in a row gives up.
    if (last.get() == mark) {
      if (++tries >= 3)
        return "the guide arrow still points at \"" + mark->path() + "\" after " + pressed +
               "; the crosshair is on " + PlayerView::read(program_).under_crosshair();
    } else {
      last = mark;
      tries = 0;
    }
    const eng::Ref<eng::SceneObject> thing(marked_thing(*mark));
    say(step_ + ": " + news(v) + "the arrow points at \"" + thing->path() + "\"");
    if (std::string why = walk_to(*thing.get()); !why.empty()) return why;
    run_frames(3);
    if (over() || PlayerView::arrow_mark(program_) != mark) continue;  // walked into a zone
    if (thing.get() == nullptr) continue;
    if (std::string why = look_at(*thing.get()); !why.empty()) return why;
    pressed = "nothing showed to press";
    // Press what shows: nudging the view about the thing, then looking round where it stands.
    std::vector<std::pair<float, float>> turns;
    // Two kinds of turns share this list: nudges about the thing, then a look round in steps of 30
    // degrees, first level and then 25 degrees down. The sides alternate, 30, -30, 60, -60 and so
    // on; 180 goes in once, as -180 is the same direction.
    for (const auto& n : kNudges) turns.emplace_back(n[0], n[1]);
    for (float pitch : {0.0f, 25.0f})
      for (float yaw = 30.0f; yaw <= 180.0f; yaw += 30.0f) {
        turns.emplace_back(yaw, pitch);
        if (yaw < 180.0f) turns.emplace_back(-yaw, pitch);
      }
    float at_yaw = 0.0f, at_pitch = 0.0f;
    std::vector<const eng::SceneObject*> tried;
    bool moved_on = false;
    for (std::size_t k = 0; k < turns.size() && !moved_on; ++k) {
      // Nudge pitches count from the look at the thing, the later ones from the horizon, so the
      // true pitch is taken over here. With the view 20 degrees down, an entry of 0 then turns it
      // by -20, back to level.
      if (k == std::size(kNudges)) at_pitch = view_pitch(program_);  // from here on pitches are from level
      const auto [yaw, pitch] = turns[k];
      if ((yaw != at_yaw || pitch != at_pitch) && !turn_view(yaw - at_yaw, pitch - at_pitch)) break;
      at_yaw = yaw;
      at_pitch = pitch;
      run_frames(2);
      v = PlayerView::read(program_);
      if (!v.pick_up && !v.action) continue;
      // Near the thing only with the crosshair on it; looking round, on something tagged not tried yet.
      const bool near = k < std::size(kNudges);
      const eng::SceneObject* on = v.crosshair.get();
      if (near ? thing.get() == nullptr || !v.crosshair_on(*thing.get())
               : on == nullptr || v.crosshair_tag.empty() || v.crosshair_tag == "Untagged" ||
                     std::find(tried.begin(), tried.end(), on) != tried.end())
        continue;
      // Listed whether or not a press helps, so that looking round does not press the same thing
      // again from another angle.
      tried.push_back(on);
      // Both up (a button stays up from an earlier target): the one the thing asks for first.
      std::vector<eng::SceneObject*> order;
      // True for any tag that begins with "Drop": there the action button goes before pick-up, and
      // everywhere else pick-up goes first.
      const bool drop = v.crosshair_tag.rfind("Drop", 0) == 0;
      if (v.pick_up && !drop) order.push_back(v.pick_up_button.get());
      if (v.action) order.push_back(v.action_button.get());
      if (v.pick_up && drop) order.push_back(v.pick_up_button.get());
      for (eng::SceneObject* b : order) {
        if (b == nullptr) continue;
        // Read again for each button, because the first press may have taken away what was under
        // the crosshair; with nothing there the second is left out.
        const PlayerView now = PlayerView::read(program_);
        if (now.crosshair.get() == nullptr) continue;
        const std::string under = now.under_crosshair();
        say("pressing \"" + b->path() + "\" with the crosshair on " + under);
        if (std::string why = press(b, b->name()); !why.empty()) return why;
        pressed = "pressing \"" + b->path() + "\" on " + under;
        // What the press did shows in a moment: the arrow moves on, the level ends.
        if (wait_for([&] { return over() || PlayerView::arrow_mark(program_) != mark; }, 2.5)) {
          moved_on = true;
          break;
        }
      }
    }
    if (!moved_on && !over()) {
      const PlayerView now = PlayerView::read(program_);
      return "the guide arrow still points at \"" + mark->path() + "\" after " + pressed + "; the crosshair is on " +
             now.under_crosshair() + ", showing " + now.buttons();
    }
  }
  (void)level;
  return "the guide arrow kept pointing on for 40 steps";
}

// Here the teacher is not dodged: a separate frame function replaces walk_frame and stops the walk
// only when the level is over or no object tagged "AI" is found. Either ends the method without a
// reason, and play_current_level then reads from the end panel whether it was a catch.
std::string AutoPlayer::get_caught(int level) {
  bool seen = false;
  teacher_distance_ = -1.0f;
  auto frame_fn = [&] {
    run_frames(1);
    const bool on = !game::Level_Manager::current_level_over() && program_.world().find_with_tag("AI") != nullptr;
    // The picture is taken once, when she is first seen nearer than kTeacherNear. The call below
    // is made for the distance it stores, not for its answer.
    if (on && shots_ != nullptr && !seen) {
      (void)teacher_closing_in();  // where she is, when in sight
      if (teacher_distance_ >= 0.0f && teacher_distance_ < kTeacherNear) {
        seen = true;
        shot(level, "teacher_ahead");
      }
    }
    return on;
  };
  level_ = level;
  if (program_.world().find_with_tag("AI") == nullptr)
    return "level " + std::to_string(level) + " has no walking teacher (tagged \"AI\") to be caught by";
  // Walk at the teacher again and again (it walks on) until it is gone: caught.
  for (int tries = 0; tries < 20; ++tries) {
    eng::SceneObject* teacher = program_.world().find_with_tag("AI");
    if (teacher == nullptr || game::Level_Manager::current_level_over()) return {};
    say("walking at the walking teacher \"" + teacher->path() + "\" to be caught");
    const std::string why = NavScenarioDriver::walk(program_, *teacher, frame_fn, 30.0);
    if (program_.world().find_with_tag("AI") == nullptr) return {};
    (void)why;  // the teacher moved on: walk at it again
  }
  return "could not get in the walking teacher's way";
}

// Stores her distance and place, and answers whether she is near and nearer than at the call
// before. Out of sight stores -1, so the first sighting answers false. Distances of 3.4 and then
// 3.1 give true; 3.1 twice gives false.
bool AutoPlayer::teacher_closing_in() {
  const float before = teacher_distance_;
  teacher_distance_ = -1.0f;
  const eng::SceneObject* teacher = program_.world().find_with_tag("AI");
  const eng::Camera* cam = eng::Camera::main(program_);
  if (teacher == nullptr || !teacher->active_in_hierarchy() || cam == nullptr) return false;
  const glm::vec3 eye = cam->game_object().transform().position();
  const glm::vec3 her = teacher->transform().position();
  // Her head, as far as a player's eye can see it: walls and furniture hide her.
  const glm::vec3 head = her + glm::vec3(0.0f, 1.5f, 0.0f);
  if (std::fabs(head.y - eye.y) > 1.5f) return false;  // another floor
  const glm::vec3 to = head - eye;
  const float reach = glm::length(to);
  const auto hit = eng::PhysicsWorld::of(program_).raycast(eye, to, reach, false);
  // A hit more than 0.3 short of her head is something in between; a later one may be her own
  // collider. At a reach of 3.0, a hit at 2.5 hides her and one at 2.8 does not.
  if (hit && hit->distance < reach - 0.3f) return false;
  const float d = glm::length(flat(her - eye));
  teacher_distance_ = d;
  teacher_at_ = her;
  return before >= 0.0f && d < kTeacherNear && d < before - 1e-4f;
}

// Steps the player aside by the touch controls and stands still till she has gone by. It starts
// from the place teacher_closing_in stored, so it has to follow a sighting. An ended level gives
// an empty answer, which out_of_her_way notices after repeating the act.
std::string AutoPlayer::let_her_pass() {
  eng::TouchPilot pilot(program_);
  auto controls = [&] { return pilot.find_controls(); };
  if (std::string why = controls(); !why.empty()) return why;
  auto gone = [&] { return game::Level_Manager::current_level_over() || program_.world().find_with_tag("AI") == nullptr; };
  // Off her line: across her way, on the side the player stands (away from her when she stands).
  const glm::vec3 start_her = teacher_at_;
  // Her place before and after this frame gives the direction she walks in; no change means she
  // stands.
  run_frames(1);
  const eng::SceneObject* teacher = program_.world().find_with_tag("AI");
  if (teacher == nullptr || gone()) return {};
  eng::SceneObject* body = &pilot.body()->game_object();
  const glm::vec3 me = flat(body->transform().position());
  const glm::vec3 her = flat(teacher->transform().position());
  glm::vec3 walk = her - flat(start_her);
  glm::vec3 aside = me - her;
  if (glm::length(walk) > 1e-4f) {
    walk = glm::normalize(walk);
    // Takes away the part of the offset that lies along her walk, leaving the sideways part. If
    // she walks along +z and the player is at (1, 0, 2) from her, the dot product is 2 and (1, 0,
    // 0) remains.
    aside -= walk * glm::dot(aside, walk);
    // Straight in her line hardly any sideways part is left, so a perpendicular to her walk is
    // used: for +z that is (-1, 0, 0).
    if (glm::length(aside) < 0.05f) aside = glm::vec3(-walk.z, 0.0f, walk.x);
  }
  if (glm::length(aside) < 1e-4f) aside = glm::vec3(1.0f, 0.0f, 0.0f);
  aside = glm::normalize(aside);
  // As far as the wall lets him (a corridor is wide enough for the two to pass).
  for (double t = 0.0; t < 1.2; t += kFrame) {
    if (std::string why = controls(); !why.empty()) return gone() ? std::string() : why;
    body = &pilot.body()->game_object();
    const glm::vec3 fwd = flat(body->transform().forward()), right = flat(body->transform().right());
    // The hold is given in the player's own axes, so the world direction is split into its right
    // and forward parts, anew each frame in case the body turns.
    pilot.hold({glm::dot(aside, right), glm::dot(aside, fwd)}, 0.0f, 0.0f);
    run_frames(1);
    if (gone()) return {};
  }
  // Stand there till she has gone by: out of sight, or further than near and going away.
  for (double t = 0.0; t < 40.0; t += kFrame) {
    pilot.hold({0.0f, 0.0f}, 0.0f, 0.0f);
    run_frames(1);
    if (gone() || !pilot.find_controls().empty()) break;
    const float before = teacher_distance_;
    (void)teacher_closing_in();
    // Out of sight is stored as -1 and ends the wait at once. In sight, she must be beyond 3.2 and
    // going away: 3.3 then 3.4 ends it, 3.4 then 3.3 does not.
    if (teacher_distance_ < 0.0f || (teacher_distance_ > kTeacherNear && teacher_distance_ > before)) break;
  }
  pilot.release();
  run_frames(1);
  // Forgets the last distance, so the repeated walk does not compare its first sighting with one
  // from this dodge.
  teacher_distance_ = -1.0f;
  return {};
}

std::string AutoPlayer::line(const AutoplayResult& r) {
  char buf[160];
  const std::string outcome = r.how.empty() ? r.outcome : r.outcome + " (" + r.how + ")";
  // Gives, say, "level 3: failed (caught) in 41.2 s of game time, 9.87 s real". A text too long
  // for the buffer is cut at 159 characters; detail and panel text are added as strings afterwards
  // and stay whole.
  std::snprintf(buf, sizeof buf, "level %d: %s in %.1f s of game time, %.2f s real", r.level, outcome.c_str(),
                r.game_seconds, r.real_seconds);
  std::string out = std::string(buf) + (r.detail.empty() ? "" : " (" + r.detail + ")");
  if (r.outcome == "failed" && !r.panel.empty()) out += "; the panel reads \"" + r.panel + "\"";
  return out;
}

}  // namespace app
