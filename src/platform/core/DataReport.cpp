/*
 * Collects the problems found in designer data as finished text lines and sends them to the log.
 * check_designer_data() walks an object tree, and check_object_data() gives each component a fresh
 * report, runs its on_check() and logs what was gathered. The helpers entries(), set() and
 * positive() all add their line through problem(), so every line has the same shape.
 */
#include "platform/core/DataReport.h"

#include <cmath>
#include <exception>

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

namespace eng {

// The prefix is built once and starts each line of this report.
DataReport::DataReport(std::string_view scene, std::string_view object, std::string_view behaviour) {
  prefix_ = "Scene \"" + std::string(scene) + "\": object \"" + std::string(object) + "\", " + std::string(behaviour);
}

DataReport::DataReport(std::string_view scene, const Behaviour& b)
    : DataReport(scene, b.game_object().path(), b.type_name()) {}

// With a field a line reads: Scene "Menu": object "Root/Bar", TimeBar, field "LevelTime": 9
// entries where 10 are needed. An empty field leaves out the field part.
void DataReport::problem(std::string_view field, std::string_view what) {
  std::string line = prefix_;
  if (!field.empty()) line += ", field \"" + std::string(field) + "\"";
  line += ": ";
  line += what;
  lines_.push_back(std::move(line));
}

// Brings its own leading comma, so callers can append the result whether or not a reason was
// given.
std::string DataReport::because(std::string_view why) {
  return why.empty() ? std::string() : ", " + std::string(why);
}

bool DataReport::entries(std::string_view field, std::size_t have, std::size_t wanted, std::string_view why) {
  if (have == wanted) return true;
  problem(field, std::to_string(have) + (have == 1 ? " entry" : " entries") + " where " + std::to_string(wanted) +
                     " are needed" + because(why));
  return false;
}

bool DataReport::set(std::string_view field, bool is_set, std::string_view why) {
  if (is_set) return true;
  problem(field, "not set" + because(why));
  return false;
}

bool DataReport::positive(std::string_view field, double value, std::string_view why) {
  // The finite test is there for infinity, which would pass the comparison with 0; NaN fails as
  // well.
  if (std::isfinite(value) && value > 0.0) return true;
  problem(field, "is " + float_text(value) + " where more than 0 is needed" + because(why));
  return false;
}

std::size_t check_object_data(const SceneObject& object, std::string_view scene, Log& log) {
  std::size_t n = 0;
  for (const auto& c : object.components()) {
    DataReport report(scene, *c);
    try {
      c->on_check(report);
    } catch (const std::exception& e) {
      // A check that trips over its own data says so; the load goes on.
      report.problem("", std::string("its check stopped (") + e.what() + ")");
    }
    // Runs after a caught exception too, so problems reported before the throw are still logged,
    // followed by the line about the stopped check.
    for (const std::string& line : report.lines()) log.warning(line);
    n += report.lines().size();
  }
  return n;
}

// Logs the parent before its children, depth first, and adds up the problems of the whole subtree.
std::size_t check_designer_data(const SceneObject& root, std::string_view scene, Log& log) {
  std::size_t n = check_object_data(root, scene, log);
  for (const SceneObject* child : root.children()) n += check_designer_data(*child, scene, log);
  return n;
}

}  // namespace eng
