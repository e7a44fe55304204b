#pragma once
// A SceneDocument to objects in the World, on the main thread: builds the objects of a dormant scene
// a slice at a time, then resolves references and bindings once everything exists, then activates.
// A build that is dropped before activation discards its dormant scene.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/SceneDocument.h"

namespace eng {

class World;

class SceneBuilder {
 public:
  SceneBuilder(World& world, std::unique_ptr<SceneDocument> doc, int build_index);
  ~SceneBuilder();
  SceneBuilder(const SceneBuilder&) = delete;
  SceneBuilder& operator=(const SceneBuilder&) = delete;

  // Builds up to `budget` more objects; true once all are built.
  bool step(std::size_t budget);
  [[nodiscard]] std::size_t built() const noexcept { return next_; }
  [[nodiscard]] std::size_t total() const noexcept { return doc_->objects.size(); }
  // After the last step: resolves references and bindings, then (if that went well) runs every
  // behaviour's designer-data check, which logs warnings. False if the scene has any error.
  [[nodiscard]] bool finish();
  [[nodiscard]] const SceneErrors& errors() const noexcept { return doc_->errors; }
  [[nodiscard]] const SceneDocument& document() const noexcept { return *doc_; }

  // Unloads the active scene and brings this one to life. Only after finish() returned true.
  void activate();
  [[nodiscard]] SceneId scene_id() const noexcept { return scene_; }

 private:
  struct Deferred {
    std::string text;
    std::function<std::string(SceneObject&)> bind;
    Handle owner;
    std::size_t object;      // index in the document
    const TypeInfo* type;
    const FieldInfo* field;
    bool fallback;  // the type's own value, not the data's: one that finds nothing is a warning
  };
  class Context;

  [[nodiscard]] std::string where(std::size_t object, const TypeInfo* type, const FieldInfo* field) const;
  // Whether the scene data gives the component a value for the field.
  [[nodiscard]] static bool given(const ComponentDoc& component, const FieldInfo& field);
  [[nodiscard]] SceneObject* lookup(const std::string& text, SceneObject& owner) const;

  World& world_;
  std::unique_ptr<SceneDocument> doc_;
  SceneId scene_ = -1;
  std::size_t next_ = 0;
  bool activated_ = false;
  std::vector<Handle> handles_;  // per document object; empty where it could not be built
  std::unordered_map<std::string, Handle> ids_;
  std::vector<Deferred> deferred_;
};

}  // namespace eng
