/*
 * Turns the text of a scene file into a flat list of objects whose field values are pointers into
 * the parsed JSON. SceneLoader::load reads the file and hands its bytes to parse, which gives each
 * call its own Parse. Parse walks the tree recursively: object() finds the template and stacks its
 * layers, build_object() reads the merged keys, then component() checks types and fields before
 * the children recurse. Problems are collected as lines in the document and the walk goes on where
 * it can, so one load shows many mistakes. The JSON must live as long as the document, so its
 * ownership moves there.
 */
#include "platform/core/SceneLoader.h"

// [SECTION] helpers (names, files, JSON errors, merging)
// [SECTION] the parse of one scene: objects, templates, components
// [SECTION] SceneLoader

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>
#include <unordered_map>

#include "platform/core/JsonText.h"
#include "platform/core/Registry.h"
#include "platform/core/TypeInfo.h"
#include "platform/files/FileSource.h"

namespace eng {

using nlohmann::json;

namespace {

// [SECTION] helpers (names, files, JSON errors, merging)

constexpr int kMaxDepth = 64;                 // deeper nesting is a mistake, and would eat the stack
constexpr std::size_t kMaxObjects = 100000;  // templates of templates can multiply quickly
// Objects, components and field values of one load, templates expanded: bounds its memory.
constexpr std::size_t kMaxExpanded = 2000000;

const char* json_kind(const json& j) {
  switch (j.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "true/false";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "a whole number";
    case json::value_t::number_float: return "a number";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "a list";
    case json::value_t::object: return "an object";
    default: return "something else";
  }
}

// The cast to unsigned char is needed: tolower has undefined behaviour for a negative char, which
// is what a byte above 127 is where char is signed.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// An empty list gives "(none)", so a type without fields still reads well in a message: "valid
// fields: (none)".
std::string join(const std::vector<std::string>& names, const char* sep = ", ") {
  std::string out;
  for (const auto& n : names) {
    if (!out.empty()) out += sep;
    out += n;
  }
  return out.empty() ? std::string("(none)") : out;
}

// Each number is tested before it is converted, so an infinite or too large value never reaches
// the vector. Elements are written as they pass: [1, 2, "x"] sets x and y and then returns false.
// The caller adds an error for that, and a document with errors must not load.
bool read_vec3(const json& j, glm::vec3& out) {
  if (!j.is_array() || j.size() != 3) return false;
  for (std::size_t i = 0; i < 3; ++i) {
    if (!j[i].is_number() || !finite_fits<float>(j[i])) return false;
    out[static_cast<int>(i)] = j[i].get<float>();
  }
  return true;
}

// Used for the text of the unknown key message. Which keys are accepted is decided by the tests in
// build_object, so a new key has to be added in both places.
const std::vector<std::string>& object_keys() {
  static const std::vector<std::string> keys = {"name",  "id",    "tag",        "active",   "position",
                                                "rotation", "scale", "components", "children", "keep_alive",
                                                "template"};
  return keys;
}

// An object as the layers that make it, base first: a template's object (after the templates it
// is based on), then each instance or override laid over it. Nothing is copied, so a template instanced a thousand times costs a
// thousand small views, not a thousand copies of its JSON. A key's value comes from the top layer
// that has it, except "template", which only the base layer may name (an override cannot re-base).
struct Layers {
  std::vector<const json*> at;

  // Needs at least one layer. Every layer above the base is an object when the base is one:
  // fold_list lays an object only over an object, and object() checks its base before it puts
  // template layers beneath. keys() relies on this, since iterating a plain value has no key to
  // ask for.
  [[nodiscard]] const json& base() const { return *at.front(); }
  [[nodiscard]] const json* find(const std::string& key) const {
    // Walks from the top layer down, so the first hit is the winning value. For "template" the
    // count starts at 1, which leaves index 0, the base layer, as the one place looked at.
    for (std::size_t i = key == "template" ? 1 : at.size(); i-- > 0;)
      if (auto it = at[i]->find(key); it != at[i]->end()) return &*it;
    return nullptr;
  }
  // Every key with its winning value, in key order (as one merged object would list them).
  [[nodiscard]] std::vector<std::pair<const std::string*, const json*>> keys() const {
    std::vector<std::pair<const std::string*, const json*>> out;
    for (std::size_t i = 0; i < at.size(); ++i) {
      for (auto it = at[i]->begin(); it != at[i]->end(); ++it) {
        if (i > 0 && it.key() == "template") continue;
        auto same = std::find_if(out.begin(), out.end(), [&](const auto& kv) { return *kv.first == it.key(); });
        // Layers are visited base first, so a later layer replaces the value and the entry stays
        // single. With {"active": true, "tag": "A"} below {"tag": "B"}, the result is active true
        // and tag "B".
        if (same != out.end()) same->second = &*it;
        else out.emplace_back(&it.key(), &*it);
      }
    }
    // A single layer is in key order already, because nlohmann::json keeps object keys sorted by
    // default. With more layers, keys new to an upper layer were appended at the end, so the whole
    // list has to be sorted.
    if (at.size() > 1)
      std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return *a.first < *b.first; });
    return out;
  }
};

// The list under `list_key` (components or children) of layered objects, merged as the layers
// say: entries whose `match_key` (type, or name) matches an earlier entry lay over it, others are
// added at the end; a layer whose value is not a list replaces the list. Returns that value when
// the winner is not a list (the caller reports it), else null with the merged entries in `out`.
const json* fold_list(const Layers& layers, const char* list_key, const char* match_key, std::vector<Layers>& out) {
  out.clear();
  const json* not_a_list = nullptr;
  bool have = false;
  const std::string key = list_key;
  const std::string match = match_key;
  for (std::size_t i = 0; i < layers.at.size(); ++i) {
    auto it = layers.at[i]->find(key);
    if (it == layers.at[i]->end()) continue;
    if (!it->is_array()) {
      // A value that is not a list discards what the layers below gave. It is not final: if a
      // layer further up has a list again, that list starts afresh and no error is returned.
      out.clear();
      not_a_list = &*it;
      have = true;
      continue;
    }
    // The first list is taken as it stands, so two entries of the same type in it stay two
    // components. Later lists merge: [A, A] below [A, B] gives three entries, the first A with two
    // layers, the second A alone, then B. An empty list on top therefore removes nothing.
    const bool merge = have && not_a_list == nullptr;
    if (!merge) out.clear();
    not_a_list = nullptr;
    have = true;
    for (const json& e : *it) {
      Layers* found = nullptr;
      if (merge && e.is_object()) {
        auto k = e.find(match);
        if (k != e.end() && k->is_string()) {
          for (Layers& b : out) {
            if (!b.base().is_object()) continue;
            const json* bk = b.find(match);
            // The key is looked up through all layers of the entry, so a child renamed by one
            // layer is matched by its new name in the next. The first match wins; later entries
            // with the same name cannot be reached by an override.
            if (bk != nullptr && *bk == *k) {
              found = &b;
              break;
            }
          }
        }
      }
      if (found != nullptr) found->at.push_back(&e);
      else out.push_back(Layers{{&e}});
    }
  }
  return not_a_list;
}

// [SECTION] the parse of one scene: objects, templates, components

struct TemplateEntry {
  // Held on the heap so that its address stays the same when the entry moves into the map and when
  // the document takes it over. The pointers in layers, and later the field values, depend on
  // that.
  std::unique_ptr<json> own;         // this template's file
  std::vector<const json*> layers;   // its bases' files, then its own; empty: not readable (reported)
  std::vector<std::string> chain;    // this template and the ones it is based on
};

// Holds the state of one parse: the templates read so far, the ids seen and the expansion count.
// scene() is meant to be called once per instance, since it gives the templates' JSON away at its
// end while the cached entries stay.
class Parse {
 public:
  Parse(const SceneLoader& loader, const Registry& registry, SceneDocument& doc)
      : loader_(loader), registry_(registry), doc_(doc) {}

  void scene(const json& root) {
    if (!root.is_object()) {
      doc_.errors.add(doc_.file + ": a scene file holds one object {\"name\": ..., \"objects\": [...]}, not " +
                      json_kind(root));
      return;
    }
    for (auto it = root.begin(); it != root.end(); ++it) {
      if (it.key() != "name" && it.key() != "objects")
        doc_.errors.add(doc_.file + ": unknown key \"" + it.key() + "\" at the top; valid keys: name, objects");
    }
    if (auto n = root.find("name"); n != root.end()) {
      if (!n->is_string()) {
        doc_.errors.add(doc_.file + ": \"name\" must be a string (the scene's name, " + doc_.name + ")");
      } else if (lower(n->get<std::string>()) != lower(doc_.name)) {
        doc_.errors.add(doc_.file + ": the file says its name is \"" + n->get<std::string>() + "\" but it is loaded as \"" +
                        doc_.name + "\"; the file name decides: fix \"name\" or rename the file");
      }
    }
    // Set before "objects" is looked at, so a file without that key is a valid scene with nothing
    // in it. Errors found from here on are kept in the document but leave it readable.
    doc_.readable = true;
    auto objs = root.find("objects");
    if (objs == root.end()) return;
    if (!objs->is_array()) {
      doc_.errors.add(doc_.file + ": \"objects\" must be a list of objects, not " + json_kind(*objs));
      return;
    }
    std::vector<std::string> chain;
    // The chain is shared by the whole walk and holds the templates that enclose the current
    // object. It is empty for each root object, because object() takes off again what it added.
    for (std::size_t i = 0; i < objs->size(); ++i) object(Layers{{&(*objs)[i]}}, -1, "", i, 0, chain);
    // Field values point into the templates' JSON too: the document keeps it.
    for (auto& [name, entry] : templates_)
      if (entry.own) doc_.values.push_back(std::move(entry.own));
  }

 private:
  std::string where(const std::string& path, const std::string& from_template) const {
    std::string s = doc_.file + ": object \"" + path + "\"";
    if (!from_template.empty()) s += " (from template " + from_template + ")";
    return s;
  }

  // Takes the layers by value because a template's layers are inserted beneath them. Every early
  // return comes before chain and instances_ grow, so a caller finds both unchanged whether or not
  // the object was built.
  void object(Layers in, int parent, const std::string& parent_path, std::size_t position, int depth,
              std::vector<std::string>& chain) {
    if (too_many_) return;  // already too large: reported once, the rest is not looked at
    // Messages are built only when there is something to report: this runs for every object.
    auto unnamed = [&] {
      if (in.base().is_object())
        if (const json* n = in.find("name"); n != nullptr && n->is_string() && !n->get_ref<const std::string&>().empty())
          return parent_path.empty() ? n->get<std::string>() : parent_path + "/" + n->get<std::string>();
      return parent_path.empty() ? "(object " + std::to_string(position + 1) + ")"
                                 : parent_path + "/(child " + std::to_string(position + 1) + ")";
    };
    if (!in.base().is_object()) {
      doc_.errors.add(where(unnamed(), "") + ": expected an object {\"name\": ...}, not " + json_kind(in.base()));
      return;
    }
    // Roots have depth 0, so levels 0 to 63 are accepted and a child at depth 64 is refused
    // together with everything below it.
    if (depth >= kMaxDepth) {
      doc_.errors.add(where(unnamed(), "") + ": objects are nested deeper than " + std::to_string(kMaxDepth) +
                      " levels; flatten the hierarchy");
      return;
    }
    if (doc_.objects.size() >= kMaxObjects) {
      too_large(unnamed(), "more than " + std::to_string(kMaxObjects) + " objects");
      return;
    }

    // A template instance: the template's object with this one's keys laid over it.
    std::string from_template;
    std::size_t pushed = 0;
    if (const json* t = in.find("template"); t != nullptr) {
      if (!t->is_string()) {
        doc_.errors.add(where(unnamed(), "") + ": \"template\" must be a template's name (a string)");
        return;
      }
      from_template = t->get<std::string>();
      // This catches a template that directly instances one it is inside of. It runs before the
      // lookup, so the message can show the path: with the chain [Room, Table] and a child naming
      // Room, it reads Room -> Table -> Room.
      if (std::find(chain.begin(), chain.end(), from_template) != chain.end()) {
        doc_.errors.add(where(unnamed(), "") + ": template cycle " + join(chain, " -> ") + " -> " + from_template +
                        "; a template cannot contain itself");
        return;
      }
      std::vector<std::string> stack;
      const TemplateEntry* entry = template_named(from_template, where(unnamed(), ""), stack);
      if (entry == nullptr || entry->layers.empty()) return;
      // The bases count too. Inside Room, an instance of Table that is based on Room would bring
      // Room's children in again and never end, though the name Table itself is not in the chain.
      for (const auto& c : entry->chain) {
        if (std::find(chain.begin(), chain.end(), c) != chain.end()) {
          doc_.errors.add(where(unnamed(), from_template) + ": template cycle " + join(chain, " -> ") + " -> " + c +
                          "; a template cannot contain itself");
          return;
        }
      }
      // The template's layers go in front, so the instance's own keys stay on top. An instance
      // that itself came with overrides from an outer template keeps the order: template,
      // instance, outer override.
      in.at.insert(in.at.begin(), entry->layers.begin(), entry->layers.end());
      chain.insert(chain.end(), entry->chain.begin(), entry->chain.end());
      pushed = entry->chain.size();
    }
    if (pushed > 0) instances_.push_back(from_template);
    build_object(in, parent, parent_path, position, from_template, depth, chain);
    if (pushed > 0) instances_.pop_back();
    // Takes off exactly the names added above, so a sibling may instance the same template without
    // being taken for a cycle.
    chain.resize(chain.size() - pushed);
  }

  // Reported once: what made the load too large, naming the template instanced when it happened.
  void too_large(const std::string& path, const std::string& what) {
    if (too_many_) return;
    // Once set, object() returns at once and component() adds nothing more, so the recursion
    // unwinds quickly instead of expanding the rest of a huge scene.
    too_many_ = true;
    std::string s = doc_.file + ": object \"" + path + "\": the scene expands to " + what;
    if (!instances_.empty()) s += " (expanding template " + instances_.back() + ")";
    doc_.errors.add(s + "; instance the template less often or split the scene");
  }

  void build_object(const Layers& j, int parent, const std::string& parent_path, std::size_t position,
                    const std::string& from_template, int depth, std::vector<std::string>& chain) {
    const json* n = j.find("name");
    if (n == nullptr || !n->is_string() || n->get_ref<const std::string&>().empty()) {
      const std::string unnamed = parent_path.empty() ? "(object " + std::to_string(position + 1) + ")"
                                                      : parent_path + "/(child " + std::to_string(position + 1) + ")";
      doc_.errors.add(where(unnamed, from_template) + ": every object needs a \"name\" (a non-empty string)");
      return;
    }
    // A reference into the JSON, not into the object list, so it stays valid while the list grows.
    const std::string& name = n->get_ref<const std::string&>();
    const std::string path = parent_path.empty() ? name : parent_path + "/" + name;
    auto at = [&] { return where(path, from_template); };
    if (name.find('/') != std::string::npos) {
      doc_.errors.add(at() + ": an object's name cannot contain '/' (paths use it); rename it");
      return;
    }

    // The index is kept instead of a reference, because the children added further down can make
    // the vector reallocate. Taking it before the recursion also gives each child a parent index
    // smaller than its own.
    const int index = static_cast<int>(doc_.objects.size());
    doc_.objects.emplace_back();
    {
      ObjectDoc& o = doc_.objects.back();
      o.name = name;
      o.parent = parent;
      o.from_template = from_template;
    }
    if (++expanded_ > kMaxExpanded) return too_large(path, "more than " + std::to_string(kMaxExpanded) +
                                                     " objects, components and field values");
    for (const auto& [key, value] : j.keys()) {
      const std::string& k = *key;
      const json& v = *value;
      ObjectDoc& o = doc_.objects[static_cast<std::size_t>(index)];
      // These keys are handled elsewhere: the name above, the two lists after this loop, and the
      // template in object() before the layers reached here.
      if (k == "name" || k == "components" || k == "children" || k == "template") continue;
      if (k == "id") {
        if (!v.is_string()) {
          doc_.errors.add(at() + ", key \"id\": expected a string, not " + std::string(json_kind(v)));
        } else if (!v.get_ref<const std::string&>().empty()) {
          // An empty id means none and is not recorded, so many objects may have it. This also
          // lets an instance clear an id inherited from its template, where two instances would
          // otherwise both claim it.
          o.id = v.get<std::string>();
          auto [it2, fresh] = ids_.emplace(o.id, path);
          if (!fresh)
            doc_.errors.add(at() + ": repeated id \"" + o.id + "\" (already on \"" + it2->second +
                            "\"); ids must be unique in a scene (override \"id\" on each template instance)");
        }
      } else if (k == "tag") {
        if (!v.is_string()) {
          doc_.errors.add(at() + ", key \"tag\": expected a string, not " + std::string(json_kind(v)));
        } else {
          o.tag = v.get<std::string>();
          if (!loader_.tags().knows(o.tag)) doc_.notices.add(at() + ": " + loader_.tags().unknown(o.tag) + "; it loads with it");
        }
      } else if (k == "active") {
        if (v.is_boolean()) o.active = v.get<bool>();
        else doc_.errors.add(at() + ", key \"active\": expected true or false, not " + std::string(json_kind(v)));
      } else if (k == "keep_alive") {
        if (!v.is_boolean()) {
          doc_.errors.add(at() + ", key \"keep_alive\": expected true or false, not " + std::string(json_kind(v)));
        } else if (v.get<bool>() && parent >= 0) {
          // Writing false on a child is accepted, since it asks for nothing; true is an error
          // there.
          doc_.errors.add(at() + ", key \"keep_alive\": only root objects can outlive their scene; move the object "
                               "to the root or mark its root");
        } else {
          o.keep_alive = v.get<bool>();
        }
      } else if (k == "position" || k == "rotation" || k == "scale") {
        glm::vec3& dst = k == "position" ? o.position : k == "rotation" ? o.rotation : o.scale;
        if (!read_vec3(v, dst))
          doc_.errors.add(at() + ", key \"" + k + "\": expected [x, y, z] (three numbers a float can hold), not " + json_shown(v));
      } else {
        doc_.errors.add(at() + ": unknown key \"" + k + "\"; valid keys: " + join(object_keys()));
      }
    }

    std::vector<Layers> list;
    if (const json* c = fold_list(j, "components", "type", list); c != nullptr)
      doc_.errors.add(at() + ", key \"components\": expected a list, not " + std::string(json_kind(*c)));
    for (std::size_t i = 0; i < list.size(); ++i) component(list[i], i, path, from_template, index);
    if (const json* ch = fold_list(j, "children", "name", list); ch != nullptr)
      doc_.errors.add(at() + ", key \"children\": expected a list, not " + std::string(json_kind(*ch)));
    // The list is local to this call, so the recursion cannot disturb it, and each entry can be
    // moved out as it is used. Finishing one child's whole subtree before the next gives the
    // depth-first order the document promises.
    for (std::size_t i = 0; i < list.size(); ++i) object(std::move(list[i]), index, path, i, depth + 1, chain);
  }

  void component(const Layers& c, std::size_t position, const std::string& path, const std::string& from_template,
                 int object_index) {
    auto at = [&] { return where(path, from_template); };
    auto nth = [&] { return at() + ", component " + std::to_string(position + 1); };
    if (!c.base().is_object()) {
      doc_.errors.add(nth() + ": expected an object {\"type\": ...}, not " + std::string(json_kind(c.base())));
      return;
    }
    const json* t = c.find("type");
    if (t == nullptr || !t->is_string()) {
      doc_.errors.add(nth() + ": every component needs a \"type\" (a behaviour type's name)");
      return;
    }
    const std::string& type_name = t->get_ref<const std::string&>();
    auto here = [&] { return at() + ", component " + type_name; };
    const TypeInfo* type = registry_.find(type_name);
    if (type == nullptr) {
      std::vector<std::string> names;
      names.reserve(registry_.all().size());
      for (const auto& [name, info] : registry_.all()) names.push_back(name);
      const std::string near = SceneLoader::closest(type_name, names);
      doc_.errors.add(here() + ": unknown behaviour type \"" + type_name + "\"" +
                      (near.empty() ? "" : "; did you mean \"" + near + "\"?") +
                      (near.empty() ? "; check the name or register the type in its area's behaviours" : ""));
      return;
    }
    if (!type->make) {
      doc_.errors.add(here() + ": behaviour type " + type_name + " cannot be placed on objects (it is abstract); use a "
                             "concrete type");
      return;
    }
    // Comes after the type checks, so a wrong type is still reported when the object itself was
    // what passed the limit.
    if (too_many_) return;
    ComponentDoc cd;
    cd.type = type;
    for (const auto& [key, it] : c.keys()) {
      const std::string& k = *key;
      if (k == "type") continue;
      // Taken before the field lookup, so "enabled" always means the component's switch, even if a
      // type has a field of that name.
      if (k == "enabled") {
        if (it->is_boolean()) cd.enabled = it->get<bool>();
        else doc_.errors.add(here() + ", field \"enabled\": expected true or false, not " + std::string(json_kind(*it)));
        continue;
      }
      const FieldInfo* f = type->find_field(k);
      if (f == nullptr) {
        std::vector<std::string> names;
        for (const auto& fi : type->fields) names.push_back(fi.name);
        const std::string near = SceneLoader::closest(k, names);
        doc_.errors.add(here() + ", field \"" + k + "\": unknown field" +
                        (near.empty() ? "" : "; did you mean \"" + near + "\"?") + "; valid fields: " + join(names) +
                        " (and \"enabled\")");
        continue;
      }
      cd.fields.emplace_back(f, it);
    }
    // A component with three fields adds 4. The sum is tested before the component is stored, so a
    // load that passes the limit does not keep it.
    expanded_ += 1 + cd.fields.size();
    if (expanded_ > kMaxExpanded)
      return too_large(path, "more than " + std::to_string(kMaxExpanded) +
                                                      " objects, components and field values");
    doc_.objects[static_cast<std::size_t>(object_index)].components.push_back(std::move(cd));
  }

  // A template fully based (its own "template" resolved), children not yet expanded.
  const TemplateEntry* template_named(const std::string& name, const std::string& at, std::vector<std::string>& stack) {
    // The stack holds the templates whose base is being looked up. They enter the cache only when
    // finished, so without this test A based on B based on A would recurse forever; here it ends
    // with the stack [A, B] and the name A.
    if (std::find(stack.begin(), stack.end(), name) != stack.end()) {
      doc_.errors.add(at + ": template cycle " + join(stack, " -> ") + " -> " + name + "; a template cannot be based on itself");
      return nullptr;
    }
    // Failed templates are cached as well, with empty layers, so a missing file is read and
    // reported once however often it is instanced. std::map keeps its elements in place as it
    // grows, so the returned pointer survives later templates being added.
    if (auto it = templates_.find(name); it != templates_.end()) return &it->second;
    TemplateEntry entry;
    const std::string file = "scenes/templates/" + name + ".json";
    FileRead read;
    if (SceneLoader::valid_name(name)) read = loader_.files().read(file, kMaxSceneFileBytes, "a template");
    if (!SceneLoader::valid_name(name)) {
      doc_.errors.add(at + ": unknown template \"" + name + "\"; a template name is a plain file name (no folders)");
    } else if (read.status == FileStatus::NotFound) {
      doc_.errors.add(at + ": unknown template \"" + name + "\" (no file " + file +
                      "); check the name or add the template");
    } else if (!read.ok()) {
      doc_.errors.add(file + ": " + FileSource::describe_failure(read));
    } else {
      const std::string& text = read.bytes;
      json j;
      std::string why;
      const bool parsed = parse_json(text, j, why);
      if (!parsed) doc_.errors.add(file + ": " + why);
      if (parsed && !j.is_object()) {
        doc_.errors.add(file + ": a template holds one object {\"name\": ...}, not " + std::string(json_kind(j)));
      } else if (parsed) {
        // The name is recorded before the base is known, but layers stays empty if the base fails.
        // Callers must go by layers to tell whether a template can be used.
        entry.chain.push_back(name);
        if (auto base = j.find("template"); base != j.end()) {
          if (!base->is_string()) {
            doc_.errors.add(file + ": \"template\" must be a template's name (a string)");
          } else {
            stack.push_back(name);
            const TemplateEntry* b = template_named(base->get<std::string>(), file, stack);
            stack.pop_back();
            if (b != nullptr && !b->layers.empty()) {
              // The base's name was read from j before this move; the iterator into j must not be
              // used afterwards. For Boss based on Enemy based on Unit, layers become Unit, Enemy,
              // Boss, while chain runs the other way: Boss, Enemy, Unit.
              entry.own = std::make_unique<json>(std::move(j));
              entry.layers = b->layers;
              entry.layers.push_back(entry.own.get());
              entry.chain.insert(entry.chain.end(), b->chain.begin(), b->chain.end());
            }
          }
        } else {
          entry.own = std::make_unique<json>(std::move(j));
          entry.layers.push_back(entry.own.get());
        }
      }
    }
    return &templates_.emplace(name, std::move(entry)).first->second;
  }

  const SceneLoader& loader_;
  const Registry& registry_;
  SceneDocument& doc_;
  std::map<std::string, TemplateEntry> templates_;
  std::unordered_map<std::string, std::string> ids_;  // id -> the path of its object
  std::vector<std::string> instances_;  // the templates being expanded, innermost last
  std::size_t expanded_ = 0;             // objects, components and field values so far
  bool too_many_ = false;
};

}  // namespace

// [SECTION] SceneLoader

SceneLoader::SceneLoader(const FileSource& files, const Registry& registry, std::size_t error_cap)
    : files_(&files),
      registry_(&registry),
      error_cap_(error_cap),
      tags_(TagVocabulary::read(files, "scenes/tags.json", tag_problems_)) {}

bool SceneLoader::valid_name(std::string_view name) noexcept {
  if (name.empty() || name == "." || name == ".." || name.size() > 200) return false;
  // The cast matters for names with non-ASCII letters: with a signed char their bytes would be
  // negative, fall below 0x20 and be refused as control characters.
  for (char c : name)
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

std::size_t SceneLoader::edit_distance(std::string_view a, std::string_view b, bool fold_case) {
  auto same = [fold_case](char x, char y) {
    if (!fold_case) return x == y;
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  };
  // Keeps one row of the Levenshtein table, where row[k] is the cost of turning the part of a read
  // so far into the first k letters of b. From "cat" to "cut" the row goes 0 1 2 3, then 1 0 1 2,
  // 2 1 1 2 and 3 2 2 1, so the result is 1.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t k = 0; k <= b.size(); ++k) row[k] = k;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diag = row[0];
    row[0] = i;
    for (std::size_t k = 1; k <= b.size(); ++k) {
      // The old value is saved before it is overwritten, because it is the diagonal neighbour of
      // the next column.
      const std::size_t up = row[k];
      row[k] = std::min({row[k] + 1, row[k - 1] + 1, diag + (same(a[i - 1], b[k - 1]) ? 0 : 1)});
      diag = up;
    }
  }
  return row[b.size()];
}

std::string SceneLoader::closest(std::string_view name, const std::vector<std::string>& candidates) {
  std::string best;
  // One more than the largest distance accepted, as the test below is strict. Names up to 8
  // letters allow 2 changes, and one of 12 letters allows 4. On a tie the earlier candidate stays.
  std::size_t best_d = std::max<std::size_t>(2, name.size() / 3) + 1;
  for (const auto& c : candidates) {
    const std::size_t d = edit_distance(name, c, true);
    if (d < best_d) {
      best_d = d;
      best = c;
    }
  }
  return best;
}

std::unique_ptr<SceneDocument> SceneLoader::load(const std::string& name) const {
  const std::string file = "scenes/" + name + ".json";
  // Checked before the file source is asked, so a name with folders in it is never read. The
  // document returned keeps readable false, like the one for a failed read.
  if (!valid_name(name)) {
    auto doc = std::make_unique<SceneDocument>();
    doc->name = name;
    doc->file = file;
    doc->errors.cap = error_cap_;
    doc->errors.add(file + ": \"" + name + "\" is not a plain scene name (no folders); fix scenes/build.json");
    return doc;
  }
  const FileRead read = files_->read(file, kMaxSceneFileBytes, "a scene");
  if (!read.ok()) {
    auto doc = std::make_unique<SceneDocument>();
    doc->name = name;
    doc->file = file;
    doc->errors.cap = error_cap_;
    if (read.status == FileStatus::NotFound)
      doc->errors.add(file + ": file not found; add it, or take \"" + name + "\" out of scenes/build.json");
    else
      doc->errors.add(file + ": " + FileSource::describe_failure(read));
    return doc;
  }
  return parse(name, file, read.bytes);
}

std::unique_ptr<SceneDocument> SceneLoader::parse(const std::string& name, const std::string& file,
                                                  std::string_view text) const {
  auto doc = std::make_unique<SceneDocument>();
  doc->name = name;
  doc->file = file;
  doc->errors.cap = error_cap_;
  doc->notices.cap = error_cap_;
  auto root = std::make_unique<json>();
  if (std::string why; !parse_json(text, *root, why)) {
    doc->errors.add(file + ": " + why);
    return doc;
  }
  // The reference is taken before the pointer moves into the document. The JSON itself does not
  // move, so it stays valid, and the field values that Parse stores point into memory the document
  // owns.
  const json& r = *root;
  doc->values.push_back(std::move(root));
  Parse(*this, *registry_, *doc).scene(r);
  return doc;
}

}  // namespace eng
