/*
 * Guards the parsing of JSON text and keeps the messages about it short. parse_json() first has
 * json_too_deep() scan the raw text, and only then runs the parser, whose exception json_reason()
 * trims for the reader. json_shown() is separate and prints a single value within a length limit.
 */
#include "platform/core/JsonText.h"

namespace eng {

// Counts open brackets without parsing. With a limit of 2, the third "[" in "[[[" returns its
// line. Brackets inside strings do not count, and the escape flag keeps \" from ending a string
// early.
std::size_t json_too_deep(std::string_view text, int limit) {
  int depth = 0;
  bool in_string = false;
  bool escaped = false;
  std::size_t line = 1;
  for (char c : text) {
    if (c == '\n') ++line;
    if (in_string) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') in_string = false;
      continue;
    }
    if (c == '"') in_string = true;
    else if (c == '[' || c == '{') {
      if (++depth > limit) return line;
    } else if (c == ']' || c == '}') --depth;
  }
  return 0;
}

std::string json_reason(const std::exception& e) {
  std::string w = e.what();
  if (const auto p = w.find("] "); p != std::string::npos && w.front() == '[') w.erase(0, p + 2);
  // The reader quotes all it read of the bad token, each control character spelled "<U+0009>": keep
  // its end, where the fault is.
  constexpr std::string_view kRead = "last read: '";
  constexpr std::size_t kKeep = 40;
  if (const auto p = w.find(kRead); p != std::string::npos) {
    const std::size_t from = p + kRead.size();
    const std::size_t to = w.rfind('\'');
    // Shortens only when more than 43 bytes were quoted, so putting in the three dots always saves
    // space. Of 100 quoted bytes, the first 60 give way to "..." and the last 40 stay.
    if (to != std::string::npos && to > from + kKeep + 3) {
      std::size_t cut = to - kKeep;
      // Not inside a spelled-out character.
      if (const auto open = w.rfind('<', cut); open != std::string::npos && open >= from) {
        // If the cut falls within a spelled-out character, it moves past the closing bracket and
        // drops that character whole.
        if (const auto close = w.find('>', open); close != std::string::npos && close >= cut) cut = close + 1;
      }
      w.replace(from, cut - from, "...");
    }
  }
  return w;
}

bool parse_json(std::string_view text, nlohmann::json& out, std::string& why) {
  // Must come before the parse, so that a deeply nested value is never built.
  if (const std::size_t line = json_too_deep(text); line != 0) {
    why = "lists and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels (line " +
          std::to_string(line) + "); flatten the data";
    return false;
  }
  try {
    // The assignment happens only if the parse succeeds, so `out` keeps its old value on failure.
    out = nlohmann::json::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    why = "not valid JSON (" + json_reason(e) + "); fix the file";
    return false;
  }
  return true;
}

std::string json_shown(const nlohmann::json& j, std::size_t max) {
  std::string s;
  if (j.is_string() && j.get_ref<const std::string&>().size() > max) {
    // Cut on a character boundary; what is still not UTF-8 is shown replaced, never thrown on.
    const std::string& whole = j.get_ref<const std::string&>();
    // whole[cut] is the first byte left out; while it is a UTF-8 continuation byte, the cut moves
    // back to the start of that character.
    std::size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(whole[cut]) & 0xC0u) == 0x80u) --cut;
    s = nlohmann::json(whole.substr(0, cut)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  } else
    s = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // Quotes and escapes can push even a cut string over the limit again, so the dumped text is
  // measured too. At 40 it keeps 37 bytes plus the dots.
  if (s.size() > max) s = s.substr(0, max - 3) + "...";
  return s;
}

}  // namespace eng
