#pragma once
// The saved settings store: string keys with int32, float or string values.
// An absent key (or one holding another type) reads 0, 0.0f or "". Nothing is ever deleted.
// Writes are visible to reads at once; commit() makes them durable in one transaction.
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

class Store {
 public:
  virtual ~Store() = default;

  [[nodiscard]] virtual std::int32_t get_int(std::string_view key) const = 0;
  [[nodiscard]] virtual float get_float(std::string_view key) const = 0;
  [[nodiscard]] virtual std::string get_string(std::string_view key) const = 0;
  virtual void set_int(std::string_view key, std::int32_t value) = 0;
  virtual void set_float(std::string_view key, float value) = 0;
  virtual void set_string(std::string_view key, std::string_view value) = 0;
  [[nodiscard]] virtual bool has_key(std::string_view key) const = 0;

  // The engine calls these: commit at the end of every frame, flush (commit plus checkpoint) on
  // pause and on exit. Failures are logged; the values stay in memory and are tried again.
  virtual void commit() = 0;
  virtual void flush() = 0;
};

}  // namespace eng
