/*
 * Turns scenario text into commands and gathers the errors line by line instead of stopping at the
 * first. parse_file reads the whole file and hands it to parse, which cuts it at newlines, strips
 * comments and gives the rest to ScenarioCommands::read. A ScenarioLineError from there, or from
 * the order checks in the loop, becomes one ScenarioError and the loop goes on. Good commands are
 * kept beside the errors, so ok() must be asked before the scenario is run.
 */
#include "app/ScenarioParser.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace app {

namespace {

// '\n' is left out because parse has already cut the text at it.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string ScenarioError::message() const {
  return line > 0 ? file + ":" + std::to_string(line) + ": " + reason : file + ": " + reason;
}

int Scenario::expectation_count() const {
  int n = 0;
  for (const auto& c : commands)
    if (is_expectation(c.kind)) ++n;
  return n;
}

std::string_view ScenarioParser::strip_comment(std::string_view line) {
  bool in_quotes = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char ch = line[i];
    // An open quote hides '#' up to the end of the line. `expect log Score #1` is cut to `expect
    // log Score`.
    if (ch == '"') in_quotes = !in_quotes;
    else if (ch == '#' && !in_quotes && (i == 0 || is_space(line[i - 1]))) return trim(line.substr(0, i));
  }
  return trim(line);
}

std::string ScenarioParser::text_argument(std::string_view rest) {
  rest = trim(rest);
  // The size test keeps a lone quote mark, which is both front and back, from being taken for a
  // pair.
  if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
  return std::string(rest);
}

ScenarioParse ScenarioParser::parse(std::string_view text, const std::string& file) {
  ScenarioParse out;
  out.scenario.file = file;
  bool started = false;  // a scene has been asked for (boot or load)
  bool other_command = false;
  std::size_t total_errors = 0;
  auto error = [&](int line, std::string reason) {
    ++total_errors;
    if (out.errors.size() < kMaxErrors) out.errors.push_back({file, line, std::move(reason)});
  };

  if (text.find('\0') != std::string_view::npos) {
    error(0, "not a text file (it holds a zero byte)");
    return out;
  }
  int number = 0;
  while (!text.empty()) {
    ++number;
    const auto nl = text.find('\n');
    const std::string_view raw = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    const std::string_view line = strip_comment(raw);
    if (line.empty()) continue;
    try {
      ScenarioCommand c = ScenarioCommands::read(line, number);
      if (c.kind == CommandKind::Root) {
        // A non-empty root marks that one was accepted, which holds because an empty folder name
        // is refused below.
        if (!out.scenario.root.empty()) throw ScenarioLineError{"root is given twice; keep one"};
        if (other_command) throw ScenarioLineError{"root must come before every other command (it picks the scenes)"};
        if (c.path.empty()) throw ScenarioLineError{"root needs a folder name"};
        out.scenario.root = c.path;
        out.scenario.root_line = number;
      } else {
        // A line that read() rejects never gets here, so it does not make a later root an error
        // too.
        other_command = true;
      }
      if (c.kind == CommandKind::Platform && started)
        throw ScenarioLineError{"platform must come before boot and load: scenes read the platform when they start"};
      if (c.kind == CommandKind::Boot || c.kind == CommandKind::Load) started = true;
      out.scenario.commands.push_back(std::move(c));
    } catch (const ScenarioLineError& e) {
      error(number, e.reason);
    }
  }
  // With 25 bad lines the list holds the first 20, and this adds "5 more bad lines not shown" as
  // entry 21.
  if (total_errors > out.errors.size())
    out.errors.push_back({file, 0, std::to_string(total_errors - kMaxErrors) + " more bad lines not shown"});
  return out;
}

ScenarioParse ScenarioParser::parse_file(const std::string& file) {
  std::error_code ec;
  // The error_code form does not throw; a folder or a missing file gives false and ends in the
  // error below.
  const bool regular = std::filesystem::is_regular_file(file, ec);
  std::ifstream in;
  if (regular) in.open(file, std::ios::binary);
  if (!regular || !in) {
    ScenarioParse out;
    out.scenario.file = file;
    out.errors.push_back({file, 0, "cannot open the scenario file (missing or unreadable)"});
    return out;
  }
  std::ostringstream text;
  // An empty file inserts nothing and sets text's failbit; str() is still empty, and parse then
  // returns no commands and no errors.
  text << in.rdbuf();
  return parse(text.str(), file);
}

}  // namespace app
