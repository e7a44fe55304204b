/*
 * Finds the text inside a box and reports unset designer references, and gives the header's
 * templates a plain function to report through.
 */
#include "level/RequiredComponent.h"

#include <algorithm>

#include "platform/core/DataReport.h"
#include "platform/core/TypeInfo.h"
#include "platform/ui/Text.h"

namespace game {

eng::Text& child_text(eng::SceneObject& box, std::string_view role) {
  // Children are searched in order, so a text found under the first child wins over one on the
  // second.
  for (eng::SceneObject* child : box.children())
    if (auto* text = child->get_component_in_children<eng::Text>()) return *text;
  throw eng::MissingReference(std::string(role) + " \"" + box.path() + "\" has no text among its children");
}

void report_unset_references(const eng::Behaviour& b, eng::DataReport& report,
                             std::initializer_list<std::string_view> optional) {
  for (const eng::FieldInfo& f : b.type().fields) {
    if (f.type_name != "object" && f.type_name != "component") continue;
    if (std::find(optional.begin(), optional.end(), f.name) != optional.end()) continue;
    // One looked for by its id was reported by the load when nothing had it.
    if (!f.fallback.empty()) continue;
    // The field list hides the member's real type, so an empty reference is recognised by its text
    // form.
    if (f.to_text(b) == "null") report.problem(f.name, "not set");
  }
}

void report_problem(eng::DataReport& report, std::string_view field, const std::string& what) {
  report.problem(field, what);
}

}  // namespace game
