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
  // In file order; the value of each stays in `values` (the merged JSON of scene and templates).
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

struct SceneDocument {
  std::string name;  // as in the build list
  std::string file;  // as shown in messages ("scenes/MainMenu.json")
  // Depth first, parents before children, in scene order: building walks it front to back.
  std::vector<ObjectDoc> objects;
  // Errors found while parsing, each one line; the scene must not load if there are any.
  std::vector<std::string> errors;
  std::size_t errors_dropped = 0;  // beyond the cap
  // Keeps the JSON that field values point into.
  std::vector<std::unique_ptr<nlohmann::json>> values;
  bool readable = false;  // false: nothing to build (missing file, not JSON, wrong shape)
};

}  // namespace eng
