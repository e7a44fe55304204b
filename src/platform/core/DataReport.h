#pragma once
// What a behaviour's designer-data check tells: one problem a line, naming scene, object, behaviour
// and field. Scene loading runs every behaviour's check once, after all objects exist and their
// references are resolved (inactive objects and disabled behaviours too), and logs each problem as
// a warning line. A check only looks: run-time behaviour stays the same with or without it.
//
//   void TimeBar::on_check(eng::DataReport& r) const {
//     r.entries("LevelTime", LevelTime.size(), 10, "one per level");
//     for (std::size_t i = 0; i < LevelTime.size(); ++i)
//       if (LevelTime[i] <= 0.0f) r.problem("LevelTime", "entry " + std::to_string(i) + " is " + ... );
//   }
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Behaviour;
class Log;
class SceneObject;

class DataReport {
 public:
  // `scene` is the scene's name; the object's path and the behaviour's type name are taken from `b`.
  DataReport(std::string_view scene, const Behaviour& b);
  // For checks run outside a scene load (tests): the three names as given.
  DataReport(std::string_view scene, std::string_view object, std::string_view behaviour);

  // One problem with one field ("" for the behaviour as a whole).
  void problem(std::string_view field, std::string_view what);

  // Common forms. Each reports at most one line and says whether the data was fine.
  // A list that needs exactly `wanted` entries ("10 entries, one per level").
  bool entries(std::string_view field, std::size_t have, std::size_t wanted, std::string_view why = {});
  // A reference the behaviour cannot do without.
  bool set(std::string_view field, bool is_set, std::string_view why = {});
  // A number that must be greater than 0 (a time limit, a speed, a radius).
  bool positive(std::string_view field, double value, std::string_view why = {});
  // A list of references whose every entry is used: one line per empty entry.
  template <class Refs>
  bool all_set(std::string_view field, const Refs& refs, std::string_view why = {}) {
    bool ok = true;
    std::size_t i = 0;
    for (const auto& r : refs) {
      if (r.get() == nullptr) {
        problem(field, "entry " + std::to_string(i) + " is not set" + because(why));
        ok = false;
      }
      ++i;
    }
    return ok;
  }

  [[nodiscard]] const std::vector<std::string>& lines() const noexcept { return lines_; }
  [[nodiscard]] bool empty() const noexcept { return lines_.empty(); }

 private:
  static std::string because(std::string_view why);

  std::string prefix_;  // Scene "X": object "A/B", Type
  std::vector<std::string> lines_;
};

// Runs the checks of the behaviours on `object` (active or not, enabled or not) and logs one
// warning line a problem; the second form also walks its children. Return the number of problems.
std::size_t check_object_data(const SceneObject& object, std::string_view scene, Log& log);
std::size_t check_designer_data(const SceneObject& root, std::string_view scene, Log& log);

}  // namespace eng
