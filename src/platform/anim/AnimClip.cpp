/*
 * Turns a JSON clip into tracks and events, and samples a track at a given time.
 * AnimClip::from_json reads tracks, duration and events in that order, since the duration defaults
 * to the last key and events must lie within it. Each track goes through read_track, and each
 * key's value through read_value, which packs it into a vec4. Errors travel back as text, with the
 * place put in front on the way; an empty string is success.
 */
#include "platform/anim/AnimClip.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"
#include "platform/core/Transform.h"

namespace eng {

// read_track matches JSON against these same names, so changing one changes the clip format.
const char* anim_property_name(AnimProperty p) {
  switch (p) {
    case AnimProperty::Position: return "position";
    case AnimProperty::Rotation: return "rotation";
    case AnimProperty::Scale: return "scale";
    case AnimProperty::Color: return "color";
    case AnimProperty::Active: return "active";
  }
  return "?";
}

// Finds the two keys around t by binary search and blends between them. It relies on times being
// sorted and as long as values; read_track ensures both for clips read from JSON.
glm::vec4 AnimTrack::sample(float t) const {
  if (values.empty()) return glm::vec4(0.0f);
  // These two clamps also keep the search below in bounds: past them t lies strictly between the
  // first and last key, so hi is at least 1 and below the key count.
  if (t <= times.front()) return values.front();
  if (t >= times.back()) return values.back();
  const auto it = std::upper_bound(times.begin(), times.end(), t);
  const std::size_t hi = static_cast<std::size_t>(it - times.begin());
  const std::size_t lo = hi - 1;
  if (property == AnimProperty::Active) return values[lo];  // visibility switches, never blends
  const float span = times[hi] - times[lo];
  // With keys at 1 s and 3 s, t = 1.5 gives span 2 and f = 0.25, a quarter of the way to the later
  // key.
  const float f = span > 0.0f ? (t - times[lo]) / span : 1.0f;
  if (property == AnimProperty::Rotation) {
    const glm::vec4& a = values[lo];
    const glm::vec4& b = values[hi];
    // glm::quat's constructor takes w first, while the stored vec4 has it last.
    const glm::quat q = glm::slerp(glm::quat(a.w, a.x, a.y, a.z), glm::quat(b.w, b.x, b.y, b.z), f);
    return glm::vec4(q.x, q.y, q.z, q.w);
  }
  return glm::mix(values[lo], values[hi], f);
}

namespace {

// Takes exactly n numbers that fit a float. Components from n on are left as they were, which
// read_value uses for a default alpha; after a failure out may be partly written.
bool read_numbers(const nlohmann::json& j, std::size_t n, glm::vec4& out) {
  if (!j.is_array() || j.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (!j[i].is_number() || !finite_fits<float>(j[i])) return false;
    out[static_cast<glm::length_t>(i)] = j[i].get<float>();
  }
  return true;
}

std::string read_value(AnimProperty p, const nlohmann::json& j, glm::vec4& out) {
  switch (p) {
    case AnimProperty::Position:
    case AnimProperty::Scale:
      if (!read_numbers(j, 3, out)) return "expected an array of 3 numbers";
      out.w = 0.0f;
      return {};
    case AnimProperty::Rotation: {
      glm::vec4 e(0.0f);
      if (!read_numbers(j, 3, e)) return "expected an array of 3 numbers (Euler degrees)";
      // Converted once on load, so sample() can slerp between quaternions rather than blend Euler
      // angles.
      const glm::quat q = Transform::quat_from_euler(glm::vec3(e));
      out = glm::vec4(q.x, q.y, q.z, q.w);
      return {};
    }
    case AnimProperty::Color:
      // Set before reading: with [1, 0, 0] the four-number try fails on size without touching out,
      // the three-number one fills rgb, and alpha stays 1.
      out.w = 1.0f;
      if (!read_numbers(j, 4, out) && !read_numbers(j, 3, out)) return "expected an array of 3 or 4 numbers (rgb[a])";
      return {};
    case AnimProperty::Active:
      if (!j.is_boolean()) return "expected true or false";
      out = glm::vec4(j.get<bool>() ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f);
      return {};
  }
  return "unknown property";
}

// Returns a message for the first key outside the known list, so a misspelt key fails the load
// instead of being silently ignored.
std::string unknown_key(const nlohmann::json& j, std::initializer_list<const char*> known) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (std::none_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; })) {
      std::string list;
      for (const char* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
      return "unknown key \"" + it.key() + "\" (known: " + list + ")";
    }
  }
  return {};
}

// Expects a fresh track, as keys are appended. The property is settled before the keys because
// read_value needs it to know the shape of a value.
std::string read_track(AnimTrack& t, const nlohmann::json& j) {
  if (!j.is_object()) return "expected an object";
  if (auto e = unknown_key(j, {"target", "property", "component", "keys"}); !e.empty()) return e;
  if (j.contains("target")) {
    if (!j["target"].is_string()) return "target: expected a child path (string)";
    t.target = j["target"].get<std::string>();
    if (t.target.starts_with('/') || t.target.ends_with('/')) return "target: \"" + t.target + "\" is not a child path";
  }
  if (!j.contains("property") || !j["property"].is_string())
    return "property: expected one of position, rotation, scale, color, active";
  const std::string prop = j["property"].get<std::string>();
  bool found = false;
  // A new AnimProperty must be added to this list as well, or its name is refused here.
  for (AnimProperty p : {AnimProperty::Position, AnimProperty::Rotation, AnimProperty::Scale, AnimProperty::Color,
                         AnimProperty::Active}) {
    if (prop == anim_property_name(p)) {
      t.property = p;
      found = true;
    }
  }
  if (!found) return "property: \"" + prop + "\" is not one of position, rotation, scale, color, active";
  if (t.property == AnimProperty::Active && t.target.empty())
    return "an active track needs a target child (switching the animated object itself off would stop it)";
  if (j.contains("component")) {
    if (t.property != AnimProperty::Color) return "component: only colour tracks name a component";
    if (!j["component"].is_string() || j["component"].get<std::string>().empty())
      return "component: expected a type name";
    t.component = j["component"].get<std::string>();
  }
  if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) return "keys: expected a non-empty list";
  const auto& keys = j["keys"];
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const auto& k = keys[i];
    const std::string at = "key " + std::to_string(i) + ": ";
    if (!k.is_object()) return at + "expected {\"time\": seconds, \"value\": ...}";
    if (auto e = unknown_key(k, {"time", "value"}); !e.empty()) return at + e;
    if (!k.contains("time") || !k["time"].is_number()) return at + "time: expected a number";
    const float time = k["time"].get<float>();
    if (!std::isfinite(time) || time < 0.0f) return at + "time: must be 0 or more";
    // Times must strictly rise, so 0.5 after 0.5 is refused; sample() searches them as a sorted
    // list.
    if (!t.times.empty() && time <= t.times.back())
      return at + "time " + std::to_string(time) + " does not come after the previous key's";
    if (!k.contains("value")) return at + "value: missing";
    glm::vec4 v(0.0f);
    if (auto e = read_value(t.property, k["value"], v); !e.empty()) return at + "value: " + e;
    t.times.push_back(time);
    t.values.push_back(v);
  }
  return {};
}

}  // namespace

// Expects a default-made clip: tracks and events are appended, and loop keeps its value when the
// key is absent. After an error out may hold part of the clip.
std::string AnimClip::from_json(AnimClip& out, const nlohmann::json& j) {
  if (!j.is_object()) return "expected a clip object";
  if (auto e = unknown_key(j, {"duration", "loop", "tracks", "events"}); !e.empty()) return e;
  if (j.contains("loop")) {
    if (!j["loop"].is_boolean()) return "loop: expected true or false";
    out.loop = j["loop"].get<bool>();
  }
  if (j.contains("tracks")) {
    if (!j["tracks"].is_array()) return "tracks: expected a list";
    for (std::size_t i = 0; i < j["tracks"].size(); ++i) {
      AnimTrack t;
      if (auto e = read_track(t, j["tracks"][i]); !e.empty()) return "track " + std::to_string(i) + ": " + e;
      out.tracks.push_back(std::move(t));
    }
  }
  float last_key = 0.0f;
  // back() is valid because read_track refuses a track without keys. Tracks ending at 1.5 s and 2
  // s give 2; no tracks give 0.
  for (const auto& t : out.tracks) last_key = std::max(last_key, t.times.back());
  if (j.contains("duration")) {
    if (!j["duration"].is_number()) return "duration: expected a number of seconds";
    out.duration = j["duration"].get<float>();
    if (!std::isfinite(out.duration) || out.duration < 0.0f) return "duration: must be 0 or more";
    if (last_key > out.duration + 1e-6f)
      return "duration: " + std::to_string(out.duration) + " s ends before the last key at " + std::to_string(last_key) + " s";
  } else {
    out.duration = last_key;
  }
  if (j.contains("events")) {
    if (!j["events"].is_array()) return "events: expected a list";
    for (std::size_t i = 0; i < j["events"].size(); ++i) {
      const auto& ev = j["events"][i];
      const std::string at = "event " + std::to_string(i) + ": ";
      if (!ev.is_object()) return at + "expected {\"time\": seconds, \"binding\": ...}";
      if (auto e = unknown_key(ev, {"time", "binding"}); !e.empty()) return at + e;
      if (!ev.contains("time") || !ev["time"].is_number()) return at + "time: expected a number";
      AnimEvent a;
      a.time = ev["time"].get<float>();
      if (!std::isfinite(a.time) || a.time < 0.0f || a.time > out.duration + 1e-6f)
        return at + "time: must lie within the clip (0 to " + std::to_string(out.duration) + " s)";
      if (!ev.contains("binding")) return at + "binding: missing";
      // Stays raw JSON here; the AnimState codec turns it into a MethodBinding for the state that
      // uses the clip.
      a.binding = std::make_shared<const nlohmann::json>(ev["binding"]);
      out.events.push_back(std::move(a));
    }
    // Stable, so events at the same time fire in the order written. The sort also fixes the
    // indexes that a state's bindings follow.
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  }
  return {};
}

}  // namespace eng
