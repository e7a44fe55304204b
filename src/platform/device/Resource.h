#pragma once
// One named resource asset: a JSON object read from resources/<name>.json. Fields are read with
// defaults; a field of the wrong type logs one error line (file, field, what it is) and reads as the
// default, so a designer's slip is visible but never fatal.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class Log;

class Resource {
 public:
  // `object` must be a JSON object. `log` (may be null) hears about fields of the wrong type.
  Resource(std::string name, std::string file, nlohmann::json object, Log* log = nullptr);

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] const std::string& file() const { return file_; }

  // The object's "type" field when it is a string, else "".
  [[nodiscard]] std::string type() const;
  [[nodiscard]] bool has(std::string_view field) const;
  [[nodiscard]] std::string get_string(std::string_view field, std::string_view fallback = "") const;
  [[nodiscard]] double get_number(std::string_view field, double fallback = 0.0) const;
  [[nodiscard]] bool get_bool(std::string_view field, bool fallback = false) const;

  [[nodiscard]] const nlohmann::json& json() const { return *json_; }

 private:
  // The field if present and of the wanted kind; a present field of another kind is reported.
  [[nodiscard]] const nlohmann::json* field(std::string_view name, bool (*is_kind)(const nlohmann::json&),
                                            const char* kind) const;

  std::string name_;
  std::string file_;
  std::shared_ptr<const nlohmann::json> json_;  // shared: a Resource is a cheap, immutable value
  Log* log_ = nullptr;
};

}  // namespace eng
