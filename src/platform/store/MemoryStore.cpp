/*
 * Keeps typed values in a hash map, with a list of pointers to the entries set since the last
 * save. Setters go through slot_for(), which does the listing; load() bypasses it, so values read
 * from disk are not queued for writing back. mark_saved() empties the list but keeps the values.
 */
#include "platform/store/MemoryStore.h"

namespace eng {

const MemoryStore::Value* MemoryStore::find(std::string_view key) const {
  const auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second.value;
}

std::int32_t MemoryStore::get_int(std::string_view key) const {
  const Value* v = find(key);
  // No conversion between types: after set_float("a", 1.5f), get_int("a") gives 0, as for an
  // absent key.
  const auto* i = v != nullptr ? std::get_if<std::int32_t>(v) : nullptr;
  return i != nullptr ? *i : 0;
}

float MemoryStore::get_float(std::string_view key) const {
  const Value* v = find(key);
  const auto* f = v != nullptr ? std::get_if<float>(v) : nullptr;
  return f != nullptr ? *f : 0.0f;
}

std::string MemoryStore::get_string(std::string_view key) const {
  const Value* v = find(key);
  const auto* s = v != nullptr ? std::get_if<std::string>(v) : nullptr;
  return s != nullptr ? *s : std::string();
}

bool MemoryStore::has_key(std::string_view key) const { return entries_.find(key) != entries_.end(); }

MemoryStore::Slot& MemoryStore::slot_for(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) it = entries_.try_emplace(std::string(key)).first;
  // Values are not compared, so setting an equal one still counts as a change.
  if (!it->second.changed) {
    it->second.changed = true;
    changed_.push_back(&*it);
  }
  return it->second;
}

void MemoryStore::set_int(std::string_view key, std::int32_t value) { slot_for(key).value = value; }

void MemoryStore::set_float(std::string_view key, float value) { slot_for(key).value = value; }

void MemoryStore::set_string(std::string_view key, std::string_view value) {
  Value& v = slot_for(key).value;
  // A new slot holds the int 0, so a key's first string takes the else branch.
  if (auto* s = std::get_if<std::string>(&v))
    s->assign(value);  // keeps the buffer for a string rewritten every frame
  else
    v = std::string(value);
}

void MemoryStore::load(std::string_view key, Value value) {
  if (entries_.find(key) != entries_.end()) return;
  entries_.try_emplace(std::string(key), Slot{std::move(value), false});
}

void MemoryStore::mark_saved() {
  // A flag left true would keep later sets of that key off the list, and so unsaved.
  for (auto* entry : changed_) entry->second.changed = false;
  changed_.clear();
}

void MemoryStore::clear() {
  // These pointers lead into entries_, so they must go with it.
  changed_.clear();
  entries_.clear();
}

}  // namespace eng
