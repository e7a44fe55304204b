/*
 * Assembles the scene as one JSON array, edits it in place and writes it as text. generate has the
 * builders make the objects, gives ids to those with unique names, applies the patches, appends
 * the fragments' own objects and finally adds the route hints. That order matters: patches look
 * their targets up by id, so the ids must exist first, and the fragments' objects join later, so
 * patches reach only what was generated. scene_text then turns the finished tree into lines.
 */
#include "SceneAssembler.h"

#include <map>
#include <set>

#include "GenError.h"
#include "HouseBuilder.h"
#include "LevelBuilder.h"
#include "RouteHintBuilder.h"
#include "SourceTree.h"
#include "ThingBuilder.h"

namespace housegen {

namespace {

// Each size falls back to a default, so a plan without "player" still gives a complete one. The
// hand hangs under the camera pivot and so follows the view.
Json build_player(const Json& plan, std::vector<Json> hand, const ThingBuilder& things) {
  const Json p = plan.value("player", Json::object());
  const std::string w = "house plan, player";
  const float height = number_or(p, "height", 1.45f, w), radius = number_or(p, "radius", 0.25f, w);
  const float eye = number_or(p, "eye", 1.32f, w), speed = number_or(p, "speed", 1.6f, w);
  Json pivot = {{"name", "CameraPivot"}, {"tag", "MainCamera"}, {"position", vec(glm::vec3(0.0f, eye, 0.0f))},
                {"components", Json::array({{{"type", "Camera"}, {"viewAngle", round4(number_or(p, "viewAngle", 62.0f, w))},
                                              {"nearPlane", 0.05}, {"depth", 0}}})}};
  // The id is written here because it differs from the name; give_ids leaves an object that
  // already has one alone.
  Json hand_obj = {{"name", "Hand"}, {"id", "Playerhand"}, {"active", false},
                   {"position", vec(glm::vec3(0.22f, -0.25f, 0.45f))}, {"children", Json::array()}};
  for (Json& h : hand) hand_obj["children"].push_back(std::move(h));
  // This stores a copy of hand_obj, so the hand must be filled before this point. The same holds
  // for the pivot when it is put into the body.
  pivot["children"] = Json::array({hand_obj});
  Json body = {{"name", "Player"}, {"tag", "Player"}, {"active", p.value("active", false)}};
  if (auto at = p.find("at"); at != p.end()) body["position"] = vec(read_vec3(*at, w + ", at"));
  // The centre is half the height above the object's origin, 0.725 for the default 1.45, so the
  // body stands on its origin. "./CameraPivot" is a path from the player, so the pivot must stay
  // its direct child under that name.
  body["components"] = Json::array({{{"type", "FirstPersonController"},
                                     {"center", vec(glm::vec3(0.0f, height * 0.5f, 0.0f))},
                                     {"radius", round4(radius)},
                                     {"height", round4(height)},
                                     {"speed", round4(speed)},
                                     {"cameraPivot", "./CameraPivot"}},
                                    {{"type", "AudioSource"}}});
  body["children"] = Json::array({pivot});
  (void)things;
  return body;
}

// Adds to both collections without clearing them, so several trees can be counted together before
// any id is given.
void count_names(const Json& o, std::map<std::string, int>& names, std::set<std::string>& ids) {
  names[o.value("name", std::string())]++;
  if (auto id = o.find("id"); id != o.end()) ids.insert(id->get<std::string>());
  if (auto c = o.find("children"); c != o.end())
    for (const Json& k : *c) count_names(k, names, ids);
}

// An object gets its name as id only if it has no id, nothing else bears that name and no written
// id equals it. Two objects called "Door" both stay without one and are reached by path. Each
// object must have been counted before, or names.at throws.
void give_ids(Json& o, const std::map<std::string, int>& names, const std::set<std::string>& ids) {
  const std::string name = o.value("name", std::string());
  if (!o.contains("id") && names.at(name) == 1 && !ids.contains(name)) {
    // Keep "id" next to the name for readers of the scene file.
    Json copy = Json::object();
    // An ordered object puts a new key at its end, so the object is rebuilt to place the id
    // second. Without a "name" key the copy comes out the same.
    for (auto it = o.begin(); it != o.end(); ++it) {
      copy[it.key()] = it.value();
      if (it.key() == "name") copy["id"] = name;
    }
    o = std::move(copy);
  }
  if (auto c = o.find("children"); c != o.end())
    for (Json& k : *c) give_ids(k, names, ids);
}

void expand_tables(Json& j, const LevelBuilder& levels, const std::string& where) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    // The prefix is 8 characters long, and what follows is the key: "$levels.timeLimit" becomes a
    // list of ten numbers. The text must start with the prefix; elsewhere in a string it is left
    // as it is. The inserted table is not searched again.
    if (s.rfind("$levels.", 0) == 0) j = levels.table(s.substr(8), where);
  } else if (j.is_array() || j.is_object()) {
    for (Json& e : j) expand_tables(e, levels, where);
  }
}

// Depth first, and the first match wins. The pointer leads into the tree itself, so use it before
// objects are added or removed.
Json* find_by_id(Json& o, const std::string& id) {
  if (o.value("id", std::string()) == id) return &o;
  if (auto c = o.find("children"); c != o.end())
    for (Json& k : *c)
      if (Json* f = find_by_id(k, id)) return f;
  return nullptr;
}

// Takes one name per step, "Levels", then "Level3", then "PickWire", and picks the first object of
// that name in each list. It does not go back to try a second one with the same name. A trailing
// slash leaves an empty last part, which matches only a nameless object.
Json* find_by_path(Json& roots, const std::string& path) {
  Json* list = &roots;
  Json* at = nullptr;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    at = nullptr;
    if (list != nullptr)
      for (Json& o : *list)
        if (o.value("name", std::string()) == part) {
          at = &o;
          break;
        }
    if (at == nullptr) return nullptr;
    list = at->contains("children") ? &(*at)["children"] : nullptr;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return at;
}

void merge_object(Json& into, const Json& patch, const std::string& where) {
  for (auto it = patch.begin(); it != patch.end(); ++it) {
    const std::string& k = it.key();
    if (k == "target" || k == "comment") continue;
    if (k == "name") throw GenError(where + ": a patch cannot rename its target");
    if (k == "components") {
      // Indexing creates a missing key as null, which the next line turns into an empty list.
      Json& comps = into["components"];
      if (comps.is_null()) comps = Json::array();
      // A component is matched by type, and only the first of that type is changed. Patching the
      // speed of a FirstPersonController keeps its radius and height; a type the object lacks is
      // added whole.
      for (const Json& c : *it) {
        bool merged = false;
        for (Json& mine : comps)
          if (mine.value("type", std::string()) == c.value("type", std::string())) {
            for (auto f = c.begin(); f != c.end(); ++f) mine[f.key()] = f.value();
            merged = true;
            break;
          }
        if (!merged) comps.push_back(c);
      }
    } else if (k == "children") {
      Json& kids = into["children"];
      if (kids.is_null()) kids = Json::array();
      for (const Json& c : *it) {
        bool merged = false;
        for (Json& mine : kids)
          if (mine.value("name", std::string()) == c.value("name", std::string())) {
            merge_object(mine, c, where + ", child \"" + c.value("name", std::string()) + "\"");
            merged = true;
            break;
          }
        if (!merged) kids.push_back(c);
      }
    } else {
      // Any other key is replaced whole: a new "position" needs all its numbers.
      into[k] = it.value();
    }
  }
}

void apply_patch(Json& objects, const Json& p, const std::string& where) {
  if (!p.is_object()) throw GenError(where + ": expected {\"target\": ..., ...}");
  const std::string target = p.value("target", std::string());
  Json* into = nullptr;
  if (target.find('/') == std::string::npos)
    for (Json& o : objects)
      if ((into = find_by_id(o, target)) != nullptr) break;
  // A target without a slash is tried as an id first and then as a top-level name, so a top-level
  // object whose name is not unique can still be reached. One with a slash is only ever a path.
  if (into == nullptr) into = find_by_path(objects, target);
  if (into == nullptr)
    throw GenError(where + ": \"target\" \"" + target + "\" is neither a generated object's id nor its path");
  merge_object(*into, p, where);
}

void write_object(const Json& o, int depth, std::string& out) {
  Json head = Json::object();
  for (auto it = o.begin(); it != o.end(); ++it)
    if (it.key() != "children") head[it.key()] = it.value();
  std::string text = head.dump();
  out.append(static_cast<std::size_t>(depth), ' ');
  auto c = o.find("children");
  // An empty "children" list is left out of the text altogether.
  if (c == o.end() || c->empty()) {
    out += text;
    return;
  }
  // The head is reopened so that the children can follow as its last key: {"name":"A"} becomes
  // {"name":"A","children":[ and is closed again after the loop. An empty head is just "{", which
  // must not be followed by a comma.
  text.pop_back();  // the closing brace
  out += text + (head.size() > 0 ? "," : "") + "\"children\":[\n";
  for (std::size_t i = 0; i < c->size(); ++i) {
    write_object((*c)[i], depth + 1, out);
    out += i + 1 < c->size() ? ",\n" : "\n";
  }
  out.append(static_cast<std::size_t>(depth), ' ');
  out += "]}";
}

}  // namespace

Generated generate(const std::filesystem::path& root) {
  Generated g;
  const SourceTree src = SourceTree::read(root);
  const HouseBuilder house(src.plan);
  // The callback refers to `house`, and `levels` below keeps references into `src`, so both must
  // live until the building is done.
  const ThingBuilder things(src.props, [&](const std::string& room) { return house.floor_top(room); });
  const LevelBuilder levels(src.levels, src.level_files);

  Json objects = Json::array();
  objects.push_back(house.build(things, g.plan));
  BuiltLevels built = levels.build(things, g.plan);
  objects.push_back(std::move(built.levels));
  objects.push_back(build_player(src.plan, std::move(built.hand), things));
  objects.push_back(house.nav_object());
  if (auto v = src.plan.find("views"); v != src.plan.end())
    for (const Json& t : *v) objects.push_back(things.build(t, "house plan, views").object);

  std::map<std::string, int> names;
  std::set<std::string> ids;
  std::vector<Json> fragment_objects;
  // The fragments are gone through twice. This pass only gathers their objects, because their
  // names must be counted before ids are given, while their patches have to wait for those ids.
  for (const SceneFragment& f : src.fragments) {
    Json doc = f.doc;
    expand_tables(doc, levels, f.file);
    if (auto os = doc.find("objects"); os != doc.end())
      for (Json& o : *os) fragment_objects.push_back(o);
  }
  for (const Json& o : objects) count_names(o, names, ids);
  for (const Json& o : fragment_objects) count_names(o, names, ids);
  // Only generated objects receive ids, yet a fragment object of the same name already prevents
  // one. Objects that a patch adds later are not given any.
  for (Json& o : objects) give_ids(o, names, ids);

  // Each level's finale first, from its own sheet, then the fragments' patches in file order.
  for (const auto& [n, sheet] : src.levels) {
    auto ps = sheet.find("finale");
    if (ps == sheet.end()) continue;
    // The closing slash keeps "Levels/Level1/" from also matching Level10, and rules out the
    // level's root itself as a target.
    const std::string own = "Levels/Level" + std::to_string(n) + "/";
    int i = 0;
    for (const Json& p : *ps) {
      const std::string where = src.level_files.at(n) + ", finale " + std::to_string(i++);
      // A patch that is not an object passes this test and is refused by apply_patch.
      if (p.is_object() && p.value("target", std::string()).rfind(own, 0) != 0)
        throw GenError(where + ": \"target\" must lie under " + own + " (a level's finale patches its own objects; " +
                       "patch others from a file of authoring/scene/)");
      apply_patch(objects, p, where);
    }
  }
  for (const SceneFragment& f : src.fragments) {
    Json doc = f.doc;
    expand_tables(doc, levels, f.file);
    auto ps = doc.find("patches");
    if (ps == doc.end()) continue;
    int i = 0;
    for (const Json& p : *ps) apply_patch(objects, p, f.file + ", patch " + std::to_string(i++));
  }
  for (Json& o : fragment_objects) objects.push_back(std::move(o));
  // Last, once the buttons stand where they will: the automatic player's route hints.
  add_route_hints(objects, src.levels);
  g.scene = {{"name", "GamePlay"}, {"objects", objects}};
  return g;
}

std::string scene_text(const Json& scene) {
  // The outer frame is written by hand so that each top-level object starts on its own line; the
  // name goes through dump, which adds the quotes and escapes.
  std::string out = "{\"name\":" + scene["name"].dump() + ",\"objects\":[\n";
  const Json& objects = scene["objects"];
  for (std::size_t i = 0; i < objects.size(); ++i) {
    write_object(objects[i], 0, out);
    out += i + 1 < objects.size() ? ",\n" : "\n";
  }
  out += "]}\n";
  return out;
}

}  // namespace housegen
