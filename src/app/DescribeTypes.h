#pragma once
// `prankhouse --describe-types`: every registered behaviour type, the engine's and the game's, as
// one JSON document for tools and reviewers:
//
//   {"types": [{"name": "PathFollower", "perFrame": true, "gui": false,
//               "fields": [{"name": "speed", "type": "float", "default": "1"}, ...],
//               "shown": [{"name": "instance", "type": "component"}],       (program-wide values)
//               "properties": [{"name": "playing", "type": "bool"}],        (read-only, per instance)
//               "methods": [{"name": "Restart", "arg": "none"}, ...]}, ...]}
//
// Types in name order, fields and methods in the order the type describes them. A default is the
// value of a freshly made instance, in the text form `expect field` compares with.
#include <cstdio>
#include <string>

namespace eng {
class Registry;
}

namespace app {

[[nodiscard]] std::string describe_types_json(const eng::Registry& registry);
// Prints the program's types (engine and game) to `out`; exit code 0.
int print_types(std::FILE* out);

}  // namespace app
