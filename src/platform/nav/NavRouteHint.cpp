/*
 * Reads and prints the steps of a route hint. The codec turns a JSON object into a NavHintStep,
 * handing its references to the Ref codec and putting the key in front of an error from there, and
 * describe() exposes the list as the field "steps".
 */
#include "platform/nav/NavRouteHint.h"

#include "platform/core/TypeBuilder.h"

namespace eng {

// {"goTo": ref, "lookAt": ref, "press": ref}
template <>
struct FieldCodec<NavHintStep> {
  static constexpr const char* name = "route step";
  static std::string read(NavHintStep& out, const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_object()) return "expected {\"goTo\": ..., \"lookAt\": ..., \"press\": ...}";
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "goTo" && it.key() != "lookAt" && it.key() != "press")
        return "unknown key \"" + it.key() + "\" (known: goTo, lookAt, press)";
    // The one required key; a null is refused as if it were missing.
    if (!j.contains("goTo") || j["goTo"].is_null()) return "goTo: expected where to walk";
    using R = FieldCodec<Ref<SceneObject>>;
    if (std::string e = R::read(out.goTo, j["goTo"], ctx); !e.empty()) return "goTo: " + e;
    // When left out, lookAt keeps what `out` held, which is unset in a fresh step.
    if (j.contains("lookAt"))
      if (std::string e = R::read(out.lookAt, j["lookAt"], ctx); !e.empty()) return "lookAt: " + e;
    if (j.contains("press"))
      if (std::string e = R::read(out.press, j["press"], ctx); !e.empty()) return "press: " + e;
    return {};
  }
  static std::string text(const NavHintStep& s) {
    using R = FieldCodec<Ref<SceneObject>>;
    std::string t = "go to " + R::text(s.goTo);
    if (s.lookAt.is_set()) t += ", look at " + R::text(s.lookAt);
    if (s.press.is_set()) t += ", press " + R::text(s.press);
    return t;
  }
};

TypeInfo NavRouteHint::describe() {
  return TypeBuilder<NavRouteHint>("NavRouteHint").field("steps", &NavRouteHint::steps).build();
}

}  // namespace eng
