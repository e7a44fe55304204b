#include "platform/device/Resources.h"
#include "platform/core/AssetName.h"

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/files/FileSource.h"

namespace eng {

namespace {

// A name goes into a log line: keep it printable and short.
std::string printable(std::string_view s) {
  std::string out;
  // Keeps the first 64 bytes; a longer name gets "..." and so comes to 67 at most. A newline
  // becomes '?', so it cannot split the log line.
  for (char c : s.substr(0, 64)) {
    // Where char is signed, bytes from 0x80 up are negative and would pass as control characters
    // without this cast.
    const auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  if (s.size() > 64) out += "...";
  return out;
}

// nlohmann's messages lead with "[json.exception.parse_error.101] parse error at line 1, column 2: ";
// the file position is given separately, so keep only the reason.
std::string reason_of(const std::string& what) {
  // Cuts at the first ": " only, so colons inside the reason survive: "a: b: c" gives "b: c".
  const std::size_t colon = what.find(": ");
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

// Walks a text to the first value the reader refuses past its syntax (a number beyond a double,
// such as 1e309): where it is, which key holds it, and the token. Nothing is built.
class FirstRefusedValue final : public nlohmann::json_sax<nlohmann::json> {
 public:
  std::size_t end = 0;  // byte just past the token
  std::string token;
  nlohmann::json::json_pointer at;
  bool found = false;

  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool string(string_t&) override { return value(); }
  bool binary(binary_t&) override { return value(); }
  bool start_object(std::size_t) override { return open(-1); }
  bool key(string_t& k) override {
    path_.back() = k;
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(0); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t position, const std::string& last_token, const nlohmann::detail::exception& e) override {
    // Syntax errors are the plain reader's to report; only a refused value is ours.
    if (e.id != 406) return false;
    found = true;
    end = position;
    token = last_token;
    std::vector<std::string> parts = path_;
    if (!parts.empty() && indexes_.back() >= 0) parts.back() = std::to_string(indexes_.back());
    for (const auto& part : parts) at /= part;
    return false;
  }

 private:
  bool value() {
    if (!indexes_.empty() && indexes_.back() >= 0) ++indexes_.back();
    return true;
  }
  bool open(long first_index) {
    if (!indexes_.empty() && indexes_.back() >= 0) path_.back() = std::to_string(indexes_.back());
    path_.emplace_back();
    indexes_.push_back(first_index);
    return true;
  }
  bool close() {
    path_.pop_back();
    indexes_.pop_back();
    return value();
  }
  std::vector<std::string> path_;  // keys (or list positions) down to the current value
  std::vector<long> indexes_;      // per level: -1 in an object, the next position in a list
};

std::size_t line_of(std::string_view text, std::size_t at) {
  return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(std::min(at, text.size())), '\n'));
}

}  // namespace

Resources::Resources(Log& log, const FileSource& files, std::string folder)
    : log_(log), files_(files), folder_(std::move(folder)) {}

bool Resources::is_valid_name(std::string_view name) { return is_plain_asset_name(name, kMaxNameLength); }

std::optional<Resource> Resources::load(std::string_view name) const {
  if (!is_valid_name(name)) {
    log_.error("Resource '" + printable(name) + "': not a plain asset name (letters, digits, '_', '.', '-')");
    return std::nullopt;
  }
  const std::string file = folder_ + "/" + std::string(name) + ".json";
  FileRead read = files_.read(file, kMaxFileBytes, "a resource");
  if (read.status == FileStatus::NotFound) return std::nullopt;
  if (!read.ok()) {
    log_.error(file + ": " + FileSource::describe_failure(read));
    return std::nullopt;
  }
  const std::string text = std::move(read.bytes);

  if (const std::size_t line = json_too_deep(text); line != 0) {
    log_.error(file + ":" + std::to_string(line) + ": lists and objects nest deeper than " +
               std::to_string(kMaxJsonDepth) + " levels; flatten the data");
    return std::nullopt;
  }
  // A value the reader refuses (a number beyond a double) is reported with its key and left out, so
  // the resource's reader takes its default there and every other field still counts.
  std::string patched = text;
  std::vector<nlohmann::json::json_pointer> left_out;
  for (int tries = 0; tries < kMaxRefusedValues; ++tries) {
    FirstRefusedValue finder;
    (void)nlohmann::json::sax_parse(patched, &finder);
    if (!finder.found || finder.token.size() > finder.end) break;
    const std::size_t start = finder.end - finder.token.size();
    log_.error(file + ":" + std::to_string(line_of(patched, start)) + ": key '" + printable(finder.at.to_string()) +
               "': the number " + printable(finder.token) + " is out of range; its default is used");
    patched.replace(start, finder.token.size(), "null");
    left_out.push_back(finder.at);
  }
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(patched);
  } catch (const nlohmann::json::out_of_range& e) {
    log_.error(file + ": " + reason_of(json_reason(e)) + "; not read");
    return std::nullopt;
  } catch (const nlohmann::json::parse_error& e) {
    // Line and column of the byte where parsing stopped (nlohmann counts bytes from 1).
    const std::size_t at = e.byte == 0 ? 0 : std::min<std::size_t>(e.byte - 1, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < at; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    log_.error(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": malformed JSON: " +
               reason_of(json_reason(e)));
    return std::nullopt;
  }
  if (!json.is_object()) {
    log_.error(file + ": the top level is " + std::string(json.type_name()) + ", expected an object");
    return std::nullopt;
  }
  for (const auto& at : left_out) {
    if (at.empty() || !json.contains(at.parent_pointer())) continue;
    if (nlohmann::json& parent = json[at.parent_pointer()]; parent.is_object()) parent.erase(at.back());
  }
  return Resource(std::string(name), file, std::move(json), &log_);
}

}  // namespace eng
