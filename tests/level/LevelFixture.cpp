/*
 * Writes a controller field by name through the reflected type table, handing the value to the
 * field's own reader as JSON.
 */
#include "level/LevelFixture.h"

#include <nlohmann/json.hpp>

#include "platform/core/FieldContext.h"

namespace level_test {

namespace {
// Plain values only: a bool needs no references resolved.
class PlainValues final : public eng::FieldContext {
 public:
  explicit PlainValues(eng::SceneObject& o) : owner_(o) {}
  // Drops the callback, so a field whose read defers a reference would stay unresolved without an
  // error.
  void defer_reference(const std::string&, std::function<std::string(eng::SceneObject&)>) override {}
  eng::SceneObject& owner() override { return owner_; }

 private:
  eng::SceneObject& owner_;
};
}  // namespace

void Play::set_flag(std::string_view name, bool value) {
  game::CrosshairReticle& c = controller();
  for (const auto& f : c.type().fields) {
    if (f.name != name) continue;
    PlainValues ctx(c.game_object());
    // A non-empty result is treated as failure and rethrown with the field name in front.
    const std::string err = f.read(c, nlohmann::json(value), ctx);
    if (!err.empty()) throw std::runtime_error(std::string(name) + ": " + err);
    return;
  }
  // Reached when no name matches exactly, so a misspelt flag stops the test.
  throw std::runtime_error("no field " + std::string(name));
}

}  // namespace level_test
