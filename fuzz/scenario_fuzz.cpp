// Scenario text in, commands or errors out: the parser must never crash, whatever the bytes.
// Also checks that every error names a line inside the file, and that an accepted command keeps
// the line it came from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/ScenarioParser.h"
#include "app/ValueCompare.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const app::ScenarioParse p = app::ScenarioParser::parse(text, "fuzz.scn");
  int lines = 1;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  for (const auto& e : p.errors)
    if (e.line < 0 || e.line > lines || e.message().empty()) std::abort();
  for (const auto& c : p.scenario.commands) {
    if (c.line < 1 || c.line > lines) std::abort();
    // The comparison used by `expect field` sees designer text too.
    (void)app::values_match(c.text, c.source);
  }
  return 0;
}
