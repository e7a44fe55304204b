#pragma once
// Touch input of one program. Front-ends (the desktop window, the scenario runner, tests) feed
// finger events at any time between frames; the input pass of the next frame turns them into that
// frame's touches, resets the on-screen controls' per-frame look, then hands the touches to the
// listeners (the widgets' pointer events, which drive buttons, sliders and the on-screen controls).
//
// Feeding rules, so that no event is lost whatever the front-end's timing:
//  - A touch lasts at least one frame: a press and a release fed between the same two frames are
//    seen as Began in one frame and Ended in the next (a tap still clicks).
//  - Moves fed in one gap add up into one delta; moves of a touch that begins in that gap only move
//    its start (a Began touch has delta 0).
//  - An id that is still down when it begins again is taken as a move; moving, ending or cancelling
//    an id that is not down is ignored with one error line.
//
// Reach it with `Input::of(program())`. The first use outside a frame adds it to the frame; a
// widget made inside a frame (a scene that activates at the end of a frame) calls join_frame,
// which adds it from a routine of that widget one frame later, because the frame's list of
// systems must not change while the frame walks it.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/World.h"
#include "platform/input/Touch.h"

namespace eng {

class Behaviour;
class Program;
class TouchListener;

class Input final : public System {
 public:
  // The program's input, joined to its frame on first use.
  [[nodiscard]] static Input& of(Program& program);
  [[nodiscard]] static Input& current();  // of(program())
  // Makes sure the input takes part in the frame, even when asked from inside a frame.
  static void join_frame(Behaviour& asking);
  [[nodiscard]] bool joined() const noexcept { return attached_; }

  // --- Feeding (screen pixels, bottom-left origin, y up) ---
  void begin_touch(int id, glm::vec2 position);
  void move_touch(int id, glm::vec2 position);
  void end_touch(int id);  // at its last position
  void end_touch(int id, glm::vec2 position);
  void cancel_touch(int id);
  [[nodiscard]] std::size_t pending_count() const noexcept { return pending_.size(); }
  // The platform's back action (Android's back key, Escape on desktop): seen by the next frame's
  // input pass, once per press (see ui/BackAction.h for who answers it).
  void press_back() noexcept { ++backs_pending_; }

  // --- This frame's touches, in the order they began ---
  [[nodiscard]] int touch_count() const noexcept { return static_cast<int>(touches_.size()); }
  // Out of range is a missing reference (the handler is abandoned), as for designer tables.
  [[nodiscard]] const Touch& touch(int index) const;
  [[nodiscard]] const std::vector<Touch>& touches() const noexcept { return touches_; }
  [[nodiscard]] const Touch* find(int id) const noexcept;
  // Back presses that this frame's input pass took in (usually 0 or 1).
  [[nodiscard]] int back_presses() const noexcept { return backs_; }

  // --- Listeners, called in the order added ---
  void add_listener(TouchListener* listener);
  void remove_listener(TouchListener* listener);

  // --- On-screen controls that are switched on (they count themselves in and out) ---
  void control_enabled(bool on) noexcept { live_controls_ += on ? 1 : -1; }
  [[nodiscard]] int live_controls() const noexcept { return live_controls_; }

  void on_input(World& world) override;

 private:
  enum class EventKind : std::uint8_t { Begin, Move, End, Cancel };
  struct Event {
    EventKind kind;
    int id;
    glm::vec2 position;
    bool has_position;
  };
  Touch* find_mut(int id) noexcept;
  void apply(World& world, std::vector<Event>& later);

  void attach();

  Program* program_ = nullptr;
  bool attached_ = false;
  std::uint64_t join_asked_ = ~std::uint64_t{0};  // frame of the last in-frame join request
  std::vector<Event> pending_;
  std::vector<Touch> touches_;
  std::vector<TouchListener*> listeners_;
  int live_controls_ = 0;
  int backs_pending_ = 0;
  int backs_ = 0;
};

}  // namespace eng
