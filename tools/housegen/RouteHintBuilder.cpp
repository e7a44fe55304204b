/*
 * Turns the sheet entries marked for the guide arrow into one ordered NavRouteHint per level,
 * added to the finished object tree. The search helpers first fetch what the steps share: the
 * controller's two button values, the "Levels" object and the main door's path. Each sheet is then
 * filtered with guide_mark, its entries become steps, and guide_order places them. The objects
 * must already carry their final components, because the buttons are read from them.
 */
#include "RouteHintBuilder.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "ThingBuilder.h"

namespace housegen {

namespace {

// The component of `type` on any object, searched depth first; null if none.
const Json* find_component(const Json& o, const std::string& type) {
  if (auto cs = o.find("components"); cs != o.end())
    for (const Json& c : *cs)
      if (c.value("type", std::string()) == type) return &c;
  if (auto ch = o.find("children"); ch != o.end())
    for (const Json& k : *ch)
      if (const Json* f = find_component(k, type)) return f;
  return nullptr;
}

// The result points into `list`, so it goes stale once that list grows. With duplicate names the
// first one wins.
Json* find_named(Json& list, const std::string& name) {
  for (Json& o : list)
    if (o.value("name", std::string()) == name) return &o;
  return nullptr;
}

// The path of the first object tagged `tag` (the main door's left half), or "".
std::optional<std::string> tagged(const Json& o, const std::string& tag, const std::string& parent) {
  const std::string here = parent.empty() ? o.value("name", std::string()) : parent + "/" + o.value("name", std::string());
  if (o.value("tag", std::string()) == tag) return here;
  if (auto c = o.find("children"); c != o.end())
    for (const Json& k : *c)
      if (auto p = tagged(k, tag, here); p) return p;
  return std::nullopt;
}

}  // namespace

void add_route_hints(Json& objects, const std::map<int, Json>& sheets) {
  const Json* controller = nullptr;
  for (const Json& o : objects)
    if ((controller = find_component(o, "CrosshairReticle")) != nullptr) break;
  // Both buttons are needed, since steps copy one or the other; without them the graph gets no
  // action button either.
  if (controller == nullptr || !controller->contains("PickupButton") || !controller->contains("ActionPerformButton")) return;
  const Json pick = (*controller)["PickupButton"], act = (*controller)["ActionPerformButton"];
  // A walker opens doors with the same action button, unless the scene's files name another.
  if (Json* nav = find_named(objects, "Nav"); nav != nullptr)
    for (Json& c : (*nav)["components"])
      if (c.value("type", std::string()) == "NavGraph" && !c.contains("actionButton")) c["actionButton"] = act;
  Json* levels = find_named(objects, "Levels");
  if (levels == nullptr || !levels->contains("children")) return;
  std::string main_door;
  for (const Json& o : objects)
    if (auto p = tagged(o, "maindoorleft", ""); p) {
      main_door = *p;
      break;
    }
  for (const auto& [n, sheet] : sheets) {
    Json* level = find_named((*levels)["children"], "Level" + std::to_string(n));
    if (level == nullptr) continue;
    std::vector<std::pair<int, Json>> ordered;  // a step's place, the step
    for (const Json& t : sheet.value("content", Json::array())) {
      if (!guide_mark(t, "level " + std::to_string(n) + ", \"" + t.value("name", std::string()) + "\"")) continue;
      const std::string path = "Levels/Level" + std::to_string(n) + "/" + t.value("name", std::string());
      const std::string tag = t.value("tag", std::string());
      Json step = {{"goTo", path}};
      // The tag picks the button. A marked thing with any other tag gets a bare "goTo", so walking
      // there is the whole step.
      if (tag == "key" || tag.rfind("Pick", 0) == 0 || tag == "PRing" || tag == "GasButton") {
        step["press"] = pick;
      } else if (tag.rfind("Drop", 0) == 0) {
        step["press"] = act;
      } else if (tag.empty() && !main_door.empty()) {
        step["lookAt"] = main_door;  // the level 1 mark before the main door
        step["press"] = act;
      }
      // A plain `true` takes the next place among the marked entries, a number takes its own.
      // Marks true, true, 1 get places 1, 2, 1, and the stable sort keeps ties in sheet order:
      // first, third, second.
      ordered.emplace_back(guide_order(t, static_cast<int>(ordered.size()) + 1), std::move(step));
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Json steps = Json::array();
    for (auto& [place, step] : ordered) steps.push_back(std::move(step));
    // A level without marked entries gets no hint component at all.
    if (steps.empty()) continue;
    Json hint = {{"type", "NavRouteHint"}, {"steps", steps}};
    (*level)["components"].push_back(std::move(hint));
  }
}

}  // namespace housegen
