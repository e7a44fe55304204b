/*
 * Sorts SDL events into touches, back presses, look movement and flags for the front-end. handle
 * converts positions to screen pixels and passes them to press, move and release, which share
 * presses_: the owner chosen when a press begins keeps it until it ends. Real fingers first get a
 * small id from finger_for. Look movement gathers in look_ over the frame's events until
 * apply_controls hands it over, so that call comes after the last event.
 */
#include "platform/desktop/DesktopInput.h"

#include <algorithm>

#include <SDL2/SDL.h>

#include "platform/core/Program.h"
#include "platform/input/ControlState.h"
#include "platform/input/Input.h"

namespace eng {

namespace {

// Reserved for the mouse: finger_for starts one above it, so a touch never shares its id.
constexpr int kMouseFinger = 0;

// Scales window units to drawable pixels and flips y. With a window of 800x600 and a drawable of
// 1600x1200, the point (100, 50) becomes (200, 1100).
glm::vec2 to_screen(float x, float y, glm::ivec2 window, glm::ivec2 drawable) {
  const glm::vec2 scale = glm::vec2(drawable) / glm::vec2(window);
  return {x * scale.x, static_cast<float>(drawable.y) - y * scale.y};
}

}  // namespace

// Writes to `out` only when an event calls for it, so one WindowEvents can collect the results of
// a whole queue.
void DesktopInput::handle(const SDL_Event& e, glm::ivec2 window, glm::ivec2 drawable,
                          const std::vector<ScreenOverlay*>& overlays, WindowEvents& out) {
  switch (e.type) {
    case SDL_QUIT: out.quit = true; break;
    case SDL_APP_WILLENTERBACKGROUND:
      // A finger held as the app went away never comes up; focus, sound and the store are the
      // lifecycle's (app_event).
      release_all(overlays);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) out.resized = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        out.focus_changed = true;
        out.focused = false;
        // Cancels the presses rather than ending them, so losing focus does not count as letting
        // go of a button.
        release_all(overlays);
      }
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        out.focus_changed = true;
        out.focused = true;
      }
      break;
    case SDL_KEYDOWN:
      // Escape and Android's back key (SDL's AC Back, by scancode whatever the key map says) are
      // the platform's back action; held keys repeat, a press counts once.
      if (e.key.repeat == 0 && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK ||
                                e.key.keysym.sym == SDLK_AC_BACK))
        Input::of(program_).press_back();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the touch events bring those
      if (e.button.button == SDL_BUTTON_LEFT)
        press(kMouseFinger, to_screen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), window, drawable), overlays);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      if (e.button.button == SDL_BUTTON_LEFT)
        release(kMouseFinger, to_screen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), window, drawable), false);
      break;
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      // Motion without the left button held is only hovering and moves no finger.
      if ((e.motion.state & SDL_BUTTON_LMASK) != 0)
        move(kMouseFinger, to_screen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), window, drawable));
      if ((e.motion.state & SDL_BUTTON_RMASK) != 0) {
        const glm::vec2 scale = glm::vec2(drawable) / glm::vec2(window);
        // Adds up, as several motions can arrive in one frame. SDL counts y downwards, hence the
        // minus: at a scale of 2, a motion of (3, -2) adds (6, 4).
        look_ += glm::vec2(static_cast<float>(e.motion.xrel) * scale.x, -static_cast<float>(e.motion.yrel) * scale.y);
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives touches as fractions of the window, so they are first turned into window units:
      // (0.5, 0.25) in 800x600 is (400, 150).
      const glm::vec2 p = to_screen(e.tfinger.x * static_cast<float>(window.x), e.tfinger.y * static_cast<float>(window.y),
                                    window, drawable);
      // A finger still down after release_all gets an id again here, but it has no press, so its
      // moves and its release are ignored.
      const int finger = finger_for(static_cast<long long>(e.tfinger.fingerId));
      if (e.type == SDL_FINGERDOWN) press(finger, p, overlays);
      else if (e.type == SDL_FINGERMOTION) move(finger, p);
      else {
        release(finger, p, false);
        // Frees the id for the next finger, after release has used it.
        fingers_.erase(static_cast<long long>(e.tfinger.fingerId));
      }
      break;
    }
    default: break;
  }
}

// Looks at the type alone and mirrors the table in DesktopFrontEnd::send_app_event, so a new
// AppEvent needs an entry in both.
std::optional<AppEvent> DesktopInput::app_event(const SDL_Event& e) noexcept {
  switch (e.type) {
    case SDL_APP_WILLENTERBACKGROUND: return AppEvent::WillEnterBackground;
    case SDL_APP_DIDENTERBACKGROUND: return AppEvent::DidEnterBackground;
    case SDL_APP_WILLENTERFOREGROUND: return AppEvent::WillEnterForeground;
    case SDL_APP_DIDENTERFOREGROUND: return AppEvent::DidEnterForeground;
    case SDL_APP_LOWMEMORY: return AppEvent::LowMemory;
    case SDL_APP_TERMINATING: return AppEvent::Terminating;
    default: return std::nullopt;
  }
}

// Gives a known finger its old id, else a new one. With 1 and 2 held, lifting 1 makes the next
// finger 1 again, not 3.
int DesktopInput::finger_for(long long sdl_finger) {
  if (auto it = fingers_.find(sdl_finger); it != fingers_.end()) return it->second;
  int id = kMouseFinger + 1;  // the smallest free id, as phones number fingers
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
  fingers_[sdl_finger] = id;
  return id;
}

void DesktopInput::press(int finger, glm::vec2 p, const std::vector<ScreenOverlay*>& overlays) {
  // A second begin for a held finger counts as a move, so the press keeps its owner.
  if (presses_.count(finger) != 0) {
    move(finger, p);
    return;
  }
  // The topmost overlay that wants it gets the press.
  for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) {
    if ((*it)->takes_press(p)) {
      // Recorded before the overlay is told, so that if on_press leads to forget_overlay, the
      // entry is already there to be removed.
      presses_[finger] = Press{Owner::Overlay, *it, p};
      (*it)->on_press(finger, p, TouchPhase::Began);
      return;
    }
  }
  presses_[finger] = Press{Owner::Game, nullptr, p};
  Input::of(program_).begin_touch(finger, p);
}

void DesktopInput::move(int finger, glm::vec2 p) {
  auto it = presses_.find(finger);
  // Unknown fingers and unchanged positions are dropped, so a move is reported only when something
  // moved.
  if (it == presses_.end() || it->second.last == p) return;
  it->second.last = p;
  if (it->second.owner == Owner::Overlay) it->second.overlay->on_press(finger, p, TouchPhase::Moved);
  else Input::of(program_).move_touch(finger, p);
}

void DesktopInput::release(int finger, glm::vec2 p, bool cancelled) {
  auto it = presses_.find(finger);
  if (it == presses_.end()) return;
  // Copied and erased before anyone is told, so a callback that changes presses_ cannot upset this
  // release.
  const Press pr = it->second;
  presses_.erase(it);
  const TouchPhase phase = cancelled ? TouchPhase::Cancelled : TouchPhase::Ended;
  if (pr.owner == Owner::Overlay) pr.overlay->on_press(finger, p, phase);
  else if (cancelled) Input::of(program_).cancel_touch(finger);
  else Input::of(program_).end_touch(finger, p);
}

void DesktopInput::release_all(const std::vector<ScreenOverlay*>& overlays) {
  // release erases from presses_, so the held fingers are copied out first instead of being
  // released while the map is walked.
  std::vector<std::pair<int, glm::vec2>> held;
  for (const auto& [finger, p] : presses_) {
    // An overlay that went away meanwhile is not told.
    if (p.owner == Owner::Overlay && std::find(overlays.begin(), overlays.end(), p.overlay) == overlays.end()) continue;
    held.emplace_back(finger, p.last);
  }
  for (const auto& [finger, p] : held) release(finger, p, true);
  // What is left are presses on overlays no longer in the list; they are dropped silently.
  presses_.clear();
  fingers_.clear();
  // Movement gathered before the interruption must not turn the view afterwards.
  look_ = glm::vec2(0.0f);
}

void DesktopInput::forget_overlay(const ScreenOverlay* overlay) {
  // Presses owned by the game carry a null overlay, so a real pointer matches only that overlay's
  // own.
  std::erase_if(presses_, [overlay](const auto& p) { return p.second.overlay == overlay; });
}

// The array is indexed by scancode, the key's place on the keyboard, so WASD keeps its shape on
// other layouts. A null array counts as no keys held.
void DesktopInput::apply_controls(const unsigned char* keys) {
  ControlState& c = program_.state<ControlState>();
  glm::vec2 move{0.0f};
  if (keys != nullptr) {
    // W and the up arrow together still count once, and opposite directions cancel out.
    if (keys[SDL_SCANCODE_W] != 0 || keys[SDL_SCANCODE_UP] != 0) move.y += 1.0f;
    if (keys[SDL_SCANCODE_S] != 0 || keys[SDL_SCANCODE_DOWN] != 0) move.y -= 1.0f;
    if (keys[SDL_SCANCODE_D] != 0 || keys[SDL_SCANCODE_RIGHT] != 0) move.x += 1.0f;
    if (keys[SDL_SCANCODE_A] != 0 || keys[SDL_SCANCODE_LEFT] != 0) move.x -= 1.0f;
  }
  // W and D give (1, 1), about 1.41 long; scaled to (0.71, 0.71), a diagonal is no faster than a
  // straight line.
  if (glm::length(move) > 1.0f) move = glm::normalize(move);
  // A finger on the stick wins: the keyboard only writes over what it wrote itself (or nothing).
  const bool stick_free = c.move == glm::vec2(0.0f) || c.move == move_written_;
  if (stick_free) {
    c.move = move;
    move_written_ = move;
  } else {
    // Forgets the old value, so a stick that happens to pass through it later is not taken for the
    // keyboard's.
    move_written_ = glm::vec2(0.0f);
  }
  c.look += look_;  // the input pass cleared it; the look pad may have added its share
  // Cleared once handed over, so each movement turns the view only once.
  look_ = glm::vec2(0.0f);
}

}  // namespace eng
