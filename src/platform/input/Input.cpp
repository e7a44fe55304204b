/*
 * Queues finger events as they are fed and turns the queue into one consistent set of touches per
 * frame. on_input works in a fixed order: drop finished touches, reset the others, apply the
 * queue, mark what moved, clear the look, call the listeners. Events that cannot be shown yet stay
 * queued for the next frame. Joining the world's list of systems happens only outside a frame, so
 * join_frame puts it off to a routine when needed.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/core/MissingReference.h"
#include "platform/core/Program.h"
#include "platform/core/Routine.h"
#include "platform/input/ControlState.h"
#include "platform/input/TouchListener.h"

namespace eng {

const char* touch_phase_name(TouchPhase p) noexcept {
  switch (p) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Stationary: return "stationary";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Cancelled: return "cancelled";
  }
  // Reached only by a value outside the enumerators, such as one made by a cast.
  return "?";
}

void Input::attach() {
  // Inside a frame attached_ stays false, so a later call of of() tries again.
  if (attached_ || program_->world().in_frame()) return;
  attached_ = true;
  program_->world().add_system(this);
}

Input& Input::of(Program& program) {
  Input& in = program.state<Input>();
  in.program_ = &program;
  in.attach();
  return in;
}

namespace {
Routine join_next_frame(Program* program) {
  co_await next_frame();
  // Routines run outside the walk over the systems: joining here is safe.
  (void)Input::of(*program);
}
}  // namespace

void Input::join_frame(Behaviour& asking) {
  Input& in = of(asking.program());
  // of() has just tried to attach, so only a call from inside a frame gets past this line.
  if (in.attached_) return;
  const std::uint64_t now = asking.world().time().frame;
  // join_asked_ starts at the largest 64-bit value, so frame 0 does not look as if it had already
  // asked.
  if (in.join_asked_ == now) return;  // one request a frame; a later frame asks again if it failed
  in.join_asked_ = now;
  asking.start_routine(join_next_frame(&asking.program()));
}

Input& Input::current() { return of(program()); }

void Input::begin_touch(int id, glm::vec2 p) { pending_.push_back({EventKind::Begin, id, p, true}); }
void Input::move_touch(int id, glm::vec2 p) { pending_.push_back({EventKind::Move, id, p, true}); }
// The false flag tells apply to leave the touch where it was, not to move it to the empty
// position.
void Input::end_touch(int id) { pending_.push_back({EventKind::End, id, {}, false}); }
void Input::end_touch(int id, glm::vec2 p) { pending_.push_back({EventKind::End, id, p, true}); }
void Input::cancel_touch(int id) { pending_.push_back({EventKind::Cancel, id, {}, false}); }

const Touch& Input::touch(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= touches_.size())
    throw MissingReference("touch " + std::to_string(index) + " asked for, but " + std::to_string(touches_.size()) +
                           " touches are on the screen");
  return touches_[static_cast<std::size_t>(index)];
}

// The result points into touches_, so it holds only until the next input pass changes that vector.
const Touch* Input::find(int id) const noexcept {
  for (const Touch& t : touches_)
    if (t.id == id) return &t;
  return nullptr;
}

Touch* Input::find_mut(int id) noexcept { return const_cast<Touch*>(find(id)); }  // NOLINT: same object

// A listener added twice is still called once a frame. The list does not own its listeners, so
// each must be removed before it is destroyed.
void Input::add_listener(TouchListener* l) {
  if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}

void Input::remove_listener(TouchListener* l) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

// Takes events in the order fed and puts those that must wait into `later`. Two taps of one id fed
// in a single gap spread over four frames: Began, Ended, Began, Ended.
void Input::apply(World& world, std::vector<Event>& later) {
  std::unordered_set<int> deferred;  // once one event of an id waits, the rest of that id waits too
  for (const Event& e : pending_) {
    if (deferred.count(e.id) != 0) {
      later.push_back(e);
      continue;
    }
    Touch* t = find_mut(e.id);
    // Such a touch ended earlier in this same pass, since on_input has already erased those of the
    // last frame.
    const bool over = t != nullptr && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Cancelled);
    switch (e.kind) {
      case EventKind::Begin:
        if (over) {
          // The Ended touch has to be seen this frame; by the next pass it is erased and the id
          // can begin afresh.
          deferred.insert(e.id);
          later.push_back(e);
        } else if (t == nullptr) {
          touches_.push_back(Touch{e.id, e.position, glm::vec2(0.0f), TouchPhase::Began});
        } else {
          if (t->phase != TouchPhase::Began) t->delta += e.position - t->position;
          t->position = e.position;
        }
        break;
      case EventKind::Move:
        if (t == nullptr || over) {
          world.log().error("Input: touch " + std::to_string(e.id) + " moved but is not down; ignored");
        } else {
          // The delta is added before the position is overwritten: from x = 10, moves to 13 and 18
          // add 3 and 5, giving 8.
          if (t->phase != TouchPhase::Began) t->delta += e.position - t->position;
          t->position = e.position;
        }
        break;
      case EventKind::End:
      case EventKind::Cancel:
        if (t == nullptr || over) {
          world.log().error("Input: touch " + std::to_string(e.id) + " lifted but is not down; ignored");
        } else if (t->phase == TouchPhase::Began) {
          deferred.insert(e.id);  // the press has to be seen for a frame first
          later.push_back(e);
        } else {
          if (e.has_position) {
            t->delta += e.position - t->position;
            t->position = e.position;
          }
          t->phase = e.kind == EventKind::End ? TouchPhase::Ended : TouchPhase::Cancelled;
        }
        break;
    }
  }
}

void Input::on_input(World& world) {
  // Must come before apply, or a waiting Begin would find the old touch of its id and be put off
  // again.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) {
                                  return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
                                }),
                 touches_.end());
  for (Touch& t : touches_) {
    t.delta = glm::vec2(0.0f);
    t.phase = TouchPhase::Stationary;
  }
  backs_ = backs_pending_;
  backs_pending_ = 0;
  std::vector<Event> later;
  apply(world, later);
  // pending_ now holds just the waiting events, so whatever is fed next queues up behind them.
  pending_.swap(later);
  // Began and Ended touches keep their phase. A finger that went out and back in one gap has a net
  // delta of 0 and stays Stationary.
  for (Touch& t : touches_)
    if (t.phase == TouchPhase::Stationary && t.delta != glm::vec2(0.0f)) t.phase = TouchPhase::Moved;

  auto& controls = world.program().state<ControlState>();
  // Cleared before the listeners run, because the look pads add to it from there. `move` is left
  // alone, so a stick held still keeps its value.
  controls.look = glm::vec2(0.0f);
  controls.controls_active = live_controls_ > 0;

  // Walks a copy, so a listener may add or remove listeners during its call without upsetting the
  // loop.
  const std::vector<TouchListener*> listeners = listeners_;
  for (TouchListener* l : listeners) l->on_touches(world, *this);
}

}  // namespace eng
