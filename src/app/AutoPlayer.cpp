#include "app/AutoPlayer.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "app/NavScenarioDriver.h"
#include "app/UiScenarioDriver.h"
#include "level/CrosshairReticle.h"
#include "level/Level_Manager.h"
#include "platform/core/Program.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavRouteHint.h"
#include "platform/nav/TouchPilot.h"
#include "platform/physics/FirstPersonController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"

namespace app {

namespace {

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
    game_seconds_ += kFrame * static_cast<double>(program_.world().time().scale);
  }
}

bool AutoPlayer::wait_for(const std::function<bool()>& done, double seconds) {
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

std::vector<AutoplayResult> AutoPlayer::play(const std::vector<int>& levels) {
  std::vector<AutoplayResult> out;
  eng::World& w = program_.world();
  bool in_play = false;
  for (std::size_t li = 0; li < levels.size(); ++li) {
    const int level = levels[li];
    const auto real_start = std::chrono::steady_clock::now();
    AutoplayResult r;
    r.level = level;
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
    if (r.outcome.empty() && why.empty()) {
      if (!wait_for([] { return game::Level_Manager::instance().get() != nullptr; }, 30.0))
        why = "the play scene did not start";
    }
    if (!why.empty()) {
      r.outcome = "stuck";
      r.detail = why;
    } else if (r.outcome.empty()) {
      r = play_current_level(level);
    }
    r.real_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - real_start).count();
    out.push_back(r);
    in_play = false;
    if (r.outcome == "stuck" || r.outcome == "locked") break;  // the rest depends on this one
    // Next when the next asked level follows; else back to the menu.
    const game::Level_Manager* m = game::Level_Manager::instance().get();
    const bool next = li + 1 < levels.size() && levels[li + 1] == level + 1 && r.outcome == "completed";
    eng::SceneObject* panel = m != nullptr ? obj(r.outcome == "completed" ? m->CompletePenal : m->FailPenal) : nullptr;
    if (std::string e = press(button_in(panel, next ? "Next" : "Home"), next ? "Next" : "Home"); !e.empty()) {
      out.back().detail += (out.back().detail.empty() ? "" : "; ") + e;
      break;
    }
    if (next) in_play = true;
    // The loading panel shows before the next scene: wait for the old level's manager to go.
    (void)wait_for([&] { return game::Level_Manager::instance().get() == nullptr || !next; }, 15.0);
  }
  return out;
}

AutoplayResult AutoPlayer::play_current_level(int level, AutoplayPlan plan) {
  AutoplayResult r;
  r.level = level;
  const double start = game_seconds_;
  auto finish = [&](std::string outcome, std::string detail) {
    r.outcome = std::move(outcome);
    r.detail = std::move(detail);
    r.game_seconds = game_seconds_ - start;
    return r;
  };
  game::Level_Manager* m = game::Level_Manager::instance().get();
  if (m == nullptr) return finish("stuck", "no level manager in the play scene");
  const eng::Ref<game::Level_Manager> mref(m);

  // The opening cut scene: skip it as soon as the skip button shows.
  if (eng::SceneObject* skip = button_in(obj(m->SkipPenal)); showing(skip) || wait_for([&] { return showing(skip); }, 1.0))
    if (std::string why = press(skip, "skip"); !why.empty()) return finish("stuck", why);
  if (!wait_for([&] { return mref.get() != nullptr && showing(obj(mref->FPSControl)); }, 35.0))
    return finish("stuck", "the controls did not show after the opening cut scene");

  const std::string why = plan == AutoplayPlan::Win ? follow(level) : plan == AutoplayPlan::Caught ? get_caught() : "";
  // A walk cut short because the controls went (caught by the teacher, a cut scene) is no place the
  // player got stuck: the level's own end follows.
  if (!why.empty() && mref.get() != nullptr && !mref->level_over() && showing(obj(mref->FPSControl)))
    return finish("stuck", why);
  // The finale: the end cut scene runs on to its panel (idling: the time runs out).
  const double panel_wait = plan == AutoplayPlan::Idle ? 1800.0 : 90.0;
  const bool ended = wait_for(
      [&] {
        const game::Level_Manager* lm = mref.get();
        return lm != nullptr && (showing(obj(lm->CompletePenal)) || showing(obj(lm->FailPenal)));
      },
      panel_wait);
  if (!ended || mref.get() == nullptr) return finish("stuck", "no end panel came after the level's last step");
  if (showing(obj(mref->CompletePenal))) return finish("completed", "");
  const game::CrosshairReticle* controller = game::CrosshairReticle::Intance().get();
  const bool caught = controller != nullptr && showing(obj(controller->TeacherFail));
  return finish("failed", caught && plan != AutoplayPlan::Idle ? "caught by the teacher" + (why.empty() ? "" : " (" + why + ")")
                                                              : "the time ran out");
}

std::string AutoPlayer::follow(int level) {
  game::Level_Manager* m = game::Level_Manager::instance().get();
  auto frame_fn = [&] {
    run_frames(1);
    const game::Level_Manager* lm = game::Level_Manager::instance().get();
    if (lm == nullptr || lm->level_over()) return false;
    if (teacher_closing_in()) dodging_ = true;
    return !dodging_;
  };
  double dodged = 0.0;
  teacher_distance_ = -1.0f;
  eng::NavRouteHint* hint = nullptr;
  if (m != nullptr && level >= 1 && level <= m->level_count())
    if (eng::SceneObject* content = m->Levels[level - 1].get())
      hint = content->get_component_in_children<eng::NavRouteHint>();
  if (hint == nullptr) return "level " + std::to_string(level) + " has no route hint (NavRouteHint) in its content";
  const eng::Ref<eng::NavRouteHint> href(hint);
  for (std::size_t i = 0; href.get() != nullptr && i < href->steps.size(); ++i) {
    const eng::NavHintStep step = href->steps[i];
    eng::SceneObject* go = step.goTo.get();
    if (go == nullptr) return "route step " + std::to_string(i + 1) + " names no object to walk to";
    // A step's objects may show only once the step before is done (a drop spot, a hide zone).
    if (!wait_for([&] { return step.goTo.get() != nullptr && step.goTo->active_in_hierarchy(); }, 10.0))
      return "route step " + std::to_string(i + 1) + ": \"" + go->path() + "\" did not show";
    for (;;) {
      dodging_ = false;
      if (std::string why = NavScenarioDriver::walk(program_, *step.goTo.get(), frame_fn); !why.empty()) return why;
      if (game::Level_Manager::current_level_over() || !dodging_) break;
      if (dodged > kDodgeBudget) return "kept meeting the walking teacher on the way to \"" + go->path() + "\"";
      const double before = game_seconds_;
      if (std::string why = let_her_pass(); !why.empty()) return why;
      dodged += game_seconds_ - before;
    }
    if (game::Level_Manager::current_level_over()) return {};
    eng::SceneObject* look = step.lookAt.get() != nullptr ? step.lookAt.get() : step.goTo.get();
    if (look != nullptr && step.press.is_set()) {
      if (std::string why = NavScenarioDriver::look(program_, *look, frame_fn); !why.empty()) return why;
      if (std::string why = press(step.press.get(), "route step " + std::to_string(i + 1)); !why.empty())
        return why + "; " + in_view(*look);
      run_frames(3);
    }
  }
  return {};
}

std::string AutoPlayer::get_caught() {
  auto frame_fn = [&] {
    run_frames(1);
    return !game::Level_Manager::current_level_over() && program_.world().find_with_tag("AI") != nullptr;
  };
  // Walk at the teacher again and again (it walks on) until it is gone: caught.
  for (int tries = 0; tries < 20; ++tries) {
    eng::SceneObject* teacher = program_.world().find_with_tag("AI");
    if (teacher == nullptr || game::Level_Manager::current_level_over()) return {};
    const std::string why = NavScenarioDriver::walk(program_, *teacher, frame_fn, 30.0);
    if (program_.world().find_with_tag("AI") == nullptr) return {};
    (void)why;  // the teacher moved on: walk at it again
  }
  return "could not get in the walking teacher's way";
}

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
  if (hit && hit->distance < reach - 0.3f) return false;
  const float d = glm::length(flat(her - eye));
  teacher_distance_ = d;
  teacher_at_ = her;
  return before >= 0.0f && d < kTeacherNear && d < before - 1e-4f;
}

std::string AutoPlayer::let_her_pass() {
  eng::TouchPilot pilot(program_);
  auto controls = [&] { return pilot.find_controls(); };
  if (std::string why = controls(); !why.empty()) return why;
  auto gone = [&] { return game::Level_Manager::current_level_over() || program_.world().find_with_tag("AI") == nullptr; };
  // Off her line: across her way, on the side the player stands (away from her when she stands).
  const glm::vec3 start_her = teacher_at_;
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
    aside -= walk * glm::dot(aside, walk);
    if (glm::length(aside) < 0.05f) aside = glm::vec3(-walk.z, 0.0f, walk.x);
  }
  if (glm::length(aside) < 1e-4f) aside = glm::vec3(1.0f, 0.0f, 0.0f);
  aside = glm::normalize(aside);
  // As far as the wall lets him (a corridor is wide enough for the two to pass).
  for (double t = 0.0; t < 1.2; t += kFrame) {
    if (std::string why = controls(); !why.empty()) return gone() ? std::string() : why;
    body = &pilot.body()->game_object();
    const glm::vec3 fwd = flat(body->transform().forward()), right = flat(body->transform().right());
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
    if (teacher_distance_ < 0.0f || (teacher_distance_ > kTeacherNear && teacher_distance_ > before)) break;
  }
  pilot.release();
  run_frames(1);
  teacher_distance_ = -1.0f;
  return {};
}

std::string AutoPlayer::in_view(const eng::SceneObject& wanted) {
  const eng::Camera* cam = eng::Camera::main(program_);
  if (cam == nullptr) return "there is no main camera";
  eng::PhysicsWorld& physics = eng::PhysicsWorld::of(program_);
  const eng::Transform& t = cam->game_object().transform();
  const auto hit = physics.raycast(t.position(), t.forward(), 20.0f);
  const float d = glm::length(wanted.transform().position() - t.position());
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f m", static_cast<double>(d));
  std::string out = "\"" + wanted.path() + "\" is " + buf + " away";
  if (!hit) return out + " and the centre of the view is on nothing";
  std::snprintf(buf, sizeof buf, "%.1f m", static_cast<double>(hit->distance));
  return out + " and the centre of the view is on \"" + hit->object->path() + "\" at " + buf;
}

std::string AutoPlayer::line(const AutoplayResult& r) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "level %d: %s in %.1f s of game time, %.2f s real", r.level, r.outcome.c_str(),
                r.game_seconds, r.real_seconds);
  return std::string(buf) + (r.detail.empty() ? "" : " (" + r.detail + ")");
}

}  // namespace app
