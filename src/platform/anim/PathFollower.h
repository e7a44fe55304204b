#pragma once
// Walks its object along designer-placed waypoints at a steady speed on game time, turning to face
// the way it goes. Nothing drives it from code: it runs in its per-frame handler once enabled.
#include <cstddef>

#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Table.h"

namespace eng {

class PathFollower : public Behaviour {
 public:
  static TypeInfo describe();

  // Designer data.
  Table<Ref<SceneObject>> waypoints;
  float speed = 1.0f;          // units per second of game time
  bool loop = false;           // after the last waypoint, head for the first again; else stop there
  bool turnToFace = true;      // yaw (only) to face the direction of travel
  bool startOnEnable = true;   // else it waits for resume()

  void pause() { paused_ = true; }
  void resume();
  // Back to the first waypoint, walking; also after a failure, once the data is mended.
  void restart();
  // Reached the last waypoint of a path that does not loop.
  [[nodiscard]] bool is_finished() const noexcept { return finished_; }
  [[nodiscard]] bool is_paused() const noexcept { return paused_; }
  // Stopped by bad data (no waypoints, an empty one, a negative speed); reported once, until restart().
  [[nodiscard]] bool has_failed() const noexcept { return failed_; }
  // The index of the waypoint it is walking to.
  [[nodiscard]] std::size_t target_index() const noexcept { return target_; }

  void on_enable() override;
  void on_update() override;

  void on_check(DataReport& report) const override;

 private:
  void fail(const std::string& why);
  [[nodiscard]] bool check_data();

  std::size_t target_ = 0;
  bool paused_ = true;
  bool finished_ = false;
  bool failed_ = false;
  bool begun_ = false;
};

}  // namespace eng
