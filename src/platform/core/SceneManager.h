#pragma once
// Scenes by name or build index. The build list is scenes/build.json (build index = position).
// One scene is loaded at a time; objects with the keep-alive marker survive a switch.
//
// A background load parses on a worker thread, builds the objects on the main thread a slice per
// frame, and reports a progress fraction that stops at 0.9 until the new scene activates at the end
// of a frame; then `done` is set. A load by build index completes at the end of the current frame
// (at once when no frame is running).
//
// Timeline of a background load: parsing (worker thread) -> building, `build_budget` objects per
// end of frame (progress 0.1 .. 0.9) -> references resolved, progress 0.9 through one drawn frame ->
// activation at the next end of frame (progress 1, done). Paced (set_paced_load_seconds), the
// progress rises no faster than evenly over that many real seconds from the load's first end of
// frame, and the load is not ready before they are over. A load asked for while another is pending
// is queued after it. A scene with errors does not load: every error is logged (up to a cap), the
// current scene stays, and the operation ends with failed() (load_now returns false).
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/World.h"

namespace eng {

class Program;
class SceneBuilder;
class SceneLoader;
struct SceneDocument;

class SceneLoadOperation {
 public:
  [[nodiscard]] float progress() const noexcept { return progress_; }
  [[nodiscard]] bool is_done() const noexcept { return done_; }
  [[nodiscard]] bool failed() const noexcept { return failed_; }
  [[nodiscard]] const std::string& scene_name() const noexcept { return scene_name_; }

 private:
  friend class SceneManager;
  float progress_ = 0.0f;
  bool done_ = false;
  bool failed_ = false;
  std::string scene_name_;
};

class SceneManager : public System {
 public:
  explicit SceneManager(Program& program);
  ~SceneManager() override;

  // Reads scenes/build.json; false (and an error line) if it is missing or malformed.
  bool read_build_list();
  // The build list in `text`: the scene names in order, or false with `error` naming what is wrong.
  static bool parse_build_list(std::string_view text, std::vector<std::string>& names, std::string& error);
  [[nodiscard]] const std::vector<std::string>& build_list() const noexcept { return build_; }
  // Build index of a scene name, ignoring letter case; -1 if not in the build.
  [[nodiscard]] int index_of(std::string_view name) const;

  // Starts a background load; an unknown name logs one error line and returns null.
  std::shared_ptr<SceneLoadOperation> load_async(std::string_view name);
  // Loads at once by build index or name; false (and an error line) if unknown or malformed.
  bool load_now(int build_index);
  bool load_now(std::string_view name);

  [[nodiscard]] std::string active_name() const;
  [[nodiscard]] int active_index() const;
  [[nodiscard]] bool loading() const noexcept;

  // Objects built per frame by a background load (at least 1).
  void set_build_budget(std::size_t objects_per_frame) noexcept {
    budget_ = objects_per_frame > 0 ? objects_per_frame : 1;
  }
  [[nodiscard]] std::size_t build_budget() const noexcept { return budget_; }
  // A background load lasts at least this many real seconds, so that a loading bar is seen
  // filling on a machine that builds a scene in a frame or two (a window sets it); 0, the
  // default: as fast as it goes.
  void set_paced_load_seconds(double seconds) noexcept { paced_seconds_ = seconds > 0.0 ? seconds : 0.0; }
  [[nodiscard]] double paced_load_seconds() const noexcept { return paced_seconds_; }
  [[nodiscard]] const SceneLoader& loader() const noexcept { return *loader_; }

  void on_end_frame(World& world) override;

 private:
  struct Pending;
  bool start_now(int index);
  // Moves a background load on by one end of frame; true once it is over (loaded or failed).
  bool advance(Pending& p);
  [[nodiscard]] float paced(Pending& p) const;
  void activate_queued();
  void finish(Pending& p);
  void fail(Pending& p, const SceneDocument& doc);
  void report_notices(const SceneDocument& doc);

  Program& program_;
  std::vector<std::string> build_;
  std::unique_ptr<SceneLoader> loader_;
  std::vector<std::unique_ptr<Pending>> pending_;    // background loads, in the order asked
  std::vector<std::unique_ptr<Pending>> immediate_;  // built, activating at this end of frame
  std::size_t budget_ = 400;
  double paced_seconds_ = 0.0;
  bool activating_ = false;
};

}  // namespace eng
