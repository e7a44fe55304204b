// `prankhouse --describe-types`, read back as JSON from the program itself.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "game/GameBehaviours.h"
#include "platform/core/Program.h"
#include "platform/core/Registry.h"
#include "support/TestWorld.h"

namespace {

// Runs the built program in a child process, parses the JSON it prints and compares it with the
// type registry of a world set up in this process. The test first matches type names and method
// counts, then probes a table of chosen fields, defaults and argument types through two lookup
// lambdas. If the child cannot be started, the status argument is left alone, so the caller's -1
// fails the first assertion before any parsing.
std::string run(const std::string& command, int& status) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return out;
  std::array<char, 4096> buf{};
  std::size_t n = 0;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  // The loop has read to end of file first, so a child with a lot of output is not cut off by the
  // pipe closing.
  status = pclose(p);
  return out;
}

TEST(DescribeTypes, PrintsEveryRegisteredTypeWithFieldTypesDefaultsAndMethods) {
  int status = -1;
  const std::string text = run(std::string(PH_GAME_PROGRAM) + " --describe-types", status);
  ASSERT_EQ(status, 0);
  const nlohmann::json doc = nlohmann::json::parse(text);

  // Two printed types with one name would collapse into one entry here and make the size check
  // below fail.
  std::map<std::string, nlohmann::json> by_name;
  for (const auto& t : doc.at("types")) by_name[t.at("name").get<std::string>()] = t;
  testing_support::TestWorld t(".", {game::register_game_behaviours});
  const eng::Program& program = t.program;
  // Equal sizes, plus each registry name being found in the loop, mean the two sets of names are
  // identical.
  ASSERT_EQ(by_name.size(), program.registry().all().size());
  for (const auto& [name, info] : program.registry().all()) {
    ASSERT_TRUE(by_name.count(name)) << name;
    EXPECT_EQ(by_name[name].at("methods").size(), info->methods.size()) << name;
  }

  auto field = [&](const std::string& type, const std::string& name, const char* list = "fields") {
    for (const auto& f : by_name.at(type).at(list))
      if (f.at("name") == name) return f;
    ADD_FAILURE() << type << " has no " << list << " entry " << name;
    return nlohmann::json();
  };
  // The fallback text differs from "none", which is what a method without an argument reports.
  auto method_arg = [&](const std::string& type, const std::string& name) -> std::string {
    for (const auto& m : by_name.at(type).at("methods"))
      if (m.at("name") == name) return m.at("arg");
    return "(missing)";
  };
  struct Case {
    const char* type;
    const char* field;
    const char* kind;
    const char* default_text;
  };
  const Case cases[] = {
      {"PathFollower", "speed", "float", "1"},
      {"PathFollower", "waypoints", "list<object>", "[]"},
      {"FirstPersonController", "stepHeight", "float", "0.3"},
      {"FirstPersonController", "height", "float", "1.8"},
      {"Camera", "viewAngle", "float", "60"},
      {"unlock", "Locks", "list<object>", "[]"},
      {"Splash", "sliderBar", "component", "null"},
  };
  for (const Case& c : cases) {
    const nlohmann::json f = field(c.type, c.field);
    // An absent key reads as empty text and so fails the comparison; defaults are compared as
    // text, "0.3" and not a number.
    EXPECT_EQ(f.value("type", ""), c.kind) << c.type << "." << c.field;
    EXPECT_EQ(f.value("default", ""), c.default_text) << c.type << "." << c.field;
  }
  EXPECT_EQ(field("LoadingManager", "instance", "shown").value("type", ""), "component");
  EXPECT_EQ(field("AudioSource", "playing", "properties").value("type", ""), "bool");
  EXPECT_EQ(method_arg("Main_Menu", "SelelctLevel"), "int");
  EXPECT_EQ(method_arg("PathFollower", "Restart"), "none");
  EXPECT_TRUE(by_name.at("PathFollower").at("perFrame").get<bool>());
}

}  // namespace
