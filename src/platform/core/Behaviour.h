#pragma once
// The component base. Every component of an object (game behaviours and the engine's own: colliders,
// cameras, audio sources, widgets) derives from it. The engine calls the handlers at fixed moments;
// see World.h for the lifecycle and the frame order.
#include <any>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Ref.h"

namespace eng {

class Collider;
class DataReport;
class SceneObject;
class Program;
class Routine;
class Transform;
class World;
struct MethodInfo;
struct TypeInfo;

class Behaviour {
 public:
  Behaviour() = default;
  virtual ~Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;

  // --- Handlers (override what you need; per-frame and GUI work is opt-in by overriding) ---
  virtual void on_create() {}   // once, when its object is first active (even if disabled)
  virtual void on_enable() {}   // each time it becomes enabled and active
  virtual void on_start() {}    // once, before its first per-frame handler
  virtual void on_update() {}   // per frame, while enabled and active
  virtual void on_trigger_enter(Collider& /*other*/) {}  // also while disabled, if active
  virtual void on_trigger_exit(Collider& /*other*/) {}
  virtual void on_gui() {}      // GUI pass, while enabled and active
  virtual void on_disable() {}  // each time it stops being enabled and active
  virtual void on_destroy() {}  // when its object is destroyed (scene unload), if it was created

  // Designer-data check, once after its scene is built and references are resolved (before any
  // handler runs, on inactive objects too): report what the designers set wrong, one problem each.
  // It only looks; see DataReport.h.
  virtual void on_check(DataReport& /*report*/) const {}

  // --- State ---
  [[nodiscard]] bool enabled() const noexcept { return enabled_; }
  void set_enabled(bool on);
  [[nodiscard]] bool is_active_and_enabled() const noexcept;

  [[nodiscard]] SceneObject& game_object() const noexcept { return *object_; }
  [[nodiscard]] Transform& transform() const noexcept;
  [[nodiscard]] const TypeInfo& type() const noexcept { return *type_; }
  [[nodiscard]] const std::string& type_name() const noexcept;
  [[nodiscard]] Handle handle() const noexcept { return handle_; }
  [[nodiscard]] Program& program() const noexcept;
  [[nodiscard]] World& world() const noexcept;

  template <class T>
  [[nodiscard]] T* get_component() const;

  // --- Delayed calls by method name, on game time (stand still at time scale 0) ---
  // An unknown name, or one that takes an argument, logs one error line and schedules nothing.
  void invoke(std::string_view method, float delay_seconds);
  // The same by member pointer, `invoke(&Door::Close, 2.0f)`, so a misspelt method does not
  // compile. The method must be among the type's described ones; one that is not logs one error
  // line and schedules nothing.
  template <class C>
  void invoke(void (C::*method)(), float delay_seconds) {
    invoke_described(described_method(method), delay_seconds);
  }
  // The described method behind a member pointer (its name, for lines that name a step); null if
  // the type does not describe it.
  template <class C>
  [[nodiscard]] const MethodInfo* described_method(void (C::*method)()) const {
    static_assert(std::is_base_of_v<Behaviour, C>, "a method of a behaviour type");
    using Pointer = void (C::*)();
    return find_described(&method, [](const std::any& held, const void* wanted) {
      const Pointer* p = std::any_cast<Pointer>(&held);
      return p != nullptr && *p == *static_cast<const Pointer*>(wanted);
    });
  }
  // The same for a step kept outside the class, described with TypeBuilder::method(name, fn).
  template <class C>
  void invoke(void (*step)(C&), float delay_seconds) {
    static_assert(std::is_base_of_v<Behaviour, C>, "a step of a behaviour type");
    using Pointer = void (*)(C&);
    invoke_described(find_described(&step, [](const std::any& held, const void* wanted) {
                       const Pointer* p = std::any_cast<Pointer>(&held);
                       return p != nullptr && *p == *static_cast<const Pointer*>(wanted);
                     }),
                     delay_seconds);
  }
  void cancel_invokes();
  [[nodiscard]] bool is_invoking(std::string_view method) const;

  // --- Routines: run at once up to their first wait; stop with their object ---
  void start_routine(Routine&& routine);
  void stop_all_routines();

 private:
  friend class World;
  using SamePointer = bool (*)(const std::any& held, const void* wanted);
  [[nodiscard]] const MethodInfo* find_described(const void* wanted, SamePointer same) const;
  void invoke_described(const MethodInfo* method, float delay_seconds);
  SceneObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  Handle handle_{};
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;  // enabled, active and created: on the per-frame lists
  bool start_queued_ = false;
  int update_slot_ = -1;
  int gui_slot_ = -1;
};

}  // namespace eng
