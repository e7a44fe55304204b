#pragma once
// The store kept in memory only: for tests that need no file, and the cache that SqliteStore reads
// from. It remembers which keys changed since the last mark_saved(), so a persistent store can write
// just those.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/store/Store.h"

namespace eng {

class MemoryStore final : public Store {
 public:
  using Value = std::variant<std::int32_t, float, std::string>;

  [[nodiscard]] std::int32_t get_int(std::string_view key) const override;
  [[nodiscard]] float get_float(std::string_view key) const override;
  [[nodiscard]] std::string get_string(std::string_view key) const override;
  void set_int(std::string_view key, std::int32_t value) override;
  void set_float(std::string_view key, float value) override;
  void set_string(std::string_view key, std::string_view value) override;
  [[nodiscard]] bool has_key(std::string_view key) const override;

  // Nothing to make durable: both only mark everything saved.
  void commit() override { mark_saved(); }
  void flush() override { mark_saved(); }

  // nullptr when the key is absent.
  [[nodiscard]] const Value* find(std::string_view key) const;
  // Puts a value read back from disk: not marked changed, and never over a value set since.
  void load(std::string_view key, Value value);

  // Keys changed since the last mark_saved(), each once, in the order first changed.
  [[nodiscard]] std::size_t changed_count() const { return changed_.size(); }
  template <typename Fn>  // Fn(const std::string& key, const Value& value)
  void for_each_changed(Fn&& fn) const {
    for (const auto* entry : changed_) fn(entry->first, entry->second.value);
  }
  void mark_saved();
  // Forgets every value and change: the store then holds nothing until load() or a set.
  void clear();

  [[nodiscard]] std::size_t size() const { return entries_.size(); }

 private:
  struct Slot {
    Value value;
    bool changed = false;
  };
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  using Map = std::unordered_map<std::string, Slot, Hash, std::equal_to<>>;

  Slot& slot_for(std::string_view key);

  Map entries_;
  // Map nodes stay put on rehash and nothing is ever erased, so these pointers stay valid.
  std::vector<Map::value_type*> changed_;
};

}  // namespace eng
