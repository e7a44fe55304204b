/*
 * Turns a type registry into JSON text by walking each registered type and sorting its fields by
 * kind into three lists. describe_types_json works on whichever registry it is given, while
 * print_types builds a short-lived headless Program to get one filled with the game's types.
 * Default values come from a throwaway instance of each type, and a field whose value can't be
 * shown leaves the rest of the document intact.
 */
#include "app/DescribeTypes.h"

#include <exception>
#include <memory>

#include <nlohmann/json.hpp>

#include "game/GameBehaviours.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Program.h"
#include "platform/core/Registry.h"
#include "platform/core/TypeInfo.h"

namespace app {

std::string describe_types_json(const eng::Registry& registry) {
  // Ordered JSON keeps keys in the order they are added; the plain json type would sort them by
  // name.
  nlohmann::ordered_json types = nlohmann::ordered_json::array();
  for (const auto& [name, info] : registry.all()) {
    // A fresh instance, outside any scene, only for its defaults.
    std::unique_ptr<eng::Behaviour> fresh = info->make ? info->make() : nullptr;
    nlohmann::ordered_json t;
    t["name"] = name;
    t["perFrame"] = info->has_update;
    t["gui"] = info->has_gui;
    nlohmann::ordered_json fields = nlohmann::ordered_json::array();
    nlohmann::ordered_json shown = nlohmann::ordered_json::array();
    nlohmann::ordered_json properties = nlohmann::ordered_json::array();
    for (const eng::FieldInfo& f : info->fields) {
      nlohmann::ordered_json j;
      j["name"] = f.name;
      j["type"] = f.type_name;
      if (f.kind == eng::FieldKind::Data) {
        // Null stands until to_text succeeds, so the key is there even when the type has no maker
        // or to_text throws.
        j["default"] = nullptr;
        if (fresh) {
          try {
            j["default"] = f.to_text(*fresh);
          } catch (const std::exception&) {
            // A value that needs a live scene to be shown has no default to tell.
          }
        }
        fields.push_back(std::move(j));
      } else {
        (f.kind == eng::FieldKind::Shown ? shown : properties).push_back(std::move(j));
      }
    }
    t["fields"] = std::move(fields);
    t["shown"] = std::move(shown);
    t["properties"] = std::move(properties);
    nlohmann::ordered_json methods = nlohmann::ordered_json::array();
    for (const eng::MethodInfo& m : info->methods) methods.push_back({{"name", m.name}, {"arg", eng::arg_kind_name(m.arg)}});
    t["methods"] = std::move(methods);
    types.push_back(std::move(t));
  }
  nlohmann::ordered_json doc;
  doc["types"] = std::move(types);
  return doc.dump(1) + "\n";
}

int print_types(std::FILE* out) {
  eng::ProgramOptions o;
  // Log lines on the console would mix with the JSON when `out` is stdout.
  o.log_console = false;
  o.headless = true;
  o.registrars.emplace_back(game::register_game_behaviours);
  eng::Program program(std::move(o));
  const std::string text = describe_types_json(program.registry());
  std::fputs(text.c_str(), out);
  return 0;
}

}  // namespace app
