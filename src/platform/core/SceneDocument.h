#pragma once
// A scene as parsed from its file, templates already expanded: plain data with no tie to the World,
// so that parsing can run on a worker thread. Types and field names are checked against the
// registry while parsing; field values are read when the objects are built.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace eng {

struct TypeInfo;
struct FieldInfo;

struct ComponentDoc {
  const TypeInfo* type = nullptr;  // never null in a document without errors
  bool enabled = true;
  // In key order; the values point into SceneDocument::values (the merged JSON of scene and templates).
  std::vector<std::pair<const FieldInfo*, const nlohmann::json*>> fields;
};

struct ObjectDoc {
  std::string name;
  std::string id;  // empty: none
  std::string tag = "Untagged";
  bool active = true;
  bool keep_alive = false;
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};  // Euler degrees, applied Z, X, Y
  glm::vec3 scale{1.0f};
  std::string from_template;  // the template that made it, for messages
  int parent = -1;            // index in SceneDocument::objects; -1: a root
  std::vector<ComponentDoc> components;
};

// Load errors, one line each, kept up to a cap so a broken file cannot flood the log.
struct SceneErrors {
  std::vector<std::string> lines;
  std::size_t dropped = 0;
  std::size_t cap = 20;
  void add(std::string line) {
    if (lines.size() < cap) lines.push_back(std::move(line));
    else ++dropped;
  }
  [[nodiscard]] bool empty() const noexcept { return lines.empty() && dropped == 0; }
  [[nodiscard]] std::size_t count() const noexcept { return lines.size() + dropped; }
};

struct SceneDocument {
  std::string name;  // as in the build list
  std::string file;  // as shown in messages ("scenes/MainMenu.json")
  // Depth first, parents before children, in scene order: building walks it front to back.
  std::vector<ObjectDoc> objects;
  // Errors found while parsing; the scene must not load if there are any. Building adds its own.
  SceneErrors errors;
  // Error lines that do not stop the load (an unknown tag: the object loads with it).
  SceneErrors notices;
  // Keeps the JSON that field values point into.
  std::vector<std::unique_ptr<nlohmann::json>> values;
  bool readable = false;  // false: nothing to build (missing file, not JSON, wrong shape)
};

}  // namespace eng
