// The table of scenario commands is the one list: the docs describe each of its rows, and the
// parser's messages name what the table holds.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/ScenarioParser.h"

namespace {

using app::ScenarioCommands;

// Holds the scenario command table against its two readers, the written docs and the parser. The
// helper cuts the commands section out of the markdown, and gives empty text when the file cannot
// be read or the heading is absent, which the first test rules out before it searches. The second
// test feeds rows back through the lookup and checks two error messages.
std::string commands_section_of_the_docs() {
  std::ifstream in(std::string(PH_SOURCE_DIR) + "/docs/scenario.md");
  std::ostringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  const auto begin = all.find("\n## Commands");
  if (begin == std::string::npos) return {};
  // Starting one past the heading's own newline avoids finding that heading again. A "###" heading
  // does not match, so subsections stay in.
  const auto end = all.find("\n## ", begin + 1);
  return all.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

TEST(ScenarioCommands, DocsDescribeEveryCommandOfTheTable) {
  const std::string docs = commands_section_of_the_docs();
  ASSERT_FALSE(docs.empty()) << "docs/scenario.md has no \"## Commands\" section";
  std::set<std::string> words;
  for (const app::ScenarioCommandRow& r : ScenarioCommands::rows()) words.insert(std::string(r.words));
  words.insert(std::string(ScenarioCommands::kWaitUntil));
  for (const std::string& w : words) {
    // The opening backtick and the space or backtick after the words demand a whole command:
    // `wait-until` does not count as describing `wait`.
    const bool written = docs.find("`" + w + " ") != std::string::npos || docs.find("`" + w + "`") != std::string::npos;
    EXPECT_TRUE(written) << "docs/scenario.md's command list lacks `" << w << "`";
  }
}

TEST(ScenarioCommands, EveryRowParsesFromItsWordsAndTheMessagesListTheTable) {
  for (const app::ScenarioCommandRow& r : ScenarioCommands::rows()) {
    EXPECT_EQ(ScenarioCommands::find(r.words)->words, r.words);
    EXPECT_EQ(r.usage.substr(0, r.words.size()), r.words) << r.usage;
    // Checked both ways: an expectation must start with "expect ", and nothing else may.
    EXPECT_EQ(app::is_expectation(r.kind), r.words.starts_with("expect ")) << r.words;
  }
  const app::ScenarioParse unknown = app::ScenarioParser::parse("jump", "t.scn");
  ASSERT_EQ(unknown.errors.size(), 1u);
  EXPECT_NE(unknown.errors[0].reason.find("expect, wait-until, dump, screenshot, app, adnet"), std::string::npos)
      << unknown.errors[0].reason;
  const app::ScenarioParse clock = app::ScenarioParser::parse("clock", "t.scn");
  ASSERT_EQ(clock.errors.size(), 1u);
  EXPECT_NE(clock.errors[0].reason.find("write clock YYYY-MM-DD HH:MM:SS or clock +N[s|m|h|d]"), std::string::npos)
      << clock.errors[0].reason;
}

}  // namespace
