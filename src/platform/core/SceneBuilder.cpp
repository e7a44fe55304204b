/*
 * Turns a parsed scene document into live objects in three phases: step() creates objects and
 * reads their fields, finish() resolves the references those reads queued, and activate() hands
 * the scene to the world. The phases must run in that order, since a reference may name an object
 * that a later step creates. Problems with fields and references collect in the document's error
 * list instead of stopping the build, so one load can report many of them. Objects are kept as
 * handles indexed like the document and resolved again at each use.
 */
#include "platform/core/SceneBuilder.h"

#include <exception>

#include "platform/core/DataReport.h"
#include "platform/core/FieldContext.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"

namespace eng {

// What a field reader sees: the object being built, and a queue for references that can only be
// resolved once the whole scene exists.
class SceneBuilder::Context final : public FieldContext {
 public:
  Context(SceneBuilder& b, SceneObject& owner, std::size_t object) : b_(b), owner_(owner), object_(object) {}
  void set(const TypeInfo* type, const FieldInfo* field, bool fallback = false) {
    type_ = type;
    field_ = field;
    fallback_ = fallback;
  }
  // Copies the current type, field and fallback flag into the queue, because set() overwrites them
  // for the next field and this context is gone by the time finish() runs.
  void defer_reference(const std::string& text, std::function<std::string(SceneObject&)> bind) override {
    b_.deferred_.push_back(Deferred{text, std::move(bind), owner_.handle(), object_, type_, field_, fallback_});
  }
  SceneObject& owner() override { return owner_; }

 private:
  SceneBuilder& b_;
  SceneObject& owner_;
  std::size_t object_;
  const TypeInfo* type_ = nullptr;
  const FieldInfo* field_ = nullptr;
  bool fallback_ = false;
};

SceneBuilder::SceneBuilder(World& world, std::unique_ptr<SceneDocument> doc, int build_index)
    : world_(world), doc_(std::move(doc)) {
  scene_ = world_.begin_scene(doc_->name, build_index, doc_->file);
  // Sized up front so that a document index is also a handle index; entries stay empty until their
  // object is built.
  handles_.resize(doc_->objects.size());
}

SceneBuilder::~SceneBuilder() {
  if (!activated_) world_.discard_scene(scene_);
}

std::string SceneBuilder::where(std::size_t object, const TypeInfo* type, const FieldInfo* field) const {
  std::string path;
  // Walks up the parents to the root, putting each name in front: Menu under Canvas gives
  // "Canvas/Menu". The index is signed because a negative parent marks a root.
  for (int i = static_cast<int>(object); i >= 0; i = doc_->objects[static_cast<std::size_t>(i)].parent)
    path = path.empty() ? doc_->objects[static_cast<std::size_t>(i)].name
                        : doc_->objects[static_cast<std::size_t>(i)].name + "/" + path;
  std::string s = doc_->file + ": object \"" + path + "\"";
  const std::string& tmpl = doc_->objects[object].from_template;
  if (!tmpl.empty()) s += " (from template " + tmpl + ")";
  if (type != nullptr) s += ", component " + type->name;
  if (field != nullptr) s += ", field \"" + field->name + "\"";
  return s;
}

bool SceneBuilder::step(std::size_t budget) {
  // A budget of 0 counts as 1, so each call makes progress. With 10 objects, 8 done and a budget
  // of 5, end is 10.
  const std::size_t end = std::min(doc_->objects.size(), next_ + std::max<std::size_t>(budget, 1));
  for (; next_ < end; ++next_) {
    const ObjectDoc& od = doc_->objects[next_];
    SceneObject* parent = nullptr;
    if (od.parent >= 0) {
      // Parents must come before their children in the document: a later parent would still have
      // an empty handle here, and the child would be skipped.
      parent = world_.resolve(handles_[static_cast<std::size_t>(od.parent)]);
      if (parent == nullptr) continue;  // its parent could not be built; that was reported
    }
    SceneObject& o = world_.create_object(od.name, scene_, parent);
    handles_[next_] = o.handle();
    // emplace keeps the first object if an id occurs twice.
    if (!od.id.empty()) ids_.emplace(od.id, o.handle());
    if (od.tag != "Untagged") o.set_tag(od.tag);
    if (!od.active) o.set_active(false);
    Transform& t = o.transform();
    t.set_local_position(od.position);
    t.set_local_rotation(Transform::quat_from_euler(od.rotation));
    t.set_local_scale(od.scale);

    Context ctx(*this, o, next_);
    for (const ComponentDoc& cd : od.components) {
      Behaviour& b = world_.add_component(o, *cd.type);
      if (!cd.enabled) b.set_enabled(false);
      for (const auto& [field, value] : cd.fields) {
        ctx.set(cd.type, field);
        std::string reason;
        try {
          reason = field->read(b, *value, ctx);
        } catch (const std::exception& e) {
          // An exception becomes an error for this field alone; the remaining fields are still
          // read.
          reason = std::string("could not be read (") + e.what() + ")";
        }
        if (!reason.empty()) doc_->errors.add(where(next_, cd.type, field) + ": " + reason);
      }
      for (const FieldInfo& field : cd.type->fields) {
        // A field whose given value failed to read still counts as given, so the fallback never
        // hides a bad value.
        if (field.fallback.empty() || given(cd, field)) continue;
        ctx.set(cd.type, &field, true);
        const std::string reason = field.read(b, nlohmann::json(field.fallback), ctx);
        if (!reason.empty()) doc_->errors.add(where(next_, cd.type, &field) + ": " + reason);
      }
    }
  }
  return next_ >= doc_->objects.size();
}

bool SceneBuilder::given(const ComponentDoc& component, const FieldInfo& field) {
  // Compares addresses, so the document's field pointers must point into the same type's field
  // list that step() walks.
  for (const auto& [f, value] : component.fields)
    if (f == &field) return true;
  return false;
}

SceneObject* SceneBuilder::lookup(const std::string& text, SceneObject& owner) const {
  if (text.empty()) return nullptr;
  if (text.front() == '#') {
    auto it = ids_.find(text.substr(1));
    return it == ids_.end() ? nullptr : world_.resolve(it->second);
  }
  // Dotted paths start from the owner, any other text from the scene's roots.
  if (text == "." || text == ".." || text.starts_with("./") || text.starts_with("../")) return owner.find(text);
  return world_.find_path_in(scene_, text);
}

bool SceneBuilder::finish() {
  for (Deferred& d : deferred_) {
    SceneObject* owner = world_.resolve(d.owner);
    if (owner == nullptr) continue;
    SceneObject* target = lookup(d.text, *owner);
    // A fallback comes from the type, not the scene data, so finding nothing is only a warning and
    // doesn't fail the load.
    if (target == nullptr && d.fallback) {
      world_.log().warning(where(d.object, d.type, d.field) + ": no object in this scene has the id \"" +
                           d.text.substr(d.text.starts_with('#') ? 1 : 0) +
                           "\" that the type looks for; give one that id or set the field; it stays empty");
      continue;
    }
    if (target == nullptr) {
      const char first = d.text.empty() ? ' ' : d.text.front();
      const char* how = first == '#'   ? "no object in this scene has that id"
                        : first == '.' ? "no object there, counting from this object"
                                       : "no object at that path from a scene root";
      doc_->errors.add(where(d.object, d.type, d.field) + ": missing reference \"" + d.text + "\": " + how +
                       "; fix the reference (\"#id\", \"Root/Child\", \"./Child\", \"../Sibling\") or set it to null");
      continue;
    }
    std::string reason;
    try {
      reason = d.bind(*target);
    } catch (const std::exception& e) {
      reason = std::string("could not be set (") + e.what() + ")";
    }
    if (!reason.empty()) doc_->errors.add(where(d.object, d.type, d.field) + ": " + reason);
  }
  deferred_.clear();
  // Errors from step() count here as well, so a single unreadable field fails the scene even when
  // every reference resolves.
  if (!doc_->errors.empty()) return false;
  // Every object exists and every reference is set: the behaviours can look at their data now.
  for (const Handle h : handles_)
    if (const SceneObject* o = world_.resolve(h)) (void)check_object_data(*o, doc_->name, world_.log());
  return true;
}

void SceneBuilder::activate() {
  // Set first, so that the destructor no longer discards a scene the world has begun to activate.
  activated_ = true;
  world_.activate_scene(scene_);
  // Moved after activation, so they get their handlers in scene order like everything else.
  for (std::size_t i = 0; i < doc_->objects.size(); ++i) {
    if (!doc_->objects[i].keep_alive) continue;
    if (SceneObject* o = world_.resolve(handles_[i])) world_.keep_alive(*o);
  }
}

}  // namespace eng
