/*
 * Reads typed values out of a JSON object, giving the caller's fallback when a field is missing or
 * of the wrong kind. The typed getters all go through field(), which returns null in both cases
 * but logs an error only for the wrong kind, and only if there is a log.
 */
#include "platform/device/Resource.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace eng {

namespace {

// Plain functions, because field() takes its kind test as an ordinary function pointer, which a
// json member function cannot be.
bool is_string(const nlohmann::json& j) { return j.is_string(); }
bool is_number(const nlohmann::json& j) { return j.is_number(); }
bool is_bool(const nlohmann::json& j) { return j.is_boolean(); }

}  // namespace

Resource::Resource(std::string name, std::string file, nlohmann::json object, Log* log)
    : name_(std::move(name)),
      file_(std::move(file)),
      json_(std::make_shared<const nlohmann::json>(std::move(object))),
      log_(log) {}

// The returned pointer refers into json_ and is valid only while that document lives; the getters
// copy the value out at once.
const nlohmann::json* Resource::field(std::string_view name, bool (*is_kind)(const nlohmann::json&),
                                      const char* kind) const {
  // get_ref() below throws on a type mismatch, so a root that is not an object has to leave here.
  if (!json_->is_object()) return nullptr;
  // Through the underlying map: nlohmann's own iterators confuse -Wnull-dereference.
  const auto& object = json_->get_ref<const nlohmann::json::object_t&>();
  const auto it = object.find(std::string(name));
  if (it == object.end()) return nullptr;
  if (!is_kind(it->second)) {
    if (log_ != nullptr)
      log_->error(file_ + ": field '" + std::string(name) + "' is " + it->second.type_name() + ", expected " +
                  kind);
    return nullptr;
  }
  return &it->second;
}

std::string Resource::type() const {
  const nlohmann::json* j = field("type", is_string, "a string");
  return j != nullptr ? j->get<std::string>() : std::string();
}

// Looks at presence only: a null or wrongly typed field counts, although a getter may still return
// its fallback for it.
bool Resource::has(std::string_view name) const { return json_->is_object() && json_->contains(name); }

std::string Resource::get_string(std::string_view name, std::string_view fallback) const {
  const nlohmann::json* j = field(name, is_string, "a string");
  return j != nullptr ? j->get<std::string>() : std::string(fallback);
}

double Resource::get_number(std::string_view name, double fallback) const {
  const nlohmann::json* j = field(name, is_number, "a number");
  return j != nullptr ? j->get<double>() : fallback;
}

bool Resource::get_bool(std::string_view name, bool fallback) const {
  const nlohmann::json* j = field(name, is_bool, "true or false");
  return j != nullptr ? j->get<bool>() : fallback;
}

}  // namespace eng
