/*
 * Owns the scene objects and drives their behaviours through creation, frames and destruction.
 * Objects own their components, while the update, gui, root, tag and moved lists hold plain
 * pointers, so destroy_now() must take an object out of them before it is freed. Queued starts,
 * delayed calls, routines and queued destructions hold handles instead, which stop resolving once
 * the slot's generation has moved on. Handlers may change the world while a list is walked, so
 * walks use copies, swapped batches or indices, and several lists take null holes that are closed
 * later. frame() fixes the order of the phases, with queued destruction after the gui pass and
 * before rendering.
 */
#include "platform/core/World.h"

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstdio>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/MissingReference.h"
#include "platform/core/Program.h"

namespace eng {

// [SECTION] construction

World::World(Program& program) : program_(&program) {
  objects_.emplace_back();     // index 0 is the empty handle
  behaviours_.emplace_back();
  // Scene 0 holds the objects that outlast a scene change. It is live from the start and must stay
  // first, because the code below reaches it as scenes_[0].
  SceneRecord keep;
  keep.id = 0;
  keep.name = "KeepAlive";
  keep.live = true;
  scenes_.push_back(std::move(keep));
}

// Unloading here lets on_destroy handlers run while the members of the world still exist.
World::~World() { unload_all(); }

Log& World::log() const noexcept { return program_->log(); }
const Registry& World::registry() const noexcept { return program_->registry(); }

void World::fail_unregistered(const char* type) {
  std::fprintf(stderr, "world: behaviour type %s is not registered; register it with its area's "
                       "register function\n", type);
  std::abort();
}

// [SECTION] objects

namespace {
// A free slot's index (reused first), growing the table when none is free.
template <class Slots>
std::uint32_t acquire_slot(Slots& slots, std::vector<std::uint32_t>& free) {
  // An index can come back for a new object; destroy_now() raised the slot's generation, so
  // handles to the former owner do not match.
  if (!free.empty()) {
    const std::uint32_t index = free.back();
    free.pop_back();
    return index;
  }
  slots.emplace_back();
  return static_cast<std::uint32_t>(slots.size() - 1);
}
}  // namespace

SceneObject& World::create_object(std::string name, SceneId scene, SceneObject* parent) {
  const std::uint32_t index = acquire_slot(objects_, free_objects_);
  ObjectSlot& slot = objects_[index];
  slot.object = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& o = *slot.object;
  o.handle_ = Handle{index, slot.generation};
  // Serials only grow and are not reused, unlike slot indices, which is why the tag lists sort by
  // them.
  o.serial_ = next_serial_++;
  ++live_objects_;
  // With a parent, the scene argument is ignored: a child belongs to its parent's scene.
  if (parent != nullptr) {
    o.scene_ = parent->scene_;
    o.parent_ = parent;
    parent->children_.push_back(&o);
  } else {
    o.scene_ = scene;
    roots_of(scene).push_back(&o);
  }
  by_tag_[o.tag_].insert(o);
  // Settles active_in_hierarchy_ at once, as add_component() reads it to decide whether to wake a
  // new behaviour.
  refresh_activation(o);
  return o;
}

SceneObject& World::create_object(std::string name, SceneObject* parent) {
  // Before a scene is active, new objects go to scene 0 and so survive the next scene change.
  return create_object(std::move(name), active_scene_ >= 0 ? active_scene_ : 0, parent);
}

// The type must have a factory and must outlive the behaviour, which keeps a pointer to it.
Behaviour& World::add_component(SceneObject& o, const TypeInfo& type) {
  std::unique_ptr<Behaviour> b = type.make();
  b->type_ = &type;
  b->object_ = &o;
  const std::uint32_t index = acquire_slot(behaviours_, free_behaviours_);
  behaviours_[index].behaviour = b.get();
  b->handle_ = Handle{index, behaviours_[index].generation};
  Behaviour& ref = *b;
  // Ownership passes to the object before any handler runs, so on_create already finds the
  // behaviour among the components.
  o.components_.push_back(std::move(b));
  if (o.active_in_hierarchy_) {
    activate_behaviour(ref);
    // Outside a frame and outside a list walk the start runs now. Otherwise it waits in the queue
    // for the next run_starts().
    if (!in_frame_ && !iterating_) run_starts();
  }
  return ref;
}

// A handle with index 5 and generation 2 stops resolving when object 5 is destroyed, since the
// slot then has generation 3, whether or not it is in use again.
SceneObject* World::resolve(Handle h) const noexcept {
  if (h.index == 0 || h.index >= objects_.size()) return nullptr;
  const ObjectSlot& s = objects_[h.index];
  return s.generation == h.generation ? s.object.get() : nullptr;
}

Behaviour* World::resolve_behaviour(Handle h) const noexcept {
  if (h.index == 0 || h.index >= behaviours_.size()) return nullptr;
  const BehaviourSlot& s = behaviours_[h.index];
  return s.generation == h.generation ? s.behaviour : nullptr;
}

// o.tag_ already holds the new tag here, so the old one has to be passed in to find the list the
// object is filed under.
void World::tag_changed(SceneObject& o, const std::string& old_tag) {
  by_tag_[old_tag].erase(o);
  by_tag_[o.tag_].insert(o);
}

SceneObject* World::find_with_tag(std::string_view tag) const {
  auto it = by_tag_.find(tag);
  if (it == by_tag_.end()) return nullptr;
  return it->second.find_if([](const SceneObject& o) { return o.active_in_hierarchy_ && !o.destroy_pending_; });
}

std::vector<SceneObject*> World::find_all_with_tag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  auto it = by_tag_.find(tag);
  if (it == by_tag_.end()) return out;
  (void)it->second.find_if([&](SceneObject& o) {
    if (o.active_in_hierarchy_ && !o.destroy_pending_) out.push_back(&o);
    // Returning false keeps find_if going, so the search serves as a walk over the whole list.
    return false;
  });
  return out;
}

// Splits "/Root/Arm/Hand" into "Root" and "Arm/Hand". Several roots may share a name, so the
// search goes on to the next one if the rest is not found below the first. Scene 0 is searched
// last; with no active scene it is the only one searched.
SceneObject* World::find_path_in(SceneId scene, std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  auto search = [&](const std::vector<SceneObject*>& roots) -> SceneObject* {
    for (SceneObject* r : roots) {
      if (r->destroy_pending_ || r->name_ != first) continue;
      if (rest.empty()) return r;
      if (SceneObject* f = r->find(rest)) return f;
    }
    return nullptr;
  };
  if (const SceneRecord* s = this->scene(scene))
    if (SceneObject* f = search(s->roots)) return f;
  return search(scenes_[0].roots);
}

SceneObject* World::find_path(std::string_view path) const { return find_path_in(active_scene_, path); }

// Only marks and queues. The object still resolves and its handlers still run until
// destroy_marked(), but searches by tag and by root name pass over it.
void World::destroy(SceneObject& o) {
  if (o.destroy_pending_) return;
  mark_destroy(o);
  destroy_queue_.push_back(o.handle_);
}

// Children are marked but not queued, because destroy_now() on the parent takes them along.
void World::mark_destroy(SceneObject& o) {
  o.destroy_pending_ = true;
  for (SceneObject* c : o.children_) mark_destroy(*c);
}

// Moves the whole tree, starting from the topmost parent, since an object always shares its
// parent's scene.
void World::keep_alive(SceneObject& o) {
  SceneObject* root = &o;
  while (root->parent_ != nullptr) root = root->parent_;
  if (root->scene_ == 0) return;
  auto& from = roots_of(root->scene_);
  from.erase(std::remove(from.begin(), from.end(), root), from.end());
  scenes_[0].roots.push_back(root);
  std::function<void(SceneObject&)> set_scene = [&](SceneObject& x) {
    x.scene_ = 0;
    for (SceneObject* c : x.children_) set_scene(*c);
  };
  set_scene(*root);
}

void World::destroy_marked() {
  // on_destroy handlers may queue further objects. The swap keeps the batch unchanged while it is
  // walked, and the loop then takes the new ones in the same call.
  while (!destroy_queue_.empty()) {
    std::vector<Handle> batch;
    batch.swap(destroy_queue_);
    for (Handle h : batch) {
      // A parent in the same batch may have taken this one with it already.
      if (SceneObject* o = resolve(h)) destroy_now(*o);
    }
  }
}

// The order matters: the object's own behaviours are disabled first, then the children are
// destroyed, then on_destroy runs here, and only then are slots and lists cleared. Handlers thus
// still find an object that resolves and has its parent.
void World::destroy_now(SceneObject& o) {
  o.destroy_pending_ = true;
  if (o.active_in_hierarchy_) {
    o.active_in_hierarchy_ = false;
    stop_routines_of_object(o);
    for (auto& b : o.components_) deactivate_behaviour(*b);
  }
  // Copied because each child removes itself from o.children_.
  std::vector<SceneObject*> kids = o.children_;
  for (SceneObject* c : kids) destroy_now(*c);
  for (auto& b : o.components_) {
    // on_destroy pairs with on_create, so a behaviour that never woke gets neither.
    if (b->created_) guarded(*b, "destroy", [&] { b->on_destroy(); });
  }
  for (auto& b : o.components_) {
    make_unlive(*b);
    BehaviourSlot& s = behaviours_[b->handle_.index];
    s.behaviour = nullptr;
    // From here on, queued starts, delayed calls and routines that name this behaviour no longer
    // find it.
    ++s.generation;
    free_behaviours_.push_back(b->handle_.index);
  }
  if (o.parent_ != nullptr) {
    auto& sib = o.parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &o), sib.end());
  } else {
    auto& roots = roots_of(o.scene_);
    roots.erase(std::remove(roots.begin(), roots.end(), &o), roots.end());
  }
  by_tag_[o.tag_].erase(o);
  if (o.transform_.moved_slot_ != 0) {
    // Leaves a hole rather than erasing, as the other listed objects remember their places by
    // number.
    moved_[o.transform_.moved_slot_ - 1] = nullptr;
    o.transform_.moved_slot_ = 0;
  }
  const std::uint32_t index = o.handle_.index;
  ObjectSlot& slot = objects_[index];
  ++slot.generation;
  --live_objects_;
  // The behaviours' destructors run here; nothing in the world points at them any more.
  std::unique_ptr<SceneObject> dying = std::move(slot.object);
  // The slot is already empty, so its index may be handed out again even while the destructors
  // run.
  free_objects_.push_back(index);
  dying.reset();
}

// new_parent must not be o itself or lie below it, or the tree would become a ring. Without a new
// parent the object becomes a root of the scene it is in. Leaving the old list comes first,
// because that list is found through the parent_ and scene_ values about to change.
void World::reparent(SceneObject& o, SceneObject* new_parent) {
  if (o.parent_ != nullptr) {
    auto& sib = o.parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &o), sib.end());
  } else {
    auto& roots = roots_of(o.scene_);
    roots.erase(std::remove(roots.begin(), roots.end(), &o), roots.end());
  }
  o.parent_ = new_parent;
  if (new_parent != nullptr) {
    new_parent->children_.push_back(&o);
    if (new_parent->scene_ != o.scene_) {
      std::function<void(SceneObject&)> set_scene = [&](SceneObject& x) {
        x.scene_ = new_parent->scene_;
        for (SceneObject* c : x.children_) set_scene(*c);
      };
      set_scene(o);
    }
  } else {
    roots_of(o.scene_).push_back(&o);
  }
  // Its world pose goes with the new parent even where its local pose stays.
  if (o.transform_.moved_slot_ == 0) transform_moved(o);
}

// The object must not be listed already; changed() and reparent() test moved_slot_ before calling.
// The slot is the list's size after the push, so the first entry gets 1 and 0 stays free for "not
// listed".
void World::transform_moved(SceneObject& o) {
  if (!follow_moves_ || !o.active_in_hierarchy_) return;
  moved_.push_back(&o);
  o.transform_.moved_slot_ = static_cast<std::uint32_t>(moved_.size());
}

void World::clear_moved_objects() noexcept {
  // Clearing the slots lets the next change list the object again. Null entries belong to objects
  // destroyed since.
  for (SceneObject* o : moved_)
    if (o != nullptr) o->transform_.moved_slot_ = 0;
  moved_.clear();
}

void World::TagList::insert(SceneObject& o) {
  const Entry e{o.serial_, &o};
  if (items_.empty() || items_.back().serial < o.serial_) {
    items_.push_back(e);  // the usual case: a new object is the newest
    return;
  }
  // An older object arrives here when its tag changes: with serials 3, 7 and 9 present, 5 goes
  // before 7. A hole keeps its serial, so an object that returns to a tag lands in front of its
  // own old hole, where erase() finds it first.
  auto pos = std::lower_bound(items_.begin(), items_.end(), o.serial_,
                              [](const Entry& x, std::uint64_t s) { return x.serial < s; });
  items_.insert(pos, e);
}

void World::TagList::erase(const SceneObject& o) {
  auto pos = std::lower_bound(items_.begin(), items_.end(), o.serial_,
                              [](const Entry& x, std::uint64_t s) { return x.serial < s; });
  if (pos == items_.end() || pos->object != &o) return;
  pos->object = nullptr;
  // The list is packed once more than half of it is holes: of 4 entries, two removals leave holes
  // and the third packs it. This spares moving the rest at each removal.
  if (++holes_ * 2 > items_.size()) {
    items_.erase(std::remove_if(items_.begin(), items_.end(), [](const Entry& x) { return x.object == nullptr; }),
                 items_.end());
    holes_ = 0;
  }
}

// [SECTION] activation and lifecycle

bool World::scene_live(SceneId id) const {
  const SceneRecord* s = scene(id);
  return s != nullptr && s->live;
}

// Brings active_in_hierarchy_ in line with the object's own switch and its parent, or its scene
// for a root. If the result is unchanged the children are left alone, because nothing they depend
// on here has changed.
void World::refresh_activation(SceneObject& o) {
  const bool parent_active = o.parent_ != nullptr ? o.parent_->active_in_hierarchy_ : scene_live(o.scene_);
  const bool now = o.active_self_ && parent_active;
  if (now == o.active_in_hierarchy_) return;
  o.active_in_hierarchy_ = now;
  if (now) {
    // Goes by index because on_create or on_enable may add components, and stops as soon as a
    // handler switches the object off.
    for (std::size_t i = 0; i < o.components_.size() && o.active_in_hierarchy_; ++i)
      activate_behaviour(*o.components_[i]);
  } else {
    stop_routines_of_object(o);
    for (std::size_t i = 0; i < o.components_.size(); ++i) deactivate_behaviour(*o.components_[i]);
  }
  // Handlers may alter the child list, so a copy is walked. The handle tells whether the object
  // itself has gone in the meantime.
  const std::vector<SceneObject*> kids = o.children_;
  const Handle self = o.handle_;
  for (SceneObject* c : kids) {
    if (resolve(self) == nullptr) return;
    refresh_activation(*c);
  }
}

// on_create runs once in a behaviour's life, at the first activation of its object and even if the
// behaviour is disabled. on_enable follows only for an enabled one.
void World::activate_behaviour(Behaviour& b) {
  SceneObject& o = *b.object_;
  if (!b.created_) {
    b.created_ = true;
    guarded(b, "create", [&] { b.on_create(); });
    // on_create may have switched the object off, in which case on_enable must not follow.
    if (!o.active_in_hierarchy_) return;
  }
  // created_ was set before on_create ran, so that handler may have toggled the behaviour and made
  // it live already. The live_ test prevents a second entry in the lists.
  if (b.enabled_ && !b.live_) {
    make_live(b);
    guarded(b, "enable", [&] { b.on_enable(); });
  }
}

void World::deactivate_behaviour(Behaviour& b) {
  if (!b.live_) return;
  // Off the lists before the handler runs, so a nested call finds live_ false and returns.
  make_unlive(b);
  guarded(b, "disable", [&] { b.on_disable(); });
}

void World::behaviour_enabled_changed(Behaviour& b) {
  // On an inactive object the new setting is merely stored; activate_behaviour() reads it later.
  if (!b.created_ || b.object_ == nullptr || !b.object_->active_in_hierarchy_) return;
  if (b.enabled_ && !b.live_) {
    make_live(b);
    guarded(b, "enable", [&] { b.on_enable(); });
  } else if (!b.enabled_ && b.live_) {
    make_unlive(b);
    guarded(b, "disable", [&] { b.on_disable(); });
  }
}

void World::make_live(Behaviour& b) {
  b.live_ = true;
  if (b.type_->has_update) {
    // The slot is the behaviour's index in the list, so make_unlive() can remove it without a
    // search.
    b.update_slot_ = static_cast<int>(update_list_.size());
    update_list_.push_back(&b);
  }
  if (b.type_->has_gui) {
    b.gui_slot_ = static_cast<int>(gui_list_.size());
    gui_list_.push_back(&b);
  }
  // A behaviour disabled before its start is skipped by run_starts(), which also clears
  // start_queued_, so going live again queues it anew.
  if (!b.started_ && !b.start_queued_) {
    b.start_queued_ = true;
    start_queue_.push_back(b.handle_);
  }
}

void World::make_unlive(Behaviour& b) {
  if (!b.live_) return;
  b.live_ = false;
  // Leave a hole; lists are compacted between passes, never while they are walked.
  if (b.update_slot_ >= 0) {
    update_list_[static_cast<std::size_t>(b.update_slot_)] = nullptr;
    b.update_slot_ = -1;
    ++update_holes_;
  }
  if (b.gui_slot_ >= 0) {
    gui_list_[static_cast<std::size_t>(b.gui_slot_)] = nullptr;
    b.gui_slot_ = -1;
    ++gui_holes_;
  }
}

// Swapping out a batch lets on_start bring further behaviours to life. These are queued again and
// started by the outer loop in the same call.
void World::run_starts() {
  while (!start_queue_.empty()) {
    std::vector<Handle> batch;
    batch.swap(start_queue_);
    for (Handle h : batch) {
      Behaviour* b = resolve_behaviour(h);
      if (b == nullptr) continue;
      b->start_queued_ = false;
      if (!b->live_ || b->started_) continue;
      // Set before the handler, so that disabling and enabling inside on_start does not queue a
      // second start.
      b->started_ = true;
      guarded(*b, "start", [&] { b->on_start(); });
    }
  }
}

// Walks by index because the list may grow and move its storage. Entries made null during the walk
// are skipped, and a behaviour whose on_start is still to come gets no update or gui call.
void World::run_list(std::vector<Behaviour*>& list, bool update) {
  iterating_ = true;
  const std::size_t n = list.size();  // behaviours that go live during the pass wait for next frame
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = list[i];
    if (b == nullptr || !b->started_) continue;
    if (update) guarded(*b, "update", [&] { b->on_update(); });
    else guarded(*b, "gui", [&] { b->on_gui(); });
  }
  iterating_ = false;
  compact(list, update);
}

// Closes the holes and keeps the order: A, null, B, null, C becomes A, B, C with slots 0, 1 and 2.
// Each slot must be rewritten along with the move, or make_unlive() would later clear another
// behaviour's entry.
void World::compact(std::vector<Behaviour*>& list, bool update) {
  int& holes = update ? update_holes_ : gui_holes_;
  if (holes == 0) return;
  std::size_t w = 0;
  for (std::size_t r = 0; r < list.size(); ++r) {
    Behaviour* b = list[r];
    if (b == nullptr) continue;
    (update ? b->update_slot_ : b->gui_slot_) = static_cast<int>(w);
    list[w++] = b;
  }
  list.resize(w);
  holes = 0;
}

// Tests created_ and not live_, so disabled behaviours on an active object receive triggers too.
// The object is looked up again before each component, as the previous handler may have destroyed
// it or switched it off.
void World::dispatch_trigger(SceneObject& self, Collider& other, bool enter) {
  if (!self.active_in_hierarchy_) return;
  const Handle h = self.handle_;
  for (std::size_t i = 0; i < self.components_.size(); ++i) {
    if (resolve(h) == nullptr || !self.active_in_hierarchy_) return;
    Behaviour& b = *self.components_[i];
    if (!b.created_) continue;
    if (enter) guarded(b, "trigger enter", [&] { b.on_trigger_enter(other); });
    else guarded(b, "trigger exit", [&] { b.on_trigger_exit(other); });
  }
}

void World::report_handler_error(const Behaviour& b, std::string_view handler, const std::exception& e) {
  const SceneRecord* s = scene(b.object_->scene_);
  std::string line;
  line.reserve(160);
  // The wording depends on the exception type. An ordinary error ends up as: Error: bad index
  // (scene "Play", object "Root/Door", behaviour Door, handler update).
  line += dynamic_cast<const MissingReference*>(&e) != nullptr ? "Missing reference: " : "Error: ";
  line += e.what();
  line += " (scene \"";
  line += s != nullptr ? s->name : "?";
  line += "\", object \"";
  line += b.object_->path();
  line += "\", behaviour ";
  line += b.type_->name;
  line += ", handler ";
  line += handler;
  line += ")";
  log().error(line);
}

// [SECTION] delayed calls

void World::schedule_call(Behaviour& b, const MethodInfo& m, double delay) {
  // Due in game time, so a time scale of 0 holds the call back. The MethodInfo is kept by pointer
  // and must outlive the wait.
  calls_.push(DelayedCall{time_.game_time + delay, call_seq_++, b.handle_, &m});
}

// Takes the queue apart from the top and puts the other calls back with their due time and
// sequence number unchanged.
void World::cancel_calls(const Behaviour& b) {
  std::vector<DelayedCall> keep;
  while (!calls_.empty()) {
    if (!(calls_.top().behaviour == b.handle_)) keep.push_back(calls_.top());
    calls_.pop();
  }
  for (auto& c : keep) calls_.push(c);
}

bool World::has_call(const Behaviour& b, std::string_view method) const {
  for (const DelayedCall& c : calls_.waiting())
    if (c.behaviour == b.handle_ && c.method->name == method) return true;
  return false;
}

void World::run_calls() {
  // Calls scheduled while this pass runs fire on a later frame, even with a delay of 0.
  const std::uint64_t limit = call_seq_;
  std::vector<DelayedCall> later;
  while (!calls_.empty() && calls_.top().due <= time_.game_time + Time::kEpsilon) {
    DelayedCall c = calls_.top();
    calls_.pop();
    // Such a call is set aside until the loop ends. Pushed back at once, it would still be due and
    // would come up again without end.
    if (c.seq >= limit) {
      later.push_back(c);
      continue;
    }
    Behaviour* b = resolve_behaviour(c.behaviour);
    if (b == nullptr) continue;  // dropped with its behaviour
    // The argument is empty, so this suits methods registered without a parameter.
    guarded(*b, c.method->name.c_str(), [&] { c.method->call(*b, Arg{}); });
  }
  for (auto& c : later) calls_.push(c);
}

// [SECTION] routines

namespace {
// Tells routine_clock() and routine_frame() which world is running, as they take no world
// themselves. It is null outside frames and routines.
thread_local World* g_routine_world = nullptr;
}

void World::start_routine(Behaviour& b, Routine&& r) {
  // The coroutine belongs to this function from here on, so each path must destroy it or store it
  // in an entry.
  Routine::Handle h = r.release();
  if (!h) return;
  if (!b.object_->active_in_hierarchy_) {
    // As in a switched-off object: the routine never starts.
    log().error("Routine not started: object \"" + b.object_->path() + "\" is inactive (behaviour " +
                b.type_->name + ")");
    h.destroy();
    return;
  }
  // Entries live on the heap, so the reference stays good if the routine starts others and
  // routines_ grows.
  auto e = std::make_unique<RoutineEntry>();
  e->h = h;
  e->behaviour = b.handle_;
  e->object = b.object_->handle_;
  RoutineEntry& ref = *e;
  routines_.push_back(std::move(e));
  // The first part runs at once, inside the caller.
  if (!resume(ref)) finish_routine(ref);
}

// Runs the routine up to its next wait. A false result means it finished, failed or was stopped
// while running, and the caller must then call finish_routine(). The previous world is put back
// afterwards because one routine can start another from inside.
bool World::resume(RoutineEntry& e) {
  World* prev = g_routine_world;
  g_routine_world = this;
  // While this is set, the stop functions only flag the entry; destroying a coroutine in the
  // middle of its own execution is not allowed.
  e.running = true;
  e.h.resume();
  e.running = false;
  g_routine_world = prev;
  auto& p = e.h.promise();
  if (p.error) {
    std::exception_ptr err = std::exchange(p.error, nullptr);
    // If the behaviour has gone there is nothing to name in the report, so the error is dropped.
    if (Behaviour* b = resolve_behaviour(e.behaviour)) {
      try {
        std::rethrow_exception(err);
      } catch (const std::exception& ex) {
        report_handler_error(*b, "routine", ex);
      } catch (...) {
        report_handler_error(*b, "routine", std::runtime_error("unknown error"));
      }
    }
    return false;
  }
  return !e.h.done() && !e.stopped;
}

// Can be called twice, because the handle is emptied after the first time. The entry itself stays
// until run_routines() removes it.
void World::finish_routine(RoutineEntry& e) {
  if (e.h) {
    e.h.destroy();
    e.h = {};
  }
  e.stopped = true;
}

void World::stop_routines_of_object(const SceneObject& o) {
  for (auto& e : routines_) {
    if (e->stopped || !(e->object == o.handle_)) continue;
    e->stopped = true;
    // A running routine is destroyed by whoever resumed it, once resume() has returned false.
    if (!e->running) finish_routine(*e);
  }
}

void World::stop_routines_of(const Behaviour& b) {
  for (auto& e : routines_) {
    if (e->stopped || !(e->behaviour == b.handle_)) continue;
    e->stopped = true;
    if (!e->running) finish_routine(*e);
  }
}

std::size_t World::routine_count() const noexcept {
  std::size_t n = 0;
  for (const auto& e : routines_)
    if (!e->stopped) ++n;
  return n;
}

void World::run_routines() {
  // Routines started during this pass have already run their first part, so they are left for a
  // later frame.
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineEntry& e = *routines_[i];
    if (e.stopped || !e.h) continue;
    if (resolve_behaviour(e.behaviour) == nullptr) {
      finish_routine(e);
      continue;
    }
    const auto& p = e.h.promise();
    if (p.wait_frame >= time_.frame) continue;  // a wait lasts at least until the next frame
    bool due = false;
    switch (p.wait) {
      case WaitKind::GameSeconds: due = time_.game_time + Time::kEpsilon >= p.due; break;
      case WaitKind::RealSeconds: due = time_.real_time + Time::kEpsilon >= p.due; break;
      case WaitKind::NextFrame:
      case WaitKind::None: due = true; break;
    }
    if (!due) continue;
    if (!resume(e)) finish_routine(e);
  }
  // A running entry is kept even when stopped, since resume() still works on it.
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const auto& e) { return e->stopped && !e->running; }),
                  routines_.end());
}

namespace detail {
// Any wait kind other than real seconds is measured on the game clock.
double routine_clock(WaitKind kind) noexcept {
  const World* w = g_routine_world;
  if (w == nullptr) return 0.0;
  return kind == WaitKind::RealSeconds ? w->time().real_time : w->time().game_time;
}
std::uint64_t routine_frame() noexcept {
  const World* w = g_routine_world;
  return w == nullptr ? 0 : w->time().frame;
}
}  // namespace detail

// [SECTION] scenes

std::vector<SceneObject*>& World::roots_of(SceneId id) {
  SceneRecord* s = scene_mut(id);
  if (s == nullptr) {
    std::fprintf(stderr, "world: unknown scene id %d\n", id);
    std::abort();
  }
  return s->roots;
}

SceneRecord* World::scene_mut(SceneId id) {
  for (auto& s : scenes_)
    if (s.id == id) return &s;
  return nullptr;
}

const SceneRecord* World::scene(SceneId id) const {
  for (const auto& s : scenes_)
    if (s.id == id) return &s;
  return nullptr;
}

const SceneRecord* World::active_scene() const { return active_scene_ >= 0 ? scene(active_scene_) : nullptr; }

std::vector<SceneObject*> World::roots_of_active_scene() const {
  const SceneRecord* s = active_scene();
  return s != nullptr ? s->roots : std::vector<SceneObject*>{};
}

const std::vector<SceneObject*>& World::keep_alive_roots() const { return scenes_[0].roots; }

// The scene becomes live only in activate_scene(), which then wakes the objects built in it.
SceneId World::begin_scene(std::string name, int build_index, std::string file) {
  SceneRecord r;
  r.id = next_scene_id_++;
  r.name = std::move(name);
  r.build_index = build_index;
  r.file = std::move(file);
  scenes_.push_back(std::move(r));
  return scenes_.back().id;
}

void World::discard_scene(SceneId id) {
  SceneRecord* s = scene_mut(id);
  // Scene 0 and the active scene are refused; the active one is removed by activate_scene().
  if (s == nullptr || id == 0 || id == active_scene_) return;
  // A copy, because destroy_now() erases each root from the scene's own list.
  const std::vector<SceneObject*> roots = s->roots;
  for (SceneObject* r : roots) destroy_now(*r);
  scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [&](const SceneRecord& x) { return x.id == id; }),
                scenes_.end());
}

// The old scene is destroyed at once, not queued, so this must not be called from a handler of one
// of its objects. It goes before the new one wakes, so the two are not live together.
void World::activate_scene(SceneId id) {
  if (active_scene_ >= 0) {
    const SceneId old = active_scene_;
    SceneRecord* s = scene_mut(old);
    const std::vector<SceneObject*> roots = s->roots;
    for (SceneObject* r : roots) destroy_now(*r);
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [&](const SceneRecord& x) { return x.id == old; }),
                  scenes_.end());
    active_scene_ = -1;
#ifdef __GLIBC__
    // The old scene's memory goes back to the system, not only to the allocator's free lists: a
    // phone that switched from the play scene to the menu should not keep the play scene's peak.
    ::malloc_trim(0);
#endif
  }
  SceneRecord* s = scene_mut(id);
  // With an unknown id the old scene is already gone and no scene is active.
  if (s == nullptr) return;
  s->live = true;
  active_scene_ = id;
  const std::vector<SceneObject*> roots = s->roots;
  for (SceneObject* r : roots) refresh_activation(*r);
  // Starts still queued run after the roots have been woken.
  run_starts();
}

void World::unload_all() {
  // Goes backwards, so that scene 0 and its long-lived objects are destroyed last. Handlers must
  // not add or remove scenes here, as scenes_ is walked by iterator.
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
    const std::vector<SceneObject*> roots = it->roots;
    for (SceneObject* r : roots) destroy_now(*r);
  }
  // Keeps the record of scene 0, which other methods expect at the front.
  scenes_.resize(1);
  active_scene_ = -1;
  for (auto& e : routines_) finish_routine(*e);
  routines_.clear();
  while (!calls_.empty()) calls_.pop();
}

void World::remove_system(System* s) {
  // Leave a hole while a frame walks the list; it is closed when the frame ends.
  std::replace(systems_.begin(), systems_.end(), s, static_cast<System*>(nullptr));
  if (!in_frame_) systems_.erase(std::remove(systems_.begin(), systems_.end(), nullptr), systems_.end());
}

// [SECTION] frame

void World::frame(double real_seconds) {
  // The number rises before any phase runs, so a wait begun in the last frame can end in this one.
  ++time_.frame;
  time_.real_delta = static_cast<float>(real_seconds);
  time_.real_time += real_seconds;
  // With a scale of 0.5, a frame of 0.02 real seconds gives 0.01 game seconds, while real_delta
  // stays 0.02.
  time_.delta = static_cast<float>(real_seconds * time_.scale);
  time_.game_time += real_seconds * static_cast<double>(time_.scale);
  in_frame_ = true;
  World* prev = g_routine_world;
  g_routine_world = this;

  // By index: a system may join while a phase runs (a scene activating brings widgets to life).
  auto each_system = [this](void (System::*phase)(World&)) {
    for (std::size_t i = 0; i < systems_.size(); ++i)
      if (systems_[i] != nullptr) (systems_[i]->*phase)(*this);
  };
  each_system(&System::on_input);
  // Before the updates, so a behaviour added late in the last frame is started before its first
  // on_update.
  run_starts();
  run_list(update_list_, true);
  each_system(&System::on_physics);
  run_calls();
  run_routines();
  run_list(gui_list_, false);
  each_system(&System::on_gui);
  // Queued objects go after the last gui call but before the end-of-frame and render phases, so
  // these no longer meet them.
  destroy_marked();
  each_system(&System::on_end_frame);
  each_system(&System::on_render);

  g_routine_world = prev;
  in_frame_ = false;
  // Closes the holes that remove_system() left while the phases were walking the list.
  systems_.erase(std::remove(systems_.begin(), systems_.end(), nullptr), systems_.end());
}

}  // namespace eng
