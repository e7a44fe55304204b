#include "platform/desktop/FrameRecorder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/core/Log.h"
#include "platform/desktop/GlApi.h"
#include "platform/desktop/Screenshot.h"

namespace eng {

FrameRecorder::FrameRecorder(std::string dir, double interval, int shrink)
    : dir_(std::move(dir)), interval_(std::max(interval, 1e-3)), shrink_(std::max(shrink, 1)) {}

std::string FrameRecorder::file_name(int index) {
  char name[32];
  std::snprintf(name, sizeof name, "frame_%04d.png", index);
  return name;
}

// A little slack: a clock stepped by 1/60 s lands a hair before each tenth.
// A recorder that has failed asks for every frame, so the window goes on drawing as without one.
bool FrameRecorder::due(double real_time) const noexcept { return failed_ || next_ < 0.0 || real_time + 1e-4 >= next_; }

void FrameRecorder::after_draw(GlApi& gl, glm::ivec2 size, double real_time, Log& log) {
  if (failed_ || !due(real_time) || size.x < shrink_ || size.y < shrink_) return;
  next_ = (next_ < 0.0 ? real_time : next_) + interval_;

  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
  while (gl.GetError() != GL_NO_ERROR) {
  }
  gl.ReadBuffer(GL_BACK);
  gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl.ReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  if (const GLenum err = gl.GetError(); err != GL_NO_ERROR) {
    failed_ = true;
    log.error("FrameRecorder: reading the window failed (GL error " + std::to_string(err) + "); recording stops");
    return;
  }
  // Each small pixel is the mean of its block, so a thin bright line still counts a little.
  const int w = size.x / shrink_;
  const int h = size.y / shrink_;
  std::vector<std::uint8_t> small(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  const int n = shrink_ * shrink_;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int dy = 0; dy < shrink_; ++dy)
          for (int dx = 0; dx < shrink_; ++dx)
            sum += pixels[((static_cast<std::size_t>(y * shrink_ + dy) * static_cast<std::size_t>(size.x)) +
                           static_cast<std::size_t>(x * shrink_ + dx)) * 4 + static_cast<std::size_t>(c)];
        small[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4 +
              static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(sum / n);
      }
  if (const std::string why = write_screenshot_png(dir_ + "/" + file_name(saved_), w, h, small); !why.empty()) {
    failed_ = true;
    log.error("FrameRecorder: " + why + "; recording stops");
    return;
  }
  ++saved_;
}

}  // namespace eng
