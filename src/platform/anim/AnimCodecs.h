/*
 * Turns scene JSON into the animator's states, bool sets and transitions, and prints such values
 * back as short text. Each read answers with an empty string on success or a message naming what
 * is wrong, and by then it may already have changed part of its output. Reading a state finds or
 * builds its clip, binds that clip's events, then puts off the name checks that need the whole
 * machine. Reading a transition hands its "when" object to the bool reader.
 */
#pragma once
// How the animator's designer data reads from scene data. Include only where types are described
// (it pulls in the JSON reader through TypeBuilder.h).
#include <string>

#include "platform/anim/AnimClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipLibrary.h"
#include "platform/core/FieldContext.h"
#include "platform/core/MethodBinding.h"
#include "platform/core/Program.h"
#include "platform/core/TypeBuilder.h"

namespace eng {

// {"Name": true, "Other": false}
template <>
struct FieldCodec<AnimBools> {
  static constexpr const char* name = "bools";
  static std::string read(AnimBools& out, const nlohmann::json& j, FieldContext&) {
    if (!j.is_object()) return "expected an object of names and true/false, {\"IsOpen\": false}";
    // Cleared only once the value is known to be an object, so a second read replaces the list
    // instead of adding to it. A bad entry further on leaves the ones before it in place.
    out.values.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key().empty()) return "a parameter needs a name";
      if (!it.value().is_boolean()) return "\"" + it.key() + "\": expected true or false";
      out.values.emplace_back(it.key(), it.value().get<bool>());
    }
    return {};
  }
  static std::string text(const AnimBools& v) {
    std::string s = "{";
    // Two values print as "{IsOpen=true, Locked=false}"; an empty list prints as "{}".
    for (std::size_t i = 0; i < v.values.size(); ++i)
      s += (i > 0 ? ", " : "") + v.values[i].first + "=" + (v.values[i].second ? "true" : "false");
    return s + "}";
  }
};

// {"name": "Open", "clip": {inline clip} | "FileName" | null}
template <>
struct FieldCodec<AnimState> {
  static constexpr const char* name = "state";
  static std::string read(AnimState& out, const nlohmann::json& j, FieldContext& ctx) {
    std::string err = read_clip(out, j, ctx);
    if (!err.empty()) return err;
    // Names across fields (defaultState, transitions) are checked once the whole scene is read;
    // the first state's entry does it for its machine, so a typo fails the load.
    AnimState* slot = &out;
    // The check knows its state by address, so it finds its machine only while the state stays
    // where it was read. With three states in an animator, three checks are queued: the first
    // state's matches states.front() and reports for the whole machine, the other two match
    // nothing and return empty. That way each problem is told once.
    ctx.defer_reference(".", [slot](SceneObject& self) -> std::string {
      for (const auto& c : self.components()) {
        const auto* a = dynamic_cast<const Animator*>(c.get());
        if (a == nullptr || a->states.empty() || &a->states.front() != slot) continue;
        std::string all;
        for (const std::string& p : a->name_problems()) all += (all.empty() ? "" : "; ") + p;
        return all;
      }
      return {};
    });
    return {};
  }

 private:
  static std::string read_clip(AnimState& out, const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_object()) return "expected {\"name\": ..., \"clip\": ...}";
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "name" && it.key() != "clip") return "unknown key \"" + it.key() + "\" (known: name, clip)";
    // The order of these tests matters: operator[] on a const JSON object must not be given a
    // missing key, so contains() has to come first.
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
      return "name: expected the state's name";
    out.name = j["name"].get<std::string>();
    out.clip.reset();
    const std::string at = "state \"" + out.name + "\": clip: ";
    if (!j.contains("clip") || j["clip"].is_null()) return {};
    const nlohmann::json& c = j["clip"];
    if (c.is_string()) {
      Program* p = Program::current_or_null();
      if (p == nullptr) return at + "no program to find clip files in";
      std::string err;
      // A clip named by a string is shared: states that name the same file get the same object
      // from the program's library.
      out.clip = p->state<ClipLibrary>().get(p->files(), c.get<std::string>(), err);
      if (!out.clip) return at + err;
    } else {
      // An inline clip is built for this state alone and does not enter the library. It is filled
      // while still mutable, then kept as a pointer to const.
      auto clip = std::make_shared<AnimClip>();
      if (std::string err = AnimClip::from_json(*clip, c); !err.empty()) return at + err;
      out.clip = std::move(clip);
    }
    out.events.reset();
    if (out.clip->events.empty()) return {};
    // Sized before reading: bindings resolve their targets later through pointers into it.
    out.events = std::make_shared<std::vector<MethodBinding>>(out.clip->events.size());
    for (std::size_t i = 0; i < out.clip->events.size(); ++i) {
      // The binding's JSON comes from the clip but is read again for each state with that state's
      // own context, so two states sharing a clip file can call different objects.
      const std::string e = FieldCodec<MethodBinding>::read((*out.events)[i], *out.clip->events[i].binding, ctx);
      if (!e.empty()) return at + "event " + std::to_string(i) + ": " + e;
    }
    return {};
  }

 public:
  static std::string text(const AnimState& v) {
    if (!v.clip) return v.name;
    return v.name + "(" + (v.clip->name.empty() ? "inline" : v.clip->name) + ")";
  }
};

// {"from": "Closed" | "any", "to": "Opening", "when": {"IsOpen": true}, "atEnd": false}
template <>
struct FieldCodec<AnimTransition> {
  static constexpr const char* name = "transition";
  static std::string read(AnimTransition& out, const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_object()) return "expected {\"from\": ..., \"to\": ..., \"when\": {...}}";
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "from" && it.key() != "to" && it.key() != "when" && it.key() != "atEnd")
        return "unknown key \"" + it.key() + "\" (known: from, to, when, atEnd)";
    // Only the shape is tested here. Whether the state names exist is left to the deferred check,
    // since the states may not have been read yet.
    if (!j.contains("from") || !j["from"].is_string() || j["from"].get<std::string>().empty())
      return "from: expected a state name or \"any\"";
    if (!j.contains("to") || !j["to"].is_string() || j["to"].get<std::string>().empty())
      return "to: expected a state name";
    out.from = j["from"].get<std::string>();
    out.to = j["to"].get<std::string>();
    out.when.values.clear();
    if (j.contains("when"))
      if (std::string e = FieldCodec<AnimBools>::read(out.when, j["when"], ctx); !e.empty()) return "when: " + e;
    // Set before the key is looked for, so a missing "atEnd" means false whatever the transition
    // held before.
    out.at_end = false;
    if (j.contains("atEnd")) {
      if (!j["atEnd"].is_boolean()) return "atEnd: expected true or false";
      out.at_end = j["atEnd"].get<bool>();
    }
    // An empty "when" counts as no condition: {"from": "Closed", "to": "Opening", "when": {}} is
    // refused, but adding "atEnd": true makes it valid.
    if (out.when.values.empty() && !out.at_end)
      return "a transition needs a \"when\" condition or \"atEnd\": true (else it would fire at once)";
    return {};
  }
  static std::string text(const AnimTransition& v) {
    // Gives, for example, "Closed->Opening when {IsOpen=true} at end"; parts that are not set are
    // left out.
    std::string s = v.from + "->" + v.to;
    if (!v.when.values.empty()) s += " when " + FieldCodec<AnimBools>::text(v.when);
    if (v.at_end) s += " at end";
    return s;
  }
};

}  // namespace eng
