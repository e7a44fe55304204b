/*
 * Builds a JSON snapshot of the running game at the end of each frame and gives it to the page
 * through an exported C function. The text is composed in text_ without the lock; g_mutex guards
 * only the copy into g_latest and the copy out of it, so neither thread waits while the other
 * formats.
 */
#include "platform/web/PageStatus.h"

#include <cstdio>
#include <mutex>

#include <emscripten/emscripten.h>

#include "platform/core/Program.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Screen.h"

extern "C" void ph_web_offer_status();

namespace {

std::mutex g_mutex;
// An empty object, so a page that asks before the first frame ends still gets valid JSON.
std::string g_latest = "{}";

std::string json_text(const std::string& s) {
  std::string out = "\"";
  for (const char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    // Control characters are dropped because JSON strings may not hold them raw. The cast keeps
    // UTF-8 bytes above 0x7F, which a signed char would make negative.
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  return out + "\"";
}

}  // namespace

// The page thread's copy: the pointer stays good until the next call, on the same thread.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ph_web_status() {
  // A copy of its own, since the next frame may replace g_latest as soon as the lock is released.
  static std::string read;
  {
    const std::lock_guard lock(g_mutex);
    read = g_latest;
  }
  return read.c_str();
}

namespace eng {

PageStatus::PageStatus(Program& program) : program_(program) { ph_web_offer_status(); }

void PageStatus::on_end_frame(World& world) {
  const Time& t = world.time();
  const glm::ivec2 screen = Screen::size_of(program_);
  char numbers[256];
  std::snprintf(numbers, sizeof numbers,
                "\"gameTime\":%.4f,\"timeScale\":%g,\"frame\":%llu,\"screen\":[%d,%d]", t.game_time,
                static_cast<double>(t.scale), static_cast<unsigned long long>(t.frame), screen.x, screen.y);
  text_ = "{\"scene\":" + json_text(program_.scenes().active_name()) + "," + numbers;
  if (const Camera* camera = Camera::live(program_)) {
    const Transform& tr = camera->game_object().transform();
    const glm::vec3 p = tr.position();
    char place[160];
    std::snprintf(place, sizeof place, ",\"camera\":[%.3f,%.3f,%.3f],\"yaw\":%.2f", static_cast<double>(p.x),
                  static_cast<double>(p.y), static_cast<double>(p.z), static_cast<double>(tr.euler_angles().y));
    text_ += place;
  }
  text_ += "}";
  const std::lock_guard lock(g_mutex);
  g_latest = text_;
}

}  // namespace eng
