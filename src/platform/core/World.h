#pragma once
// [SECTION] The world: every object and behaviour of a run, the per-frame lists, delayed calls,
// routines, scenes and the frame loop.
//
// Lifecycle
//  - When a scene activates, every behaviour on an active object gets create, then enable if it is
//    enabled, in scene order; then every enabled one gets first start; then frames begin.
//  - A behaviour on an inactive object gets create when its object first becomes active. Create runs
//    even for a disabled behaviour; enable and first start wait until it is enabled.
//  - Enable and disable run each time the enabled-and-active state changes.
//  - Per-frame and GUI handlers run only while enabled and active (and only for types that have
//    them). Trigger handlers reach disabled behaviours too, as long as their object is active.
//  - Delayed calls survive disabling and deactivation and are dropped with their behaviour.
//    Routines stop when their object becomes inactive or is destroyed.
//
// Frame order
//  1 input (systems)  2 first starts  3 per-frame handlers  4 physics with trigger enter/exit
//  5 delayed calls that fell due, in due order  6 routines whose wait ended  7 GUI pass
//  8 end of frame: destroy marked objects, systems' end of frame (store commit, scene activation)
//  9 render (systems; desktop only)
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Registry.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace eng {

class Program;
class Log;
class MissingReference;

// Engine services that take part in the frame (physics, input, widgets, audio, scenes, renderer).
class System {
 public:
  virtual ~System() = default;
  virtual void on_input(World&) {}
  virtual void on_physics(World&) {}
  virtual void on_gui(World&) {}
  virtual void on_end_frame(World&) {}
  virtual void on_render(World&) {}
};

struct SceneRecord {
  SceneId id = -1;
  std::string name;
  int build_index = -1;
  std::string file;  // for messages
  bool live = false;
  std::vector<SceneObject*> roots;
};

class World {
 public:
  explicit World(Program& program);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  [[nodiscard]] Program& program() const noexcept { return *program_; }
  [[nodiscard]] Log& log() const noexcept;
  [[nodiscard]] const Registry& registry() const noexcept;
  [[nodiscard]] Time& time() noexcept { return time_; }
  [[nodiscard]] const Time& time() const noexcept { return time_; }

  // --- Objects ---
  SceneObject& create_object(std::string name, SceneId scene, SceneObject* parent = nullptr);
  // Creates an object in the active scene (or the keep-alive set when none is active).
  SceneObject& create_object(std::string name, SceneObject* parent = nullptr);
  Behaviour& add_component(SceneObject& object, const TypeInfo& type);
  template <class T>
  T& add_component(SceneObject& object) {
    const TypeInfo* t = registry().find<T>();
    if (t == nullptr) fail_unregistered(typeid(T).name());
    return static_cast<T&>(add_component(object, *t));
  }
  // Destroys at the end of the frame (children too).
  void destroy(SceneObject& object);
  // The object survives later scene switches.
  void keep_alive(SceneObject& object);
  // First active object with this tag, in scene order; null if none.
  [[nodiscard]] SceneObject* find_with_tag(std::string_view tag) const;
  // Every active object with this tag.
  [[nodiscard]] std::vector<SceneObject*> find_all_with_tag(std::string_view tag) const;
  // "Root/Child/Leaf" from a root of the active scene or the keep-alive set.
  [[nodiscard]] SceneObject* find_path(std::string_view path) const;
  // The same from the roots of a given scene (a dormant one being built), then the keep-alive set.
  [[nodiscard]] SceneObject* find_path_in(SceneId scene, std::string_view path) const;
  [[nodiscard]] SceneObject* resolve(Handle h) const noexcept;
  [[nodiscard]] Behaviour* resolve_behaviour(Handle h) const noexcept;
  [[nodiscard]] std::size_t object_count() const noexcept { return live_objects_; }

  // --- Scenes (the scene manager builds on these) ---
  SceneId begin_scene(std::string name, int build_index, std::string file);
  // Unloads the active scene (all but keep-alive objects), then brings this one to life.
  void activate_scene(SceneId id);
  void discard_scene(SceneId id);  // a dormant scene whose load failed
  [[nodiscard]] const SceneRecord* scene(SceneId id) const;
  [[nodiscard]] const SceneRecord* active_scene() const;
  [[nodiscard]] std::vector<SceneObject*> roots_of_active_scene() const;
  [[nodiscard]] const std::vector<SceneObject*>& keep_alive_roots() const;
  void unload_all();

  // --- Moved objects ---
  // Active objects whose local pose changed, or that were reparented, since the list was last
  // cleared: each once, null where one was destroyed since. A system that follows poses (physics)
  // reads it instead of every object it follows, and clears it. Kept once follow_transforms() was
  // called. Inactive objects are not listed: nothing of theirs takes part while they are off, and
  // what switches on is picked up as it switches on.
  void follow_transforms() noexcept { follow_moves_ = true; }
  [[nodiscard]] const std::vector<SceneObject*>& moved_objects() const noexcept { return moved_; }
  void clear_moved_objects() noexcept;

  // --- Systems ---
  void add_system(System* s) { systems_.push_back(s); }
  void remove_system(System* s);

  // --- Frame ---
  void frame(double real_seconds);
  [[nodiscard]] bool in_frame() const noexcept { return in_frame_; }

  // --- Handler dispatch with the missing-reference rule ---
  template <class F>
  void guarded(Behaviour& b, const char* handler, F&& f) noexcept {
    try {
      f();
    } catch (const std::exception& e) {
      report_handler_error(b, handler, e);
    } catch (...) {
      report_handler_error(b, handler, std::runtime_error("unknown error"));
    }
  }
  void report_handler_error(const Behaviour& b, std::string_view handler, const std::exception& e);
  // Trigger handlers of every behaviour on the object (disabled ones too), if the object is active.
  void dispatch_trigger(SceneObject& self, Collider& other, bool enter);

  // --- Delayed calls and routines (Behaviour forwards here) ---
  void schedule_call(Behaviour& b, const MethodInfo& m, double delay);
  void cancel_calls(const Behaviour& b);
  [[nodiscard]] bool has_call(const Behaviour& b, std::string_view method) const;
  [[nodiscard]] std::size_t pending_call_count() const noexcept { return calls_.size(); }
  void start_routine(Behaviour& b, Routine&& r);
  void stop_routines_of(const Behaviour& b);
  [[nodiscard]] std::size_t routine_count() const noexcept;

  // Internal: activation bookkeeping (SceneObject and Behaviour call these).
  void refresh_activation(SceneObject& o);
  void behaviour_enabled_changed(Behaviour& b);
  void tag_changed(SceneObject& o, const std::string& old_tag);
  void reparent(SceneObject& o, SceneObject* new_parent);
  void transform_moved(SceneObject& o);

 private:
  struct ObjectSlot {
    std::unique_ptr<SceneObject> object;
    std::uint32_t generation = 1;
  };
  struct BehaviourSlot {
    Behaviour* behaviour = nullptr;
    std::uint32_t generation = 1;
  };
  struct DelayedCall {
    double due;
    std::uint64_t seq;
    Handle behaviour;
    const MethodInfo* method;
    bool operator>(const DelayedCall& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };
  struct RoutineEntry {
    Routine::Handle h;
    Handle behaviour;
    Handle object;
    bool running = false;
    bool stopped = false;
  };

  [[noreturn]] static void fail_unregistered(const char* type);
  bool scene_live(SceneId id) const;
  void activate_behaviour(Behaviour& b);
  void deactivate_behaviour(Behaviour& b);
  void make_live(Behaviour& b);
  void make_unlive(Behaviour& b);
  void stop_routines_of_object(const SceneObject& o);
  void run_starts();
  void run_list(std::vector<Behaviour*>& list, bool update);
  void compact(std::vector<Behaviour*>& list, bool update);
  void run_calls();
  void run_routines();
  bool resume(RoutineEntry& e);
  void finish_routine(RoutineEntry& e);
  void destroy_marked();
  void destroy_now(SceneObject& o);
  void mark_destroy(SceneObject& o);
  std::vector<SceneObject*>& roots_of(SceneId id);
  SceneRecord* scene_mut(SceneId id);

  Program* program_;
  Time time_;
  bool in_frame_ = false;

  std::vector<ObjectSlot> objects_;
  std::vector<std::uint32_t> free_objects_;
  std::vector<BehaviourSlot> behaviours_;
  std::vector<std::uint32_t> free_behaviours_;
  std::size_t live_objects_ = 0;
  std::uint64_t next_serial_ = 1;
  // The objects of one tag in creation order ("the first" is by creation). Erasing leaves a hole
  // that keeps its serial, so lookups stay binary searches; holes are closed in batches, which keeps
  // a scene unload linear.
  class TagList {
   public:
    void insert(SceneObject& o);
    void erase(const SceneObject& o);
    template <class F>
    SceneObject* find_if(F&& pred) const {
      for (const Entry& e : items_)
        if (e.object != nullptr && pred(*e.object)) return e.object;
      return nullptr;
    }

   private:
    struct Entry {
      std::uint64_t serial;
      SceneObject* object;
    };
    std::vector<Entry> items_;
    std::size_t holes_ = 0;
  };
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, TagList, StringHash, std::equal_to<>> by_tag_;

  std::vector<SceneRecord> scenes_;  // index 0: keep-alive set
  SceneId active_scene_ = -1;
  SceneId next_scene_id_ = 1;

  std::vector<Behaviour*> update_list_;
  std::vector<Behaviour*> gui_list_;
  int update_holes_ = 0;
  int gui_holes_ = 0;
  bool iterating_ = false;
  std::vector<Handle> start_queue_;

  // A priority queue whose waiting calls can be looked through in place (has_call).
  struct CallQueue : std::priority_queue<DelayedCall, std::vector<DelayedCall>, std::greater<>> {
    [[nodiscard]] const std::vector<DelayedCall>& waiting() const noexcept { return c; }
  };
  CallQueue calls_;
  std::uint64_t call_seq_ = 0;

  std::vector<std::unique_ptr<RoutineEntry>> routines_;

  std::vector<SceneObject*> moved_;
  bool follow_moves_ = false;

  std::vector<Handle> destroy_queue_;
  std::vector<System*> systems_;
};

}  // namespace eng
