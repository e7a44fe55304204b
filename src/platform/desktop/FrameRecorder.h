#pragma once
// Saves what the window shows at a steady rate (by the run's real clock, which a scenario steps by
// 1/60 s a frame), each frame shrunk into a small PNG: DIR/frame_0000.png, frame_0001.png, ... A
// person can flip through a whole cut scene, and a test can look at every tenth of a second of it.
#include <string>

#include <glm/glm.hpp>

namespace eng {

class GlApi;
class Log;

class FrameRecorder {
 public:
  // `interval` seconds between frames; each side of a saved frame is `shrink` times smaller.
  FrameRecorder(std::string dir, double interval = 0.1, int shrink = 4);

  // Whether the frame at `real_time` is one to save (a recording run draws only those); every
  // frame once saving has failed.
  [[nodiscard]] bool due(double real_time) const noexcept;
  // After the frame is drawn, before it is shown: saves it if its moment has come.
  void after_draw(GlApi& gl, glm::ivec2 size, double real_time, Log& log);

  [[nodiscard]] int saved() const noexcept { return saved_; }
  [[nodiscard]] const std::string& dir() const noexcept { return dir_; }

  // "frame_0042.png"
  [[nodiscard]] static std::string file_name(int index);

 private:
  std::string dir_;
  double interval_;
  int shrink_;
  double next_ = -1.0;  // real time of the next frame to save; < 0 before the first
  int saved_ = 0;
  bool failed_ = false;  // one error line, not one a frame
};

}  // namespace eng
